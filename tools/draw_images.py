#!/usr/bin/python3
"""Draw the application's images and rewrite the resource list.

Every picture under resources/images/ is drawn from code by the modules of
tools/images/, one module per family of pictures, so anyone can redraw them;
the outputs are committed.  Needs Debian's python3-pil, the Noto Sans CJK
fonts (fonts-noto-cjk) and Liberation Sans (fonts-liberation2).

Usage (from anywhere):
    /usr/bin/python3 tools/draw_images.py               # draw everything
    /usr/bin/python3 tools/draw_images.py --only top.png --only btn.png
    /usr/bin/python3 tools/draw_images.py --list        # names it can draw
    /usr/bin/python3 tools/draw_images.py --sheet /tmp/sheet.png  # contact sheet
    /usr/bin/python3 tools/images/switching.py          # one family alone

After drawing, resources/images.qrc is rewritten from the content of
resources/images/ (prefix "/images", alias = the path below resources/images/),
so every file there is reachable as ":/images/<name>", also in subfolders
(":/images/cards/SDI_V_A.png").  The pressed and hover pictures of the first
page's buttons (BUTTON_STATES in tools/images/common.py) are listed in
resources/buttonstates.qrc instead, under the same prefix: the application
registers them once that page is shown.  Names are case-sensitive; some keep
the odd spellings the code asks for (CVBVS, ctrbtn beside ctrlbtn_press).

To add a picture, write a function in the module of its family that returns a
PIL RGBA image of the final size (or a list of frames for an animated GIF) and
register it with @image("name.png") (or register(name, fn) for families drawn
by one routine with different arguments).  A new family module is added to
FAMILIES below.
"""

import importlib
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "images"))

import common  # noqa: E402

FAMILIES = ["window", "switching", "chassis", "chassis_m7200", "chassis_v144"]

if __name__ == "__main__":
    for family in FAMILIES:
        importlib.import_module(family)
    sys.exit(common.main())

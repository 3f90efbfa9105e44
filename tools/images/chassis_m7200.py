#!/usr/bin/python3
"""Pictures of the 72-port chassis view, in the look of the other chassis
(chassis.py): the fan panel's background and its end rails, the card
background with its top and bottom screws, the power strip and its power
supply modules, and the upright port pictures of cards/M7200/.

The fan movies, the fan separator line, the logo and the lamps are shared
with the other chassis and drawn by chassis.py; the default port picture
DVI_V_A.png is the switching view's.
"""

import sys

from common import *  # noqa: F401,F403
from chassis import (CARD_LINE, HOLE, PORT_KINDS, chassis_port, draw_card_plate, draw_panel, draw_power_module,
                     draw_side_rail)

# ---------------------------------------------------------------------------
# Port pictures: 15 x 50, upright, read from the top.  The CVBS card of this
# chassis is spelt CVBVS_V.
# ---------------------------------------------------------------------------
M7200_PORTS = ["VGA", "DVI", "HDMI", "SDI_V", "IP", "CVBVS_V", "SDI", "IPHM", "DP"]
M7200_KINDS = dict(PORT_KINDS, CVBVS_V="cvbs_label")

for _name in M7200_PORTS:
    _kind = M7200_KINDS[_name]
    register("cards/M7200/%s_A.png" % _name, lambda k=_kind: chassis_port(15, 50, k, True, vertical=True))
    register("cards/M7200/%s_B.png" % _name, lambda k=_kind: chassis_port(15, 50, k, False, vertical=True))

# ---------------------------------------------------------------------------
# Chassis parts
# ---------------------------------------------------------------------------
def draw_card_latch(w, h, line=CARD_LINE):
    """The latch at the top and bottom of a card: a bar across the card with
    a slot.  Made only of horizontal shapes, so that it keeps its look when
    the form stretches it to the card's width."""
    p = Pic(w, h, ss=4)
    bar = p.rrect(0.5, h * 0.18, w - 0.5, h * 0.82, h * 0.2)
    p.paint(bar, p.grad([(0, (34, 60, 116)), (1, (10, 22, 62))]))
    p.paint(p.ring(bar, p.rrect(1.5, h * 0.18 + 1, w - 1.5, h * 0.82 - 1, h * 0.12)), line)
    slot = p.rrect(w * 0.22, h * 0.44, w * 0.78, h * 0.56)
    p.paint(slot, HOLE)
    p.paint(p.rrect(w * 0.22, h * 0.56, w * 0.78, h * 0.62), line, 0.5)
    return p.final()


register("m7200_cards.png", lambda: draw_panel(384, 678))
register("m7200_card_left.png", lambda: draw_side_rail(24, 640, holes=6))
register("m7200_card_right.png", lambda: draw_side_rail(24, 640, holes=6, mirror=True))
register("card1.png", lambda: draw_card_plate(20, 253))
register("M7200_1.png", lambda: draw_card_latch(11, 11))
register("M7200Power.png", lambda: draw_panel(384, 70, corner=8))
register("M7200power_ok.png", lambda: draw_power_module(89, 51, ok=True))


if __name__ == "__main__":
    sys.exit(main(own_module=__name__))

#!/usr/bin/python3
"""Pictures of the 144-port chassis view, in the look of the other chassis
(chassis.py): the side panel and the fan tray, the power-supply strip and
its modules, the card outline and its end caps, the health pictures of the
power supplies and control cards, and the tiny port pictures V144_*.

The port pictures are a few pixels high, so they are drawn pixel by pixel
rather than as vector art: at 12 x 5 a shape survives only where every pixel
is placed.  Each keeps the outline of its connector (HDMI tapers on both
sides, DP on one, DVI is long with its pin field and blade, the network jack
square with its latch, the fibre socket a pair, the SDI socket round).  Lit
(signal present) is a bright cyan shell on teal with green contacts; dark is
a grey-blue shell on navy with grey contacts.

The fan movies, the logo, the lamps and the fan line are shared with the
other chassis and drawn by chassis.py; the 26 x 8 VGA, SDI, CVBS and IPHM
ports of this chassis show the pictures of cards/Z800/.
"""

import sys

from common import *  # noqa: F401,F403
from chassis import CARD_LINE, LAMP_GREEN, LAMP_RED, draw_panel, draw_power_module, draw_screw, draw_vent_grille
from switching import DARK, LIT

# ---------------------------------------------------------------------------
# Tiny port pictures.  A picture is a list of rows of equal length; each
# character names a colour of the port's palette, "." is transparent.
#   S shell   F fill   P contact   I insulator   A second lamp
# ---------------------------------------------------------------------------
PORT_LIT = {
    "S": LIT["shell"],
    "F": (14, 92, 128),
    "P": (65, 255, 65),
    "I": LIT["insulator"],
    "A": (255, 190, 40),
}
PORT_DARK = {
    "S": (84, 104, 138),
    "F": DARK["fill"],
    "P": DARK["pin"],
    "I": DARK["insulator"],
    "A": DARK["pin"],
}


def pixel_port(rows, lit):
    palette = PORT_LIT if lit else PORT_DARK
    h, w = len(rows), len(rows[0])
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for y, row in enumerate(rows):
        assert len(row) == w, (rows, y)
        for x, c in enumerate(row):
            if c != ".":
                im.putpixel((x, y), rgba(palette[c]))
    return im


# HDMI: the shell narrows on both lower corners, one row of contacts.
HDMI_12x5 = [
    "SSSSSSSSSSSS",
    "SFFFFFFFFFFS",
    "SFPPPPPPPPFS",
    ".SFFFFFFFFS.",
    "..SSSSSSSS..",
]
HDMI_11x5 = [
    "SSSSSSSSSSS",
    "SFFFFFFFFFS",
    "SFPPPPPPPFS",
    ".SFFFFFFFS.",
    "..SSSSSSS..",
]
# DisplayPort: one lower corner cut, the other square.
DP_12x5 = [
    "SSSSSSSSSSSS",
    "SFFFFFFFFFFS",
    "SFPPPPPPPPFS",
    ".SFFFFFFFFFS",
    "..SSSSSSSSSS",
]
DP_11x5 = [
    "SSSSSSSSSSS",
    "SFFFFFFFFFS",
    "SFPPPPPPPFS",
    ".SFFFFFFFFS",
    "..SSSSSSSSS",
]
# DVI: screws at both ends, the shell with its pin field and, at the right,
# the flat blade.
DVI_26x8 = [
    "...SSSSSSSSSSSSSSSSSSSS...",
    "...SFFFFFFFFFFFFFFFFFFS...",
    "II.SFPFPFPFPFPFPFFPFPFS.II",
    "IS.SFFFFFFFFFFFFFFPPPFS.SI",
    "IS.SFPFPFPFPFPFPFFPFPFS.SI",
    "II.SFFFFFFFFFFFFFFFFFFS.II",
    "....SFPFPFPFPFPFPFFFFS....",
    ".....SSSSSSSSSSSSSSSS.....",
]
DVI_26x7 = [
    "...SSSSSSSSSSSSSSSSSSSS...",
    "II.SFPFPFPFPFPFPFFPFPFS.II",
    "IS.SFFFFFFFFFFFFFFPPPFS.SI",
    "IS.SFPFPFPFPFPFPFFPFPFS.SI",
    "II.SFFFFFFFFFFFFFFFFFFS.II",
    "....SFPFPFPFPFPFPFFFFS....",
    ".....SSSSSSSSSSSSSSSS.....",
]
# Network jack: lamps in the upper corners, the contacts, the latch notch
# at the bottom.
RJ45_12x10 = [
    "SSSSSSSSSSSS",
    "SPFFFFFFFFAS",
    "SFIIIIIIIIFS",
    "SFFFFFFFFFFS",
    "SFFFFFFFFFFS",
    "SFFFFFFFFFFS",
    "SFFFFFFFFFFS",
    "SSSSFFFFSSSS",
    "...SFFFFS...",
    "...SSSSSS...",
]
# Fibre: a duplex socket, two square ports with their ferrules, latch tabs.
FIBER_12x10 = [
    "SSSSS..SSSSS",
    "SFFFS..SFFFS",
    "SFIFS..SFIFS",
    "SFPFS..SFPFS",
    "SFPFS..SFPFS",
    "SFIFS..SFIFS",
    "SFFFS..SFFFS",
    "SSSSSSSSSSSS",
    ".S........S.",
    ".SS......SS.",
]
FIBER_12x9 = [
    "SSSSS..SSSSS",
    "SFIFS..SFIFS",
    "SFPFS..SFPFS",
    "SFPFS..SFPFS",
    "SFIFS..SFIFS",
    "SFFFS..SFFFS",
    "SSSSSSSSSSSS",
    ".S........S.",
    ".SS......SS.",
]
# SDI: the round BNC socket, its insulator ring and the centre pin.
BNC_10x10 = [
    "...SSSS...",
    ".SSFFFFSS.",
    ".SFFIIFFS.",
    "SFFIFFIFFS",
    "SFIFPPFIFS",
    "SFIFPPFIFS",
    "SFFIFFIFFS",
    ".SFFIIFFS.",
    ".SSFFFFSS.",
    "...SSSS...",
]
BNC_10x9 = [
    "...SSSS...",
    ".SSFFFFSS.",
    ".SFFIIFFS.",
    "SFFIFFIFFS",
    "SFIFPPFIFS",
    "SFFIFFIFFS",
    ".SFFIIFFS.",
    ".SSFFFFSS.",
    "...SSSS...",
]

# name -> (rows, lit)
V144_PORTS = {
    "V144_11.png": (RJ45_12x10, True),   # network, lit
    "V144_18.png": (RJ45_12x10, False),  # network, dark
    "V144_12.png": (FIBER_12x10, True),
    "V144_19.png": (FIBER_12x9, False),
    "V144_13.png": (BNC_10x10, True),    # SDI of the SDIM card
    "V144_20.png": (BNC_10x9, False),
    "V144_15.png": (DVI_26x8, True),
    "V144_22.png": (DVI_26x7, False),
    "V144_16.png": (HDMI_12x5, True),
    "V144_23.png": (HDMI_11x5, False),
    "V144_DP_16.png": (DP_12x5, True),
    "V144_DP_23.png": (DP_11x5, False),
}

for _name, (_rows, _lit) in V144_PORTS.items():
    register(_name, lambda r=_rows, l=_lit: pixel_port(r, l))


# ---------------------------------------------------------------------------
# Card outline and its end caps
# ---------------------------------------------------------------------------
def draw_end_cap(size, line=CARD_LINE):
    """A small ring: the fixing eye at each end of a card."""
    p = Pic(size, size, ss=8)
    c = size / 2.0
    p.paint(p.ring(p.ellipse(0.5, 0.5, size - 0.5, size - 0.5), p.ellipse(2.2, 2.2, size - 2.2, size - 2.2)), line)
    return p.final()


def draw_card_outline(w, h, line=CARD_LINE):
    """The outline of a card front on a faint ground.  Nothing is drawn
    near the ends but the frame: on the output cards the caption sits inside
    the stretched picture, right at its end."""
    p = Pic(w, h, ss=4)
    outer = p.rrect(0.5, 0.5, w - 0.5, h - 0.5, 3)
    p.paint(outer, rgba((10, 22, 66), 90))
    p.paint(p.ring(outer, p.rrect(1.7, 1.7, w - 1.7, h - 1.7, 2)), line)
    return p.final()


register("V144_9.png", lambda: draw_card_outline(192, 15))
register("V144_10.png", lambda: draw_end_cap(8))


# ---------------------------------------------------------------------------
# Side panel and fan tray
# ---------------------------------------------------------------------------
def draw_side_panel(w, h):
    """The left end of the chassis: a panel with two screws at the top and
    a vent field low down, above the chassis title.  Its middle stays plain:
    the logo, the lamps and their captions and the backplane fans lie on it."""
    im = draw_panel(w, h)
    grille = draw_vent_grille(w - 58, 70)
    im.alpha_composite(grille, (40, h - 130))
    for x, y in ((14, 14), (w - 24, 14)):
        im.alpha_composite(draw_screw(10), (x, y))
    return im


def draw_fan_tray(w, h):
    """The fan tray: a panel with a vent field behind the fans."""
    im = draw_panel(w, h)
    im.alpha_composite(draw_vent_grille(w - 24, h - 24, pitch=10.0, r=1.4), (12, 12))
    return im


register("R14400_left.png", lambda: draw_side_panel(243, 653))
register("V144_3.png", lambda: draw_fan_tray(245, 653))


# ---------------------------------------------------------------------------
# Power strip, power supplies, control cards
# ---------------------------------------------------------------------------
def draw_health_block(w, h, ok, radius):
    """A plain green or red block with rounded (transparent) corners: the
    health of a power supply or a control card.  Dark enough that the cyan
    caption on it reads clearly."""
    p = Pic(w, h, ss=4)
    colour = LAMP_GREEN if ok else LAMP_RED
    body = p.rrect(0.5, 0.5, w - 0.5, h - 0.5, radius)
    top = mix(colour, (0, 0, 0), 0.62)
    bottom = mix(colour, (0, 0, 0), 0.78)
    p.paint(body, p.grad([(0, top), (1, bottom)]))
    p.paint(p.ring(body, p.rrect(1.5, 1.5, w - 1.5, h - 1.5, max(0, radius - 1))), mix(colour, WHITE, 0.15))
    return p.final()


register("V144_6.png", lambda: draw_panel(419, 74, corner=8))
register("V144_4.png", lambda: draw_panel(421, 69, corner=8))
register("V144_8.png", lambda: draw_power_module(62, 42))
register("power_normal.png", lambda: draw_health_block(45, 23, True, 5))
register("power_error.png", lambda: draw_health_block(45, 23, False, 5))
register("ctrl_ok.png", lambda: draw_health_block(150, 16, True, 3))
register("ctrl_error.png", lambda: draw_health_block(150, 16, False, 3))


if __name__ == "__main__":
    sys.exit(main(own_module=__name__))

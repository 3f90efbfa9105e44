#!/usr/bin/python3
"""Chassis pictures of the status page: the fan movies, the port pictures of
the card cages, and the panels, rails, lamps and logo of the 36-, 20- and
8-port chassis views.

The look: line art in the application's cyan on dark, half-transparent
panels, so that the page's background shows through; ports and fans are
opaque and lit (signal present, fan running) or dark.  Every picture is a
border image that Qt stretches over its widget, so lines that must survive
a small shrink are at least two pixels wide.

The drawing is kept in plain functions that other chassis modules import
for the same look:

    draw_panel(w, h, ...)          a panel with a cyan frame
    draw_side_rail(w, h, ...)      the rack ear or rail at a panel's side
    draw_card_plate(w, h, ...)     the outline of one board card
    draw_screw(size)               a small screw head
    draw_vent_grille(w, h)         a field of vent holes
    draw_power_module(w, h, ok)    a power supply module
    draw_lamp(size, colour)        an indicator lamp
    draw_fan_line(w, h)            the thin line under a group of fans
    draw_brand_logo(w, h)          the logo
    draw_fan(size, look, angle)    one frame of a fan; fan_movie() all nine
    chassis_port(w, h, kind, lit, vertical)   a port picture: the card's
                                   connector on its plate, lit or dark
    draw_control_strip(w, h)       the front of a control card
"""

import sys

from common import *  # noqa: F401,F403
from switching import DARK, LIT, draw_card_port, port_rj45, port_vga

# ---------------------------------------------------------------------------
# Palette of the chassis pictures
# ---------------------------------------------------------------------------
CYAN = (0, 208, 254)        # frames of the large panels
CARD_LINE = (56, 189, 233)  # card outlines and marks
PANEL_FILL = (10, 22, 66)
HOLE = (2, 6, 28)
LAMP_RED = (255, 60, 60)
LAMP_GREEN = (60, 255, 90)
AMBER = (255, 184, 40)
FAULT_RED = (255, 64, 64)


# ---------------------------------------------------------------------------
# Panels, rails, card plates
# ---------------------------------------------------------------------------
def draw_panel(w, h, line=CYAN, fill_alpha=70, lw=2.0, corner=10.0, inner=True):
    """Half-transparent panel with a frame whose corners are cut, corner
    accents and an inner hairline."""
    p = Pic(w, h, ss=2)
    c = min(corner, w / 4.0, h / 4.0)
    outer = p.poly(chamfer_poly(0, 0, w, h, c))
    p.paint(outer, p.grad([(0, rgba(PANEL_FILL, fill_alpha + 30)), (1, rgba(BG_1, fill_alpha))]))
    edge = p.line(closed_pts(chamfer_poly(lw / 2, lw / 2, w - lw / 2, h - lw / 2, c)), lw, round_caps=False)
    p.paint(edge, line, 0.95)
    if inner and w > 40 and h > 40:
        d = lw + 4
        hair = p.line(closed_pts(chamfer_poly(d, d, w - d, h - d, max(0, c - 3))), 1.0, round_caps=False)
        p.paint(hair, line, 0.25)
        # bright accents along the cut corners
        acc = p.line([(0.5, c + 12), (0.5, c), (c, 0.5), (c + 12, 0.5)], lw + 1, round_caps=False)
        acc = ImageChops.lighter(acc, p.line([(w - 0.5, h - c - 12), (w - 0.5, h - c), (w - c, h - 0.5),
                                               (w - c - 12, h - 0.5)], lw + 1, round_caps=False))
        p.glow(acc, line, 2.0, 0.6)
        p.paint(acc, mix(line, WHITE, 0.3))
    return p.final()


def closed_pts(pts):
    return list(pts) + [pts[0], pts[1]]


def draw_side_rail(w, h, line=CYAN, holes=None, handle=True, mirror=False):
    """A rack ear: a tall plate with mounting holes and a handle, line art."""
    p = Pic(w, h, ss=2)
    x0, x1 = 2.0, w - 2.0
    body = p.rrect(x0, 1, x1, h - 1, 3)
    p.paint(body, p.grad([(0, (22, 40, 92, 235)), (1, (8, 16, 52, 235))], vertical=False))
    p.paint(p.ring(body, p.rrect(x0 + 2, 3, x1 - 2, h - 3, 2)), line, 0.9)
    n = holes or (4 if h > 200 else 2)
    hx = (x0 + x1) / 2.0 if not handle else (x0 + (x1 - x0) * (0.3 if not mirror else 0.7))
    hw = min(5.0, (x1 - x0) * 0.18)
    for k in range(n):
        yc = h * (0.08 + 0.84 * k / max(1, n - 1))
        slot = p.rrect(hx - hw, yc - hw * 0.7, hx + hw, yc + hw * 0.7, hw * 0.7)
        p.paint(slot, HOLE)
        p.paint(p.ring(slot, p.rrect(hx - hw + 1, yc - hw * 0.7 + 1, hx + hw - 1, yc + hw * 0.7 - 1, hw * 0.5)),
                line, 0.8)
    if handle:
        gx = x0 + (x1 - x0) * (0.72 if not mirror else 0.28)
        gy0, gy1 = h * 0.22, h * 0.78
        g = p.line([(gx, gy0), (gx, gy1)], max(2.0, (x1 - x0) * 0.16))
        p.paint(ImageChops.offset(g, int(p.s(1)), int(p.s(1))), (0, 0, 0), 0.5)
        p.paint(g, p.grad([(0, (150, 220, 255)), (1, (60, 120, 180))], vertical=False))
        for y in (gy0, gy1):
            p.paint(p.ellipse(gx - 2.2, y - 2.2, gx + 2.2, y + 2.2), (120, 190, 230))
    return p.final()


def draw_card_plate(w, h, line=CARD_LINE, vertical=True, fill_alpha=150):
    """Outline of one board card: a plate with grip ends, long side vertical
    or horizontal; the ports sit on it."""
    p = Pic(w, h, ss=4)
    r = min(w, h) * 0.18
    outer = p.rrect(0.5, 0.5, w - 0.5, h - 0.5, r)
    p.paint(outer, p.grad([(0, rgba((14, 28, 72), fill_alpha)), (1, rgba((6, 12, 44), fill_alpha))],
                          vertical=not vertical))
    lw = 1.2 if min(w, h) < 30 else 1.6
    p.paint(p.ring(outer, p.rrect(0.5 + lw, 0.5 + lw, w - 0.5 - lw, h - 0.5 - lw, max(0, r - lw))), line)
    # grips at both ends of the long side
    if vertical:
        for y in (3.0, h - 6.0):
            p.paint(p.rrect(w * 0.25, y, w * 0.75, y + 3, 1), line, 0.55)
    else:
        for x in (3.0, w - 6.0):
            p.paint(p.rrect(x, h * 0.25, x + 3, h * 0.75, 1), line, 0.55)
    return p.final()


def draw_screw(size, line=CARD_LINE, height=None):
    """A screw head: a ring with a slot, on a transparent ground.  A picture
    taller than wide (height) keeps the head round, centred in it."""
    height = height or size
    p = Pic(size, height, ss=4)
    cx = size / 2.0
    cy = height / 2.0
    r = min(size, height) / 2.0 - 0.6
    head = p.ellipse(cx - r, cy - r, cx + r, cy + r)
    p.paint(head, p.grad([(0, (30, 56, 110)), (1, (10, 20, 60))]))
    p.paint(p.ring(head, p.ellipse(cx - r + 1.2, cy - r + 1.2, cx + r - 1.2, cy + r - 1.2)), line)
    slot = p.line([(cx - r * 0.55, cy + r * 0.55), (cx + r * 0.55, cy - r * 0.55)], max(1.0, min(size, height) * 0.12))
    p.paint(slot, line, 0.9)
    return p.final()


def draw_vent_grille(w, h, line=CARD_LINE, pitch=8.0, r=1.6):
    """Rows of round vent holes, light blue on a transparent ground, with a
    frame; alternate rows shifted by half a pitch."""
    p = Pic(w, h, ss=2)
    frame = p.rrect(1, 1, w - 1, h - 1, 4)
    p.paint(frame, rgba(PANEL_FILL, 60))
    p.paint(p.ring(frame, p.rrect(3, 3, w - 3, h - 3, 3)), line, 0.8)
    m = p.mask()
    d = ImageDraw.Draw(m)
    rows = int((h - 14) / pitch) + 1
    y0 = (h - (rows - 1) * pitch) / 2.0
    for row in range(rows):
        y = y0 + row * pitch
        off = pitch / 2.0 if row % 2 else 0.0
        x = 10 + off
        while x < w - 10:
            d.ellipse([p.s(x - r), p.s(y - r), p.s(x + r) - 1, p.s(y + r) - 1], fill=255)
            x += pitch
    p.paint(m, line, 0.75)
    return p.final()


def draw_lamp(size, colour):
    """A round indicator lamp, lit, with its glow inside the square."""
    p = Pic(size, size, ss=4)
    c = size / 2.0
    r = size * 0.34
    lamp = p.ellipse(c - r, c - r, c + r, c + r)
    p.glow(lamp, colour, size * 0.12, 0.9)
    p.paint(lamp, p.grad([(0, mix(colour, WHITE, 0.55)), (0.6, colour), (1, mix(colour, (0, 0, 0), 0.3))]))
    hi = p.ellipse(c - r * 0.5, c - r * 0.62, c + r * 0.1, c - r * 0.1)
    p.paint(hi, WHITE, 0.6)
    return p.final()


def draw_fan_line(w, h, colour=BRIGHT):
    """Thin line that fades at both ends, half transparent."""
    line = gradient((w, h), [(0, rgba(colour, 0)), (0.2, rgba(colour, 150)), (0.8, rgba(colour, 150)),
                             (1, rgba(colour, 0))], vertical=False)
    return line


def draw_brand_logo(w, h, word="Korvane"):
    """The crossbar mark and the word, in the chassis cyan, crisp at small
    sizes."""
    size = int(round(h * 0.86))
    font = latin_font(size)
    spacing = max(0, int(round(h / 18.0)))
    x0, _, x1, _ = ink_box(word, font, spacing)
    text_w = x1 - x0
    mark_w = h * 0.66
    gap = h * 0.3
    gx0 = (w - (mark_w + gap + text_w)) / 2.0
    cy = h / 2.0
    p = Pic(w, h)
    mark = p.mask()
    bar = h * 0.09
    for i in range(3):
        x = gx0 + bar / 2 + i * (mark_w - bar) / 2.0
        mark = ImageChops.lighter(mark, p.rrect(x - bar / 2, cy - h * 0.34, x + bar / 2 + 0.5, cy + h * 0.34))
        y = cy - h * 0.26 + i * h * 0.26
        mark = ImageChops.lighter(mark, p.rrect(gx0, y - bar / 2, gx0 + mark_w, y + bar / 2 + 0.5))
    p.glow(mark, CYAN, 1.0, 0.5)
    p.paint(mark, CYAN)
    im = p.final()
    m = Image.new("L", (w, h), 0)
    draw_text_centered(m, word, font, gx0 + mark_w + gap + text_w / 2.0, cy, 255, spacing=spacing, snap=True)
    im = paint_on(im, m.filter(ImageFilter.GaussianBlur(1.2)), rgba(CYAN, 90))
    return paint_on(im, m, CYAN)


# ---------------------------------------------------------------------------
# Fans.  An opaque square fan seen from the front: a frame with four screw
# holes, the round opening with its blades and hub.  Its label paints the
# ground white, so nothing of the square may be transparent.
#   ok     cyan blades turning fast, green hub lamp
#   low    amber blades turning slowly, amber hub lamp
#   error  red ring, dark blades standing still, red cross over the opening
# ---------------------------------------------------------------------------
FAN_BLADES = 5
FAN_FRAMES = 9
FAN_LOOKS = {
    "ok": {"blade": [(0, (150, 240, 255)), (1, (1, 160, 220))], "ring": BRIGHT, "hub": LAMP_GREEN},
    "low": {"blade": [(0, (255, 226, 150)), (1, (214, 132, 16))], "ring": AMBER, "hub": AMBER},
    "error": {"blade": [(0, (96, 70, 90)), (1, (56, 40, 60))], "ring": FAULT_RED, "hub": FAULT_RED},
}


def fan_blade(cx, cy, r_hub, r_tip, angle, sweep=34.0, curve=26.0, steps=12):
    """Points of one curved blade starting at `angle` (degrees, clockwise)."""
    lead, trail = [], []
    for k in range(steps + 1):
        t = k / float(steps)
        r = r_hub + (r_tip - r_hub) * t
        a0 = math.radians(angle + curve * t)
        a1 = math.radians(angle + curve * t + sweep * (0.75 + 0.35 * t))
        lead.append((cx + r * math.cos(a0), cy + r * math.sin(a0)))
        trail.append((cx + r * math.cos(a1), cy + r * math.sin(a1)))
    return lead + trail[::-1]


def draw_fan(size, look, angle=0.0):
    L = FAN_LOOKS[look]
    p = Pic(size, size, ss=4)
    s = float(size)
    c = s / 2.0
    # the whole square: frame plate
    p.paint(p.rrect(0, 0, s, s), BG_1)
    plate = p.rrect(0.5, 0.5, s - 0.5, s - 0.5, s * 0.14)
    p.paint(plate, p.grad([(0, (34, 56, 110)), (1, (12, 22, 62))]))
    p.paint(p.ring(plate, p.rrect(0.5 + s * 0.03, 0.5 + s * 0.03, s - 0.5 - s * 0.03, s - 0.5 - s * 0.03, s * 0.12)),
            (90, 140, 200), 0.8)
    if size >= 30:
        hr = s * 0.055
        for x in (s * 0.12, s * 0.88):
            for y in (s * 0.12, s * 0.88):
                p.paint(p.ellipse(x - hr, y - hr, x + hr, y + hr), HOLE)
    R = s * 0.44
    opening = p.ellipse(c - R, c - R, c + R, c + R)
    p.paint(opening, HOLE)
    # blades
    blades = p.mask()
    r_hub = R * 0.32
    for k in range(FAN_BLADES):
        blades = ImageChops.lighter(blades, p.poly(fan_blade(c, c, r_hub * 0.9, R * 0.92, angle + k * 360.0 / FAN_BLADES)))
    blade_paint = p.grad(L["blade"])
    p.paint(blades, blade_paint)
    # a darker edge line keeps neighbouring blades apart at small sizes
    edge = ImageChops.subtract(blades, blades.filter(ImageFilter.MinFilter(5)))
    p.paint(edge, (2, 20, 50), 0.6)
    # lit ring around the opening
    ring = p.ring(opening, p.ellipse(c - R + s * 0.045, c - R + s * 0.045, c + R - s * 0.045, c + R - s * 0.045))
    if look != "error":
        p.glow(ring, L["ring"], s * 0.03, 0.6)
    p.paint(ring, L["ring"], 0.95)
    # hub with its lamp
    hub = p.ellipse(c - r_hub, c - r_hub, c + r_hub, c + r_hub)
    p.paint(hub, p.grad([(0, (60, 86, 140)), (1, (20, 32, 80))]))
    p.paint(p.ring(hub, p.ellipse(c - r_hub + 0.8, c - r_hub + 0.8, c + r_hub - 0.8, c + r_hub - 0.8)), (120, 170, 220), 0.8)
    lr = max(1.2, r_hub * 0.45)
    lamp = p.ellipse(c - lr, c - lr, c + lr, c + lr)
    p.glow(lamp, L["hub"], max(0.8, lr * 0.8), 0.9)
    p.paint(lamp, mix(L["hub"], WHITE, 0.3))
    if look == "error":
        d = R * 0.62
        lw = max(2.2, s * 0.1)
        cross = ImageChops.lighter(p.line([(c - d, c - d), (c + d, c + d)], lw), p.line([(c - d, c + d), (c + d, c - d)], lw))
        p.paint(cross.filter(ImageFilter.MaxFilter(5)), (40, 0, 0), 0.7)
        p.paint(cross, FAULT_RED)
    return p.final()


def fan_movie(size, look, slow_ms=100):
    """Nine frames of a fan.  A running fan turns two blade pitches per loop,
    a slow one a single pitch; a failed fan is one still frame."""
    if look == "error":
        return draw_fan(size, look, 0.0)
    pitch = 360.0 / FAN_BLADES
    turn = 2 * pitch if look == "ok" else pitch
    frames = [draw_fan(size, look, turn * k / FAN_FRAMES) for k in range(FAN_FRAMES)]
    return Movie(frames, FRAME_MS if look == "ok" else slow_ms)


# 64-px fans show each frame 100 ms; the small slow fans 500 ms.
for _size, _prefix, _err, _slow in ((64, "fan_", "fan_error.png", 100), (30, "fan30_", "fan_error_30.png", 500),
                                    (25, "fan25_", "fan_error_25.png", 500)):
    register(_prefix + "ok.gif", lambda s=_size: fan_movie(s, "ok"))
    register(_prefix + "low.gif", lambda s=_size, ms=_slow: fan_movie(s, "low", ms))
    register(_err, lambda s=_size: fan_movie(s, "error"))


# ---------------------------------------------------------------------------
# Port pictures of the card cages: the connector of the card in that slot on
# its plate, lit (A: signal present) or dark (B: no signal).  The connectors
# are the switching view's drawings.
# ---------------------------------------------------------------------------
def chassis_port(w, h, kind, lit, vertical=False):
    """Port picture of w x h pixels; upright pictures read from the top."""
    return draw_card_port(w, h, kind, lit, vertical)


# picture name -> connector drawing
PORT_KINDS = {
    "VGA": "vga",
    "DVI": "dvi",
    "HDMI": "hdmi",
    "IP": "rj45",
    "SDI": "sdi",
    "IPHM": "iphm",
    "DP": "dp",
    "SDI_V": "sdi_label",
    "SDI_H": "sdi_label",
    "CVBS_V": "cvbs_label",
    "CVBVS_H": "cvbs_label",
}


def register_ports(directory, names, w, h, vertical):
    for name in names:
        kind = PORT_KINDS[name]
        register("cards/%s/%s_A.png" % (directory, name), lambda k=kind: chassis_port(w, h, k, True, vertical))
        register("cards/%s/%s_B.png" % (directory, name), lambda k=kind: chassis_port(w, h, k, False, vertical))


register_ports("M3600", ["VGA", "DVI", "HDMI", "SDI_V", "IP", "CVBS_V", "SDI", "IPHM", "DP"], 20, 70, True)
register_ports("Z800", ["VGA", "DVI", "HDMI", "SDI_H", "IP", "CVBVS_H", "SDI", "IPHM", "DP"], 75, 25, False)


# ---------------------------------------------------------------------------
# Shared small pictures
# ---------------------------------------------------------------------------
register("logo.png", lambda: draw_brand_logo(120, 18))
register("status_red.png", lambda: draw_lamp(15, LAMP_RED))
register("status_green.png", lambda: draw_lamp(15, LAMP_GREEN))
register("fan_line.png", lambda: draw_fan_line(263, 2))


# ---------------------------------------------------------------------------
# Power supply module and control card
# ---------------------------------------------------------------------------
def draw_power_module(w, h, ok=True, line=(120, 200, 240)):
    """Front of a power supply: handle, vent slots, lamp and mains socket,
    light blue line art on dark blue."""
    p = Pic(w, h, ss=4)
    body = p.rrect(0.5, 0.5, w - 0.5, h - 0.5, 4)
    p.paint(body, p.grad([(0, (20, 44, 100)), (1, (6, 16, 56))]))
    p.paint(p.ring(body, p.rrect(2, 2, w - 2, h - 2, 3)), line)
    # vent slots on the left two thirds
    vx0, vx1 = w * 0.08, w * 0.58
    for k in range(5):
        y = h * (0.2 + 0.14 * k)
        p.paint(p.rrect(vx0, y, vx1, y + h * 0.06, 1), HOLE)
        p.paint(p.ring(p.rrect(vx0, y, vx1, y + h * 0.06, 1), p.rrect(vx0 + 0.8, y + 0.8, vx1 - 0.8, y + h * 0.06 - 0.8)),
                line, 0.6)
    # mains socket
    sx0, sy0, sx1, sy1 = w * 0.66, h * 0.22, w * 0.9, h * 0.62
    sock = p.poly([(sx0, sy0), (sx1, sy0), (sx1, sy1 - (sy1 - sy0) * 0.25), (sx1 - (sx1 - sx0) * 0.2, sy1),
                   (sx0 + (sx1 - sx0) * 0.2, sy1), (sx0, sy1 - (sy1 - sy0) * 0.25)])
    p.paint(sock, HOLE)
    p.paint(p.line(closed_pts([(sx0, sy0), (sx1, sy0), (sx1, sy1 - (sy1 - sy0) * 0.25), (sx1 - (sx1 - sx0) * 0.2, sy1),
                               (sx0 + (sx1 - sx0) * 0.2, sy1), (sx0, sy1 - (sy1 - sy0) * 0.25)]), 1.0, round_caps=False), line)
    for k in range(3):
        x = sx0 + (sx1 - sx0) * (0.28 + 0.22 * k)
        p.paint(p.rrect(x - 0.6, sy0 + (sy1 - sy0) * 0.35, x + 0.6, sy0 + (sy1 - sy0) * 0.65), line)
    # lamp and handle
    colour = LAMP_GREEN if ok else LAMP_RED
    lamp = p.ellipse(w * 0.75 - 2, h * 0.76 - 2, w * 0.75 + 2, h * 0.76 + 2)
    p.glow(lamp, colour, 1.5, 0.9)
    p.paint(lamp, mix(colour, WHITE, 0.3))
    hnd = p.line([(w * 0.08, h * 0.88), (w * 0.58, h * 0.88)], 2.2)
    p.paint(hnd, p.grad([(0, (170, 220, 255)), (1, (70, 120, 180))]))
    return p.final()


def draw_control_strip(w, h, line=CARD_LINE):
    """Front of the control card: a long plate with a network jack, a serial
    port, a USB port, three lamps and a reset hole."""
    p = Pic(w, h, ss=4)
    plate = p.rrect(0.5, 0.5, w - 0.5, h - 0.5, min(4, h * 0.2))
    p.paint(plate, p.grad([(0, (16, 34, 84, 220)), (1, (6, 14, 50, 220))]))
    p.paint(p.ring(plate, p.rrect(1.8, 1.8, w - 1.8, h - 1.8, min(3, h * 0.15))), line)
    cy = h / 2.0
    ph = h * 0.62
    x = w * 0.06
    L = dict(LIT)
    port_rj_w = ph * 1.3
    port_rj45(p, x, cy - ph / 2, x + port_rj_w, cy + ph / 2, L, plate=False)
    x += port_rj_w + w * 0.04
    port_vga(p, x, cy - ph / 2, x + ph * 2.6, cy + ph / 2, DARK, plate=False)
    x += ph * 2.6 + w * 0.04
    usb = p.rrect(x, cy - ph * 0.28, x + ph * 1.1, cy + ph * 0.28, 0.6)
    p.paint(usb, HOLE)
    p.paint(p.ring(usb, p.rrect(x + 0.8, cy - ph * 0.28 + 0.8, x + ph * 1.1 - 0.8, cy + ph * 0.28 - 0.8)), line)
    p.paint(p.rrect(x + ph * 0.2, cy - ph * 0.1, x + ph * 0.9, cy + ph * 0.04), line, 0.7)
    # lamps and reset at the right end
    for k, colour in enumerate((LAMP_GREEN, LAMP_GREEN, AMBER)):
        lx = w * 0.8 + k * h * 0.7
        lamp = p.ellipse(lx - h * 0.12, cy - h * 0.12, lx + h * 0.12, cy + h * 0.12)
        p.glow(lamp, colour, 1.2, 0.8)
        p.paint(lamp, mix(colour, WHITE, 0.3))
    rx = w * 0.95
    hole = p.ellipse(rx - h * 0.15, cy - h * 0.15, rx + h * 0.15, cy + h * 0.15)
    p.paint(hole, HOLE)
    p.paint(p.ring(hole, p.ellipse(rx - h * 0.15 + 0.7, cy - h * 0.15 + 0.7, rx + h * 0.15 - 0.7, cy + h * 0.15 - 0.7)), line)
    return p.final()


# ---------------------------------------------------------------------------
# 36-port chassis (M3600_*)
# ---------------------------------------------------------------------------
register("M3600_fans.png", lambda: draw_panel(485, 450))
register("M3600_cards.png", lambda: draw_panel(481, 319))
register("M3600_card_left.png", lambda: draw_side_rail(30, 450))
register("M3600_card_right.png", lambda: draw_side_rail(30, 450, mirror=True))
register("M3600_5.png", lambda: draw_card_plate(25, 315))
register("M3600_6.png", lambda: draw_screw(13))
register("M3600_3.png", lambda: draw_vent_grille(484, 94))
register("M3600_2.png", lambda: draw_power_module(108, 60))

# ---------------------------------------------------------------------------
# 20-port chassis (m2000_*, M2000_*)
# ---------------------------------------------------------------------------
register("m2000_left.png", lambda: draw_side_rail(32, 305))
register("m2000_right.png", lambda: draw_side_rail(32, 305, mirror=True))
register("m2000_fans.png", lambda: draw_panel(515, 305))
register("m2000_card.png", lambda: draw_panel(375, 305))
register("M2000_5.png", lambda: draw_card_plate(334, 27, vertical=False))
register("M2000_3.png", lambda: draw_screw(14))

# ---------------------------------------------------------------------------
# 8-port chassis (z800_*, Z800_*)
# ---------------------------------------------------------------------------
register("z800_fan_left.png", lambda: draw_side_rail(57, 288))
register("z800_fan_right.png", lambda: draw_side_rail(57, 288, mirror=True))
register("z800_fan_main.png", lambda: draw_panel(923, 288))
register("z800_card_left.png", lambda: draw_panel(612, 288))
register("z800_card_right.png", lambda: draw_power_panel(200, 288))
register("z800_card_ctrl.png", lambda: draw_control_strip(608, 28))
register("Z800_3.png", lambda: draw_card_plate(604, 48, vertical=False))
register("Z800_4.png", lambda: draw_screw(23, height=24))


def draw_power_panel(w, h):
    """The right end of the 8-port card band: a panel with a vent grille
    above the power supply."""
    im = draw_panel(w, h)
    grille = draw_vent_grille(w - 30, int(h * 0.45))
    im.alpha_composite(grille, (15, 18))
    psu = draw_power_module(w - 40, int(h * 0.3))
    im.alpha_composite(psu, (20, int(h * 0.58)))
    return im


if __name__ == "__main__":
    sys.exit(main(own_module=__name__))

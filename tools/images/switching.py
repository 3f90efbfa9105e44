#!/usr/bin/python3
"""Switching cards: the port pictures of every card type (idle and selected,
horizontal and vertical), the card faceplates and the scroll-bar arrows.
"""

import sys

from common import *  # noqa: F401,F403


# ---------------------------------------------------------------------------
# Card ports of the switching view.  One picture per channel: the connector
# of the board card in that slot, seen from the front, on a small plate.
# "A" pictures are the idle port (dim grey-blue), "B" pictures the selected
# port (lit: cyan outline, green signal glow).  Vertical pictures (72- and
# 36-port models) are the horizontal drawing turned clockwise, so their
# captions read from top to bottom like the channel names beside them.
# ---------------------------------------------------------------------------
LED_GREEN = (65, 255, 65)
LED_AMBER = (255, 190, 40)

DARK = {
    "plate": [(0, (16, 26, 62)), (1, (8, 14, 44))],
    "plate_edge": (48, 70, 110),
    "shell": (116, 140, 174),
    "fill": (12, 20, 50),
    "pin": (92, 114, 148),
    "insulator": (64, 82, 112),
    "accent": (116, 108, 74),
    "led": [(52, 84, 70), (92, 80, 52)],
    "text": (112, 136, 170),
    "glow": None,
    "pin_glow": None,
}
LIT = {
    "plate": [(0, (14, 92, 128)), (1, (4, 42, 86))],
    "plate_edge": (130, 240, 255),
    "shell": (176, 248, 255),
    "fill": (2, 40, 58),
    "pin": (180, 255, 180),
    "insulator": (150, 236, 250),
    "accent": (255, 220, 80),
    "led": [LED_GREEN, LED_AMBER],
    "text": (200, 255, 210),
    "glow": BRIGHT,
    "pin_glow": LED_GREEN,
}


def port_plate(p, x0, y0, x1, y1, L):
    outer = p.rrect(x0, y0, x1, y1, 2)
    inner = p.rrect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 1.2)
    p.paint(outer, p.grad(L["plate"]))
    edge = p.ring(outer, inner)
    if L["glow"]:
        p.paint(ImageChops.multiply(inner, edge.filter(ImageFilter.GaussianBlur(p.s(1.6)))), L["glow"], 0.8)
    p.paint(edge, L["plate_edge"])


def closed(pts):
    return list(pts) + [pts[0], pts[1]]


def paint_shell(p, pts, L, lw=1.0):
    """Connector housing: a filled outline, glowing when lit."""
    fill = p.poly(pts)
    edge = p.line(closed(pts), lw, round_caps=False)
    p.paint(fill, L["fill"])
    if L["glow"]:
        p.glow(edge, L["glow"], 1.0, 0.9)
    p.paint(edge, L["shell"])
    return fill


def paint_pins(p, mask, L, r=0.6):
    if L["pin_glow"]:
        p.glow(mask, L["pin_glow"], max(0.8, r * 1.8), 1.0)
    p.paint(mask, L["pin"])


def dots(p, centres, r):
    m = Image.new("L", p.size, 0)
    d = ImageDraw.Draw(m)
    for x, y in centres:
        d.ellipse([p.s(x - r), p.s(y - r), p.s(x + r) - 1, p.s(y + r) - 1], fill=255)
    return m


def hex_pts(cx, cy, r):
    return [(cx + r * math.cos(math.radians(30 + 60 * k)), cy + r * math.sin(math.radians(30 + 60 * k)))
            for k in range(6)]


def jack_screws(p, x0, x1, cy, r, L):
    """The two hex standoffs of a D-sub style port."""
    for cx in (x0 + r, x1 - r):
        paint_shell(p, hex_pts(cx, cy, r), L, 0.8)
        hole = p.ellipse(cx - r * 0.42, cy - r * 0.42, cx + r * 0.42, cy + r * 0.42)
        p.paint(hole, (2, 6, 24))


def port_vga(p, x0, y0, x1, y1, L, plate=True):
    if plate:
        port_plate(p, x0, y0, x1, y1, L)
    h = y1 - y0
    cy = (y0 + y1) / 2.0
    r = h * 0.2
    pad = h * 0.16 if plate else 0
    jack_screws(p, x0 + pad, x1 - pad, cy, r, L)
    sx0, sx1 = x0 + pad + 2 * r + h * 0.2, x1 - pad - 2 * r - h * 0.2
    sh = h * 0.6
    ty, by = cy - sh / 2, cy + sh / 2
    ins = sh * 0.3
    paint_shell(p, [(sx0, ty), (sx1, ty), (sx1 - ins, by), (sx0 + ins, by)], L, 1.0)
    # 15 contacts in three rows of five
    sw = sx1 - sx0
    cs = []
    for row, (n, span, off) in enumerate(((5, 0.66, 0), (5, 0.58, 0.04), (5, 0.5, 0))):
        yy = ty + sh * (0.27 + 0.24 * row)
        for k in range(n):
            cs.append((sx0 + sw * (0.5 - span / 2 + span * k / (n - 1) + off), yy))
    paint_pins(p, dots(p, cs, max(0.42, h * 0.035)), L)


def port_dvi(p, x0, y0, x1, y1, L, plate=True):
    if plate:
        port_plate(p, x0, y0, x1, y1, L)
    h = y1 - y0
    cy = (y0 + y1) / 2.0
    r = h * 0.19
    pad = h * 0.14 if plate else 0
    jack_screws(p, x0 + pad, x1 - pad, cy, r, L)
    sx0, sx1 = x0 + pad + 2 * r + h * 0.16, x1 - pad - 2 * r - h * 0.16
    sh = h * 0.6
    ty, by = cy - sh / 2, cy + sh / 2
    ins = sh * 0.22
    paint_shell(p, [(sx0, ty), (sx1, ty), (sx1, by - ins), (sx1 - ins, by), (sx0 + ins, by), (sx0, by - ins)], L, 1.0)
    sw = sx1 - sx0
    # 24 contacts in three rows of eight on the left ...
    cs = []
    for row in range(3):
        yy = ty + sh * (0.27 + 0.23 * row)
        for k in range(8):
            cs.append((sx0 + sw * (0.1 + 0.56 * k / 7.0), yy))
    m = dots(p, cs, max(0.38, h * 0.03))
    # ... and the flat blade with its four analogue contacts on the right
    bx = sx0 + sw * 0.84
    m = ImageChops.lighter(m, p.line([(bx - sw * 0.08, cy), (bx + sw * 0.08, cy)], max(0.8, sh * 0.12), round_caps=False))
    m = ImageChops.lighter(m, dots(p, [(bx - sw * 0.05, cy - sh * 0.24), (bx + sw * 0.05, cy - sh * 0.24),
                                        (bx - sw * 0.05, cy + sh * 0.24), (bx + sw * 0.05, cy + sh * 0.24)],
                                   max(0.38, h * 0.03)))
    paint_pins(p, m, L)


def tongue(p, x0, x1, y0, y1, L, n):
    """Contact tongue of an HDMI or DisplayPort socket."""
    t = p.rrect(x0, y0, x1, y1, 0.3)
    p.paint(t, L["insulator"], 0.9)
    m = p.mask()
    d = ImageDraw.Draw(m)
    for k in range(n):
        x = x0 + (x1 - x0) * (k + 0.5) / n
        d.rectangle([p.s(x - 0.25), p.s(y0), p.s(x + 0.25) - 1, p.s(y1) - 1], fill=255)
    paint_pins(p, m, L, 0.3)


def port_hdmi(p, x0, y0, x1, y1, L, plate=True):
    if plate:
        port_plate(p, x0, y0, x1, y1, L)
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    sw = min(w * (0.66 if plate else 0.92), h * 2.9)
    sh = min(h * (0.56 if plate else 0.9), sw * 0.34)
    c = sh * 0.42
    sx0, sx1, ty, by = cx - sw / 2, cx + sw / 2, cy - sh / 2, cy + sh / 2
    paint_shell(p, [(sx0, ty), (sx1, ty), (sx1, by - c), (sx1 - c * 1.3, by), (sx0 + c * 1.3, by), (sx0, by - c)], L,
                1.0 if sh > 5 else 0.8)
    tongue(p, sx0 + sw * 0.14, sx1 - sw * 0.14, ty + sh * 0.26, ty + sh * 0.52, L, 10)


def port_dp(p, x0, y0, x1, y1, L, plate=True):
    if plate:
        port_plate(p, x0, y0, x1, y1, L)
    w, h = x1 - x0, y1 - y0
    cy = (y0 + y1) / 2.0
    sw = min(w * (0.5 if plate else 0.92), h * 2.7)
    sh = min(h * (0.56 if plate else 0.9), sw * 0.36)
    # socket left of centre, the "DP" mark beside it
    cx = x0 + w * 0.38 if plate else (x0 + x1) / 2.0
    c = sh * 0.55
    sx0, sx1, ty, by = cx - sw / 2, cx + sw / 2, cy - sh / 2, cy + sh / 2
    # one corner cut: the DisplayPort key
    paint_shell(p, [(sx0, ty), (sx1, ty), (sx1, by - c), (sx1 - c, by), (sx0, by)], L, 1.0 if sh > 5 else 0.8)
    tongue(p, sx0 + sw * 0.12, sx1 - sw * 0.18, ty + sh * 0.26, ty + sh * 0.52, L, 10)
    if plate:
        return [("DP", x0 + w * 0.82, cy, w * 0.26, h * 0.46)]


def port_rj45(p, x0, y0, x1, y1, L, plate=True):
    if plate:
        port_plate(p, x0, y0, x1, y1, L)
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2.0
    # housing as wide as the plate allows, square-ish
    hw = min(w - (3 if plate else 0), h * 1.35)
    hx0, hx1 = cx - hw / 2, cx + hw / 2
    hy0, hy1 = y0 + h * (0.1 if plate else 0.02), y1 - h * (0.1 if plate else 0.02)
    hh = hy1 - hy0
    paint_shell(p, [(hx0, hy0), (hx1, hy0), (hx1, hy1), (hx0, hy1)], L, 0.9)
    ox0, ox1 = hx0 + hw * 0.16, hx1 - hw * 0.16
    oy0, oy1 = hy0 + hh * 0.16, hy0 + hh * 0.66
    nx0, nx1, ny = cx - hw * 0.17, cx + hw * 0.17, hy0 + hh * 0.84
    opening = p.poly([(ox0, oy0), (ox1, oy0), (ox1, oy1), (nx1, oy1), (nx1, ny), (nx0, ny), (nx0, oy1), (ox0, oy1)])
    p.paint(opening, (1, 4, 20))
    # eight contacts along the top of the opening
    m = p.mask()
    d = ImageDraw.Draw(m)
    for k in range(8):
        x = ox0 + (ox1 - ox0) * (k + 0.5) / 8
        d.rectangle([p.s(x - 0.28), p.s(oy0 + 0.3), p.s(x + 0.28) - 1, p.s(oy0 + (oy1 - oy0) * 0.45) - 1], fill=255)
    paint_pins(p, m, L, 0.3)
    # link and activity lamps in the lower corners
    lw_ = hw * 0.16
    for k, lx in enumerate((hx0 + hw * 0.05, hx1 - hw * 0.05 - lw_)):
        lamp = p.rrect(lx, hy1 - hh * 0.24, lx + lw_, hy1 - hh * 0.08, 0.3)
        col = L["led"][k]
        if L["glow"]:
            p.glow(lamp, col, 1.0, 1.0)
        p.paint(lamp, col)


def bnc_face(p, cx, cy, R, L, studs=True):
    """BNC socket seen from the front: barrel, bayonet studs, insulator, pin."""
    if studs:
        for sgn in (-1, 1):
            stud = p.rrect(min(cx + sgn * R * 0.78, cx + sgn * R * 1.32), cy - R * 0.19,
                           max(cx + sgn * R * 0.78, cx + sgn * R * 1.32), cy + R * 0.19, R * 0.12)
            if L["glow"]:
                p.glow(stud, L["glow"], 0.8, 0.8)
            p.paint(stud, L["shell"])
    outer = p.ellipse(cx - R, cy - R, cx + R, cy + R)
    p.paint(outer, L["fill"])
    ring = p.ring(outer, p.ellipse(cx - R + 1.1, cy - R + 1.1, cx + R - 1.1, cy + R - 1.1))
    if L["glow"]:
        p.glow(ring, L["glow"], 1.0, 0.9)
    p.paint(ring, L["shell"])
    ri = R * 0.56
    p.paint(p.ellipse(cx - ri, cy - ri, cx + ri, cy + ri), L["insulator"], 0.85)
    rp = max(0.7, R * 0.2)
    pin = p.ellipse(cx - rp, cy - rp, cx + rp, cy + rp)
    paint_pins(p, pin, L, rp)


def rca_face(p, cx, cy, R, L):
    """RCA (phono) socket: thick sleeve, coloured insulator, centre hole."""
    outer = p.ellipse(cx - R, cy - R, cx + R, cy + R)
    p.paint(outer, L["fill"])
    sleeve = p.ring(outer, p.ellipse(cx - R * 0.72, cy - R * 0.72, cx + R * 0.72, cy + R * 0.72))
    if L["glow"]:
        p.glow(sleeve, L["glow"], 1.0, 0.9)
    p.paint(sleeve, L["shell"])
    ri = R * 0.6
    p.paint(p.ellipse(cx - ri, cy - ri, cx + ri, cy + ri), L["accent"])
    rh = R * 0.3
    hole = p.ellipse(cx - rh, cy - rh, cx + rh, cy + rh)
    p.paint(hole, (1, 4, 20))
    rim = p.ring(hole, p.ellipse(cx - rh * 0.5, cy - rh * 0.5, cx + rh * 0.5, cy + rh * 0.5))
    paint_pins(p, rim, L, rh * 0.5)


def port_bnc(p, x0, y0, x1, y1, L, plate=True):
    if plate:
        port_plate(p, x0, y0, x1, y1, L)
    w, h = x1 - x0, y1 - y0
    R = min(w / 2.9, h / 2.0 - (1.6 if plate else 0.3))
    bnc_face(p, (x0 + x1) / 2.0, (y0 + y1) / 2.0, R, L)


def port_rca(p, x0, y0, x1, y1, L, plate=True):
    if plate:
        port_plate(p, x0, y0, x1, y1, L)
    R = min(x1 - x0, y1 - y0) / 2.0 - (1.6 if plate else 0.3)
    rca_face(p, (x0 + x1) / 2.0, (y0 + y1) / 2.0, R, L)


def port_fiber(p, x0, y0, x1, y1, L, plate=True):
    """Duplex SC fibre socket: two square ports with ceramic ferrules."""
    if plate:
        port_plate(p, x0, y0, x1, y1, L)
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hh = h * (0.7 if plate else 0.96)
    sq = hh * 0.72
    gap = sq * 0.28
    hw = 2 * sq + gap + hh * 0.34
    hw = min(hw, w * (0.8 if plate else 1.0))
    paint_shell(p, [(cx - hw / 2, cy - hh / 2), (cx + hw / 2, cy - hh / 2), (cx + hw / 2, cy + hh / 2),
                    (cx - hw / 2, cy + hh / 2)], L, 0.9)
    for sgn in (-1, 1):
        qx = cx + sgn * (gap / 2 + sq / 2)
        sock = p.rrect(qx - sq / 2, cy - sq / 2, qx + sq / 2, cy + sq / 2, sq * 0.16)
        p.paint(sock, (1, 4, 20))
        p.paint(p.ring(sock, p.rrect(qx - sq / 2 + 0.7, cy - sq / 2 + 0.7, qx + sq / 2 - 0.7, cy + sq / 2 - 0.7,
                                     max(0, sq * 0.16 - 0.7))), L["shell"], 0.8)
        # key slot on top
        p.paint(p.rrect(qx - sq * 0.16, cy - hh / 2 - 0.2, qx + sq * 0.16, cy - sq / 2 + 0.4), (1, 4, 20))
        rf = sq * 0.24
        ferrule = p.ellipse(qx - rf, cy - rf, qx + rf, cy + rf)
        p.paint(ferrule, L["insulator"])
        rc = max(0.5, rf * 0.42)
        core = p.ellipse(qx - rc, cy - rc, qx + rc, cy + rc)
        paint_pins(p, core, L, rc)


def port_with_label(face, text):
    """A round socket at the left of the plate and its signal name beside it."""
    def fn(p, x0, y0, x1, y1, L, plate=True):
        if plate:
            port_plate(p, x0, y0, x1, y1, L)
        h = y1 - y0
        R = h / 2.0 - (1.8 if plate else 0.3)
        cx = x0 + 1.5 + R + (1.2 if face is bnc_face else 0.4)
        face(p, cx, (y0 + y1) / 2.0, R * (0.8 if face is bnc_face else 1.0), L)
        if plate:
            tx0 = cx + R + 1.2
            return [(text, (tx0 + x1 - 1.6) / 2.0, (y0 + y1) / 2.0, x1 - 1.6 - tx0, h * 0.46)]
    return fn


def port_iphm(p, x0, y0, x1, y1, L, plate=True):
    """IP card with an HDMI loop: a network jack and an HDMI socket."""
    if plate:
        port_plate(p, x0, y0, x1, y1, L)
    w, h = x1 - x0, y1 - y0
    split = x0 + w * 0.44
    port_rj45(p, x0 + 1.2, y0 + 0.6, split, y1 - 0.6, L, plate=False)
    hb = h * 0.5
    port_hdmi(p, split + 1.5, (y0 + y1) / 2.0 - hb / 2, x1 - 1.6, (y0 + y1) / 2.0 + hb / 2, L, plate=False)


PORTS = {
    "vga": port_vga,
    "dvi": port_dvi,
    "hdmi": port_hdmi,
    "dp": port_dp,
    "rj45": port_rj45,
    "sdi": port_bnc,
    "bnc": port_bnc,
    "rca": port_rca,
    "fiber": port_fiber,
    "sdi_label": port_with_label(bnc_face, "SDI"),
    "cvbs_label": port_with_label(rca_face, "CVBS"),
    "iphm": port_iphm,
}


def fit_text_mask(p, text, cx, cy, max_w, cap_h, font_fn=latin_font, min_squeeze=0.7):
    """Text whose capitals are cap_h high, centred on (cx, cy) and squeezed
    sideways (down to min_squeeze) to fit max_w; shrunk further if needed."""
    font = font_fn(int(round(p.s(cap_h) * 1.45)))
    x0, y0, x1, y1 = ink_box(text, font)
    tw, th = x1 - x0, y1 - y0
    src = Image.new("L", (int(math.ceil(tw)) + 4, int(math.ceil(th)) + 4), 0)
    ImageDraw.Draw(src).text((2 - x0, 2 - y0), text, font=font, fill=255, anchor="ls")
    sy = p.s(cap_h) / th
    sx = min(sy, p.s(max_w) / tw)
    if sx < sy * min_squeeze:
        sy = sx / min_squeeze
    out_w, out_h = max(1, int(round(src.width * sx))), max(1, int(round(src.height * sy)))
    src = src.resize((out_w, out_h), Image.LANCZOS)
    m = p.mask()
    m.paste(src, (int(round(p.s(cx) - out_w / 2.0)), int(round(p.s(cy) - out_h / 2.0))))
    return m


def draw_card_port(w, h, kind, lit, vertical=False):
    """Picture of one channel port, w x h as the label shows it."""
    W, H = (h, w) if vertical else (w, h)
    L = LIT if lit else DARK
    p = Pic(W, H)
    texts = PORTS[kind](p, 0, 0, W, H, L) or []
    for text, cx, cy, max_w, cap_h in texts:
        m = fit_text_mask(p, text, cx, cy, max_w, cap_h)
        if lit:
            p.glow(m, LED_GREEN, 1.0, 0.6)
        p.paint(m, L["text"])
    im = p.final()
    if vertical:
        im = im.transpose(Image.ROTATE_270)
    return im


# name (idle, selected), size, drawing, orientation
CARD_PORTS = [
    ("VGAA.png", "VGAB.png", (45, 16), "vga", False),
    ("VGA_V_A.png", "VGA_V_B.png", (15, 35), "vga", True),
    ("DVIA.png", "DVIB.png", (50, 16), "dvi", False),
    ("DVI_V_A.png", "DVI_V_B.png", (15, 35), "dvi", True),
    ("HDMIA.png", "HDMIB.png", (50, 16), "hdmi", False),
    ("HDMI_V_A.png", "HDMI_V_B.png", (13, 34), "hdmi", True),
    ("DPA.png", "DPB.png", (50, 16), "dp", False),
    ("DP_V_A.png", "DP_V_B.png", (13, 34), "dp", True),
    # SDI: inputs show a labelled socket, outputs (and both orientations of
    # them) the bare BNC socket
    ("cards/SDI2_H_A.png", "cards/SDI2_H_B.png", (35, 15), "sdi_label", False),
    ("cards/SDI_V_A.png", "cards/SDI_V_B.png", (15, 35), "sdi_label", True),
    ("SDIA.png", "SDIB.png", (20, 20), "sdi", False),
    ("RJ45A.png", "RJ45B.png", (21, 15), "rj45", False),
    ("RJ45A_V.png", "RJ45B_V.png", (15, 21), "rj45", True),
    ("cards/CVBVS_H_A.png", "cards/CVBVS_H_B.png", (35, 15), "cvbs_label", False),
    ("cards/CVBVS_V_A.png", "cards/CVBVS_V_B.png", (15, 35), "cvbs_label", True),
    ("cards/IPHM2_H_A.png", "cards/IPHM2_H_B.png", (35, 15), "iphm", False),
    ("cards/IPHM2_V_A.png", "cards/IPHM2_V_B.png", (15, 35), "iphm", True),
    ("FiberA.png", "FiberB.png", (50, 20), "fiber", False),
    # vertical fibre pictures: the narrow pair for the 15 px columns and a
    # larger pair
    ("FIBERA_V.png", "FIBERB_V.png", (15, 35), "fiber", True),
    ("FIBER_V_A2.png", "FIBER_V_B2.png", (20, 50), "fiber", True),
]

for _a, _b, (_w, _h), _k, _v in CARD_PORTS:
    register(_a, lambda w=_w, h=_h, k=_k, v=_v: draw_card_port(w, h, k, False, v))
    register(_b, lambda w=_w, h=_h, k=_k, v=_v: draw_card_port(w, h, k, True, v))

# ---------------------------------------------------------------------------
# Switching view: card faceplates behind the four channels of a card, and
# the arrow buttons of the common scroll bars
# ---------------------------------------------------------------------------
def draw_bancard(w, h):
    """Faceplate of one board card, long side horizontal; stretched over the
    card's frame, so it keeps to gradients, lines and small end details."""
    p = Pic(w, h)
    outer = p.rrect(0.5, 0.5, w - 0.5, h - 0.5, 3)
    inner = p.rrect(1.5, 1.5, w - 1.5, h - 1.5, 2.2)
    p.paint(outer, p.grad([(0, (16, 30, 74)), (0.12, (11, 22, 62)), (1, (6, 12, 44))]))
    p.paint(ImageChops.multiply(inner, p.rrect(0, 0, w, h * 0.45)), WHITE, 0.03)
    p.paint(p.ring(outer, inner), (44, 76, 128))
    # lit top edge fading to the ends
    fade = gradient(p.size, [(0, (0, 0, 0, 0)), (0.2, (0, 0, 0, 255)), (0.8, (0, 0, 0, 255)),
                             (1, (0, 0, 0, 0))], vertical=False).getchannel("A")
    p.paint(ImageChops.multiply(p.rrect(6, 0.5, w - 6, 1.5), fade), LINE, 0.9)
    # ejector grips and screws at both ends
    for x in (6.5, w - 6.5):
        p.paint(p.rrect(x - 2.2, h * 0.18, x + 2.2, h * 0.82, 1.5), (24, 40, 88))
        for k in range(4):
            yy = h * (0.28 + 0.44 * k / 3.0)
            p.paint(p.rrect(x - 1.4, yy - 0.4, x + 1.4, yy + 0.4), (70, 104, 160), 0.9)
    for x in (14, w - 14):
        for y in (5, h - 5):
            p.paint(p.ellipse(x - 1.6, y - 1.6, x + 1.6, y + 1.6), (60, 90, 140))
            p.paint(p.line([(x - 0.9, y), (x + 0.9, y)], 0.5, round_caps=False), (10, 18, 50))
    return p.final()


register("bancard.png", lambda: draw_bancard(300, 60))
register("bancard_V.png", lambda: draw_bancard(260, 50).transpose(Image.ROTATE_270))


def draw_scroll_arrow(direction, pressed):
    # 10 x 10 end buttons of the scroll bars; under the pointer they take the
    # green of the hovered handle
    w = h = 10
    p = Pic(w, h)
    box = p.rrect(0, 0, w, h, 1.5)
    p.paint(box, (6, 78, 108) if pressed else (4, 49, 88))
    p.paint(p.ring(box, p.rrect(0.8, 0.8, w - 0.8, h - 0.8, 1)), LED_GREEN if pressed else LINE, 0.8)
    tri = [(5, 2.6), (7.9, 6.6), (2.1, 6.6)]   # pointing up
    m = p.poly(tri)
    angle = {"up": 0, "right": 270, "down": 180, "left": 90}[direction]
    if angle:
        m = m.rotate(angle, resample=Image.BICUBIC, center=(p.s(5), p.s(5)))
    if pressed:
        p.glow(m, LED_GREEN, 0.8, 0.7)
        p.paint(m, (190, 255, 190))
    else:
        p.paint(m, BRIGHT)
    return p.final()


for _d in ("up", "down", "left", "right"):
    register("arrow_%s.png" % _d, lambda d=_d: draw_scroll_arrow(d, False))
    register("arrow_%s_pressed.png" % _d, lambda d=_d: draw_scroll_arrow(d, True))


if __name__ == "__main__":
    sys.exit(main(own_module=__name__))

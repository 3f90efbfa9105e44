#!/usr/bin/python3
"""Window and buttons: the frame strips, menu and window-control buttons, message
boxes, the device list page (with the chassis pictures of the five models),
the matrix page and the setting page's mode buttons.
"""

import sys

from common import *  # noqa: F401,F403
from switching import DARK, LIT, PORTS  # the device list chassis carry the switching ports


# ---------------------------------------------------------------------------
# Window frame: background and border strips (border images stretch to the
# frames' sizes, so they stay gradients and lines that stretch well)
# ---------------------------------------------------------------------------
@image("background2.png")
def draw_background():
    w, h = 1280, 720
    p = Pic(w, h, ss=2)
    full = p.rrect(0, 0, w, h)
    p.paint(full, p.grad([(0, (9, 16, 62)), (0.45, BG_1), (1, (3, 7, 36))]))
    # soft light in the middle of the window
    p.glow(p.ellipse(w * 0.18, h * 0.12, w * 0.82, h * 0.88), (18, 44, 112), 110, 0.55)
    # technical grid: fine lines every 20 px, stronger every 80 px
    grid = p.mask()
    strong = p.mask()
    dg, ds = ImageDraw.Draw(grid), ImageDraw.Draw(strong)
    for x in range(0, w + 1, 20):
        (ds if x % 80 == 0 else dg).line([(p.s(x), 0), (p.s(x), p.s(h))], fill=255, width=1)
    for y in range(0, h + 1, 20):
        (ds if y % 80 == 0 else dg).line([(0, p.s(y)), (p.s(w), p.s(y))], fill=255, width=1)
    fade = gradient(p.size, [(0, (0, 0, 0, 110)), (0.5, (0, 0, 0, 255)), (1, (0, 0, 0, 110))], vertical=False)
    fade = ImageChops.multiply(fade.getchannel("A"),
                               gradient(p.size, [(0, (0, 0, 0, 255)), (1, (0, 0, 0, 120))]).getchannel("A"))
    p.paint(ImageChops.multiply(grid, fade), LINE, 0.05)
    p.paint(ImageChops.multiply(strong, fade), LINE, 0.10)
    # thin outer frame with bright corner brackets
    inset = 5
    outer = p.rrect(inset, inset, w - inset, h - inset, 6)
    inner = p.rrect(inset + 1, inset + 1, w - inset - 1, h - inset - 1, 5)
    p.paint(p.ring(outer, inner), DIM, 0.55)
    corners = p.mask()
    L = 46
    for (x, y, dx, dy) in ((inset, inset, 1, 1), (w - inset, inset, -1, 1),
                           (inset, h - inset, 1, -1), (w - inset, h - inset, -1, -1)):
        corners = ImageChops.lighter(corners, p.line([(x + dx * L, y + dy * 0.75), (x + dx * 0.75, y + dy * 0.75),
                                                      (x + dx * 0.75, y + dy * L)], 1.5, round_caps=False))
    p.glow(corners, BRIGHT, 3, 0.6)
    p.paint(corners, BRIGHT)
    return p.final()


def draw_title_strip(w, h, tab_top, tab_bottom):
    """Header strip: a lit bar along the top edge with a centre tab hanging
    from it, a rail along the bottom edge fading to the sides."""
    p = Pic(w, h, ss=2)
    cx = w / 2.0
    p.paint(p.rrect(0, 0, w, h), p.grad([(0, (10, 24, 78, 235)), (1, (5, 10, 48, 150))]))
    side_fade = gradient(p.size, [(0, (0, 0, 0, 40)), (0.3, (0, 0, 0, 255)),
                                  (0.7, (0, 0, 0, 255)), (1, (0, 0, 0, 40))], vertical=False).getchannel("A")
    # top rail
    top = p.rrect(0, 0, w, 2)
    p.paint(ImageChops.multiply(top, side_fade), DIM)
    # centre tab
    yb = h - 5
    tab = [(cx - tab_top / 2, 0), (cx + tab_top / 2, 0), (cx + tab_bottom / 2, yb), (cx - tab_bottom / 2, yb)]
    tmask = p.poly(tab)
    p.paint(tmask, p.grad([(0, (16, 52, 120, 255)), (1, (8, 26, 80, 255))]))
    edge = p.line([tab[0], tab[3], tab[2], tab[1]], 1.5, round_caps=False)
    p.glow(edge, BRIGHT, 3, 0.8)
    p.paint(edge, BRIGHT)
    # inner highlight line under the tab edge
    inner = [(cx - tab_bottom / 2 + 18, yb - 4), (cx + tab_bottom / 2 - 18, yb - 4)]
    p.paint(p.line(inner, 1, round_caps=False), LINE, 0.35)
    # bottom rails running from the tab to the sides
    for sgn in (-1, 1):
        x_tab = cx + sgn * tab_bottom / 2
        x_end = 0 if sgn < 0 else w
        rail = p.line([(x_tab, yb), (x_tab + sgn * 40, yb), (x_tab + sgn * 52, h - 1.2), (x_end, h - 1.2)],
                      1.2, round_caps=False)
        p.paint(ImageChops.multiply(rail, side_fade), LINE)
        # chevrons beside the tab
        for k in range(4):
            x = x_tab + sgn * (64 + k * 12)
            ch = [(x, 10), (x + sgn * 6, 10), (x + sgn * 12, 22), (x + sgn * 6, 22)]
            p.paint(p.poly(ch), LINE, 0.55 - k * 0.11)
    return p.final()


@image("top.png")
def draw_top():
    return draw_title_strip(1152, 50, 470, 400)


@image("bottom.png")
def draw_bottom():
    # the same strip upside down: the logo and footer sit in the tab
    return draw_title_strip(1152, 63, 380, 320).transpose(Image.FLIP_TOP_BOTTOM)


def draw_side(w, h):
    """Left frame; the right frame is its mirror image."""
    p = Pic(w, h, ss=2)
    p.paint(p.rrect(0, 0, w, h), p.grad([(0, (4, 8, 40, 40)), (0.7, (8, 20, 70, 170)),
                                         (1, (10, 28, 84, 220))], vertical=False))
    # lit inner edge
    edge = p.rrect(w - 4, 0, w - 2, h)
    p.glow(edge, BRIGHT, 4, 0.55)
    vfade = gradient(p.size, [(0, (0, 0, 0, 120)), (0.12, (0, 0, 0, 255)),
                              (0.88, (0, 0, 0, 255)), (1, (0, 0, 0, 120))]).getchannel("A")
    p.paint(ImageChops.multiply(edge, vfade), LINE)
    # second, dimmer rail
    p.paint(p.rrect(w - 14, 0, w - 13, h), DIM, 0.55)
    p.paint(p.rrect(w - 30, h * 0.1, w - 29, h * 0.9), DIM, 0.25)
    return p.final()


@image("left.png")
def draw_left():
    return draw_side(64, 600)


@image("right.png")
def draw_right():
    return draw_side(64, 600).transpose(Image.FLIP_LEFT_RIGHT)


@image("logo_150x17.png")
def draw_logo():
    w, h = 150, 17
    word, font, spacing = "Korvane", latin_font(15), 1
    x0, _, x1, _ = ink_box(word, font, spacing)
    text_w = x1 - x0
    mark_w, gap = 11, 5
    gx0 = round((w - (mark_w + gap + text_w)) / 2.0)
    gx1 = gx0 + mark_w + gap + text_w
    cy = h / 2.0
    p = Pic(w, h)
    # small crossbar mark before the word
    mark = p.mask()
    for i in range(3):
        mark = ImageChops.lighter(mark, p.rrect(gx0 + 1 + i * 4, cy - 5.5, gx0 + 2.5 + i * 4, cy + 5.5))
        mark = ImageChops.lighter(mark, p.rrect(gx0, cy - 4.5 + i * 4, gx0 + mark_w, cy - 3 + i * 4))
    p.glow(mark, BRIGHT, 1.2, 0.5)
    p.paint(mark, BRIGHT)
    # rules on both sides, fading outwards
    fade = gradient(p.size, [(0, (0, 0, 0, 0)), (0.3, (0, 0, 0, 255)), (0.7, (0, 0, 0, 255)),
                             (1, (0, 0, 0, 0))], vertical=False).getchannel("A")
    rules = ImageChops.lighter(p.rrect(1, cy - 0.5, gx0 - 5, cy + 0.5), p.rrect(gx1 + 5, cy - 0.5, w - 1, cy + 0.5))
    p.paint(ImageChops.multiply(rules, fade), LINE)
    im = p.final()
    # the word itself at final resolution so that it stays crisp
    m = Image.new("L", (w, h), 0)
    draw_text_centered(m, word, font, gx1 - text_w / 2.0, cy, 255, spacing=spacing, snap=True)
    im = paint_on(im, m.filter(ImageFilter.GaussianBlur(1.5)), rgba(BRIGHT, 110))
    grad = gradient((w, h), [(0, (150, 240, 255)), (0.5, BRIGHT), (1, LINE)])
    grad.putalpha(m)
    return Image.alpha_composite(im, grad)


# ---------------------------------------------------------------------------
# Menu bar buttons
# ---------------------------------------------------------------------------
def button_face(p, state, danger=False):
    """Chamfered button face on Pic p; state is 'normal' or 'active'."""
    w, h = p.w, p.h
    c = max(5, h * 0.28)
    outer = p.poly(chamfer_poly(0, 0, w, h, c))
    inner = p.poly(chamfer_poly(1, 1, w - 1, h - 1, c - 0.4))
    border = p.ring(outer, inner)
    if state == "normal":
        p.paint(inner, p.grad([(0, (14, 40, 96)), (0.5, (8, 22, 68)), (1, (5, 12, 50))]))
        p.paint(p.poly(chamfer_poly(1, 1, w - 1, h / 2.0, c - 0.4)), (255, 255, 255), 0.05)
        p.paint(border, MENU, 0.9)
    elif danger:
        p.paint(inner, p.grad([(0, (236, 84, 96)), (0.5, (196, 38, 56)), (1, (140, 16, 36))]))
        p.paint(p.poly(chamfer_poly(1, 1, w - 1, h / 2.0, c - 0.4)), (255, 255, 255), 0.12)
        p.paint(border, (255, 170, 176))
    else:
        p.paint(inner, p.grad([(0, (24, 176, 228)), (0.5, (6, 118, 184)), (1, (3, 70, 138))]))
        # inset: a dark line under the top edge and a light rim round the face
        p.paint(p.poly(chamfer_poly(1, 1, w - 1, h / 2.0, c - 0.4)), (255, 255, 255), 0.12)
        p.paint(p.rrect(c, 1, w - 1, 2), (0, 20, 60), 0.6)
        p.glow(border, (160, 240, 255), 1.2, 0.7)
        p.paint(border, (170, 240, 255))


# Small icons drawn into a 13 x 13 box whose top-left corner is (x, y).
def icon_import(p, x, y, lw):
    m = p.line([(x + 1, y + 8), (x + 1, y + 12), (x + 12, y + 12), (x + 12, y + 8)], lw)
    m = ImageChops.lighter(m, p.line([(x + 6.5, y + 0.5), (x + 6.5, y + 8)], lw))
    return ImageChops.lighter(m, p.line([(x + 3.5, y + 5.5), (x + 6.5, y + 8.7), (x + 9.5, y + 5.5)], lw))


def icon_export(p, x, y, lw):
    m = p.line([(x + 1, y + 8), (x + 1, y + 12), (x + 12, y + 12), (x + 12, y + 8)], lw)
    m = ImageChops.lighter(m, p.line([(x + 6.5, y + 9), (x + 6.5, y + 1)], lw))
    return ImageChops.lighter(m, p.line([(x + 3.5, y + 3.8), (x + 6.5, y + 0.6), (x + 9.5, y + 3.8)], lw))


def icon_glyph_in_circle(glyph, dy=0.0):
    def fn(p, x, y, lw):
        m = p.ring(p.ellipse(x, y, x + 13, y + 13), p.ellipse(x + lw, y + lw, x + 13 - lw, y + 13 - lw))
        return ImageChops.lighter(m, p.text_mask(glyph, latin_font, 10, x + 6.5, y + 6.5 + dy))
    return fn


def icon_refresh(p, x, y, lw):
    cx, cy, r = x + 6.5, y + 6.5, 5.2
    m = p.arc(cx, cy, r, 30, 300, lw)
    # arrow head at the open end (angle 300 degrees, pointing along the turn)
    a = math.radians(300)
    ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
    head = [(ex + 3.6, ey - 0.2), (ex - 1.2, ey - 3.4), (ex - 0.6, ey + 2.6)]
    return ImageChops.lighter(m, p.poly(head))


def icon_return(p, x, y, lw):
    m = p.line([(x + 2, y + 4.5), (x + 8.5, y + 4.5)], lw, round_caps=False)
    m = ImageChops.lighter(m, p.arc(x + 8.5, y + 7.75, 3.25, 270, 450, lw))
    m = ImageChops.lighter(m, p.line([(x + 8.5, y + 11), (x + 4, y + 11)], lw))
    return ImageChops.lighter(m, p.line([(x + 4.6, y + 1.2), (x + 1.3, y + 4.5), (x + 4.6, y + 7.8)], lw))


def draw_menu_button(w, h, text, icon, active):
    p = Pic(w, h)
    button_face(p, "active" if active else "normal")
    font_px = 13 if h < 26 else 14
    tw = cjk_font(font_px).getlength(text)
    gap = 5
    total = 13 + gap + tw
    x0 = round((w - total) / 2.0)
    cy = h / 2.0 + (0.5 if active else 0)
    icon_mask = icon(p, x0, cy - 6.5, 1.4)
    if active:
        p.paint(icon_mask, WHITE)
    else:
        p.glow(icon_mask, BRIGHT, 1.2, 0.5)
        p.paint(icon_mask, BRIGHT)
    im = p.final()
    tcx = x0 + 13 + gap + tw / 2.0
    if active:
        return caption(im, text, tcx, cy, font_px, WHITE, shadow=(0, 30, 70, 200))
    return caption(im, text, tcx, cy, font_px, (90, 222, 255), glow=rgba(BRIGHT, 90))


MENU_BUTTONS = [
    # normal, active, size, caption, icon
    ("import.png", "import_hover.png", (87, 23), "导入", icon_import),
    ("export.png", "export_hover.png", (82, 23), "导出", icon_export),
    ("help.png", "help_hover.png", (88, 26), "帮助", icon_glyph_in_circle("?", 0.2)),
    ("about.png", "about_hover.png", (89, 27), "关于", icon_glyph_in_circle("i", 0.0)),
    ("refreshtext.png", "refreshtext_pressed.png", (95, 29), "刷新", icon_refresh),
    ("return.png", "return_hover.png", (93, 29), "返回", icon_return),
]

for _n, _a, (_w, _h), _t, _i in MENU_BUTTONS:
    register(_n, lambda w=_w, h=_h, t=_t, i=_i: draw_menu_button(w, h, t, i, False))
    register(_a, lambda w=_w, h=_h, t=_t, i=_i: draw_menu_button(w, h, t, i, True))


# Window-control glyphs, centred on (cx, cy).
def glyph_min(p, cx, cy):
    return p.rrect(cx - 6, cy + 2, cx + 6, cy + 4)


def glyph_max(p, cx, cy):
    outer = p.rrect(cx - 6, cy - 5.5, cx + 6, cy + 5.5)
    inner = p.rrect(cx - 4.6, cy - 3, cx + 4.6, cy + 4.1)
    return p.ring(outer, inner)


def glyph_restore(p, cx, cy):
    back = p.ring(p.rrect(cx - 2.5, cy - 6.5, cx + 6.5, cy + 2), p.rrect(cx - 1.1, cy - 4.6, cx + 5.1, cy + 0.6))
    front_o = p.rrect(cx - 6.5, cy - 2.5, cx + 2.5, cy + 6.5)
    front_i = p.rrect(cx - 5.1, cy - 0.6, cx + 1.1, cy + 5.1)
    back = ImageChops.subtract(back, front_o)
    return ImageChops.lighter(back, p.ring(front_o, front_i))


def glyph_close(p, cx, cy):
    m = p.line([(cx - 5, cy - 5), (cx + 5, cy + 5)], 2)
    return ImageChops.lighter(m, p.line([(cx + 5, cy - 5), (cx - 5, cy + 5)], 2))


def draw_control_button(w, h, glyph, active, danger=False):
    p = Pic(w, h)
    button_face(p, "active" if active else "normal", danger=danger and active)
    cx, cy = w / 2.0, h / 2.0 + (0.5 if active else 0)
    m = glyph(p, cx, cy)
    if active:
        p.glow(m, (0, 20, 60), 1.0, 0.5)
        p.paint(m, WHITE)
    else:
        p.glow(m, BRIGHT, 1.5, 0.6)
        p.paint(m, (90, 222, 255))
    return p.final()


CONTROL_BUTTONS = [
    ("min.png", "min_hover.png", (114, 25), glyph_min, False),
    ("max.png", "max_hover.png", (114, 25), glyph_max, False),
    ("restore.png", "restore_pressed.png", (114, 25), glyph_restore, False),
    ("close.png", "close_hover.png", (89, 26), glyph_close, True),
]

for _n, _a, (_w, _h), _g, _d in CONTROL_BUTTONS:
    register(_n, lambda w=_w, h=_h, g=_g, d=_d: draw_control_button(w, h, g, False, d))
    register(_a, lambda w=_w, h=_h, g=_g, d=_d: draw_control_button(w, h, g, True, d))


# ---------------------------------------------------------------------------
# Message boxes
# ---------------------------------------------------------------------------
def draw_dlgclose(state):
    # drawn on a filled disc so it reads on the yellow, grey-blue and dark
    # blue title bars of the boxes alike
    w = h = 25
    p = Pic(w, h)
    c = 12.5
    disc = p.ellipse(c - 10, c - 10, c + 10, c + 10)
    inner = p.ellipse(c - 9, c - 9, c + 9, c + 9)
    if state == "normal":
        p.paint(disc, (5, 9, 46), 0.85)
        p.paint(p.ring(disc, inner), LINE)
        x_col = LINE
    elif state == "hover":
        p.paint(disc, p.grad([(0, (20, 150, 214)), (1, (4, 74, 140))]))
        p.paint(p.ring(disc, inner), (150, 236, 255))
        x_col = WHITE
    else:  # pressed: red, sunk
        p.paint(disc, p.grad([(0, (140, 14, 30)), (1, (226, 64, 76))]))
        p.paint(p.ring(disc, inner), (255, 170, 176))
        x_col = WHITE
    d = 4.2
    oy = 0.5 if state == "pressed" else 0
    x = p.line([(c - d, c - d + oy), (c + d, c + d + oy)], 2)
    x = ImageChops.lighter(x, p.line([(c + d, c - d + oy), (c - d, c + d + oy)], 2))
    p.paint(x, x_col)
    return p.final()


register("dlgclose.png", lambda: draw_dlgclose("normal"))
register("dlgclose_hover.png", lambda: draw_dlgclose("hover"))
register("dlgclose_pressed.png", lambda: draw_dlgclose("pressed"))


@image("warn.png")
def draw_warn():
    w = h = 50
    p = Pic(w, h)
    tri = [(25, 5), (46, 43), (4, 43)]
    # rounded triangle: the polygon plus a thick round-jointed outline
    shape = ImageChops.lighter(p.poly(tri), p.line(tri + [tri[0], tri[1]], 4))
    shadow = ImageChops.offset(shape, 0, int(p.s(1.5))).filter(ImageFilter.GaussianBlur(p.s(1.2)))
    p.paint(shadow, (0, 0, 0), 0.45)
    p.paint(shape, (176, 104, 0))
    body_tri = [(25, 8.2), (43.3, 41.2), (6.7, 41.2)]
    body = ImageChops.lighter(p.poly(body_tri), p.line(body_tri + [body_tri[0], body_tri[1]], 2.6))
    p.paint(body, p.grad([(0, (255, 232, 110)), (0.55, (255, 202, 40)), (1, (240, 160, 10))]))
    # gloss on the upper half
    p.paint(ImageChops.multiply(body, p.rrect(0, 0, w, 24)), (255, 255, 255), 0.18)
    bar = p.line([(25, 17), (25, 30)], 4.6)
    dot = p.ellipse(22.4, 33.2, 27.6, 38.4)
    p.paint(ImageChops.lighter(bar, dot), (46, 30, 4))
    return p.final()


def draw_dialog_button(w, h, pressed):
    p = Pic(w, h)
    outer = p.rrect(0, 0, w, h, 4)
    inner = p.rrect(1, 1, w - 1, h - 1, 3)
    border = p.ring(outer, inner)
    if not pressed:
        p.paint(inner, p.grad([(0, (14, 40, 98)), (0.5, (8, 22, 70)), (1, (5, 12, 50))]))
        p.paint(ImageChops.multiply(inner, p.rrect(0, 0, w, h / 2.0)), (255, 255, 255), 0.05)
        p.paint(border, LINE)
    else:
        p.paint(inner, p.grad([(0, (10, 96, 168)), (0.5, (8, 70, 138)), (1, (6, 50, 112))]))
        p.paint(ImageChops.multiply(inner, p.rrect(0, 0, w, h / 2.0)), (255, 255, 255), 0.08)
        glow = ImageChops.multiply(inner, border.filter(ImageFilter.GaussianBlur(p.s(2.5))))
        p.paint(glow, BRIGHT, 0.9)
        p.paint(border, (150, 236, 255))
    return p.final()


register("btn.png", lambda: draw_dialog_button(80, 30, False))
register("btn_press.png", lambda: draw_dialog_button(80, 30, True))


@image("app.png")
def draw_app_icon():
    w = h = 48
    p = Pic(w, h)
    outer = p.rrect(2, 2, 46, 46, 9)
    inner = p.rrect(3.5, 3.5, 44.5, 44.5, 7.6)
    p.paint(outer, p.grad([(0, (18, 62, 132)), (1, (5, 12, 50))]))
    p.paint(ImageChops.multiply(outer, p.rrect(0, 0, w, 20)), (255, 255, 255), 0.06)
    p.glow(p.ring(outer, inner), BRIGHT, 1.2, 0.6)
    p.paint(p.ring(outer, inner), BRIGHT)
    # 4 x 4 crossbar: inputs (rows) and outputs (columns), a route lit per row
    pos = [14, 20.67, 27.33, 34]
    lines = p.mask()
    for v in pos:
        lines = ImageChops.lighter(lines, p.line([(9, v), (39, v)], 1.2, round_caps=False))
        lines = ImageChops.lighter(lines, p.line([(v, 9), (v, 39)], 1.2, round_caps=False))
    p.paint(lines, DIM, 0.5)
    # input and output stubs
    for v in pos:
        p.paint(p.rrect(7, v - 1.2, 9.5, v + 1.2), LINE)
        p.paint(p.rrect(v - 1.2, 38.5, v + 1.2, 41), LINE)
    routes = [(0, 2), (1, 0), (2, 3), (3, 1)]
    dots = p.mask()
    lit = p.mask()
    for r, c in routes:
        x, y = pos[c], pos[r]
        dots = ImageChops.lighter(dots, p.ellipse(x - 2.4, y - 2.4, x + 2.4, y + 2.4))
        # the signal runs in along its row and out down its column
        lit = ImageChops.lighter(lit, p.line([(9, y), (x, y), (x, 39)], 1.2, round_caps=False))
    p.paint(lit, BRIGHT, 0.95)
    p.glow(dots, BRIGHT, 2.0, 0.9)
    p.paint(dots, (170, 242, 255))
    return p.final()


# ---------------------------------------------------------------------------
# Device list page: table buttons, enter button, panel and preview stand
# ---------------------------------------------------------------------------
def glyph_refresh(p, cx, cy):
    """Circular arrow of the refresh button, about 18 px across."""
    r = 7.2
    m = p.arc(cx, cy, r, 35, 305, 2.2)
    a = math.radians(305)
    ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
    # arrow head at the open end, pointing along the turn (clockwise)
    tx, ty = -math.sin(a), math.cos(a)      # tangent, clockwise
    nx, ny = math.cos(a), math.sin(a)       # outward normal
    head = [(ex + tx * 4.6, ey + ty * 4.6), (ex + nx * 3.8 - tx * 0.8, ey + ny * 3.8 - ty * 0.8),
            (ex - nx * 3.8 - tx * 0.8, ey - ny * 3.8 - ty * 0.8)]
    return ImageChops.lighter(m, p.poly(head))


def glyph_pencil(p, cx, cy):
    """Pencil at 45 degrees writing on a short line."""
    ux, uy = math.sqrt(0.5), -math.sqrt(0.5)   # along the pencil, towards its end
    nx, ny = math.sqrt(0.5), math.sqrt(0.5)    # across it
    tipx, tipy = cx - 6.8, cy + 6.2
    hw = 2.3

    def at(t, s):
        return (tipx + ux * t + nx * s, tipy + uy * t + ny * s)

    tip = p.poly([at(0, 0), at(4.6, -hw), at(4.6, hw)])
    body = p.poly([at(5.6, -hw), at(13.4, -hw), at(13.4, hw), at(5.6, hw)])
    end = p.poly([at(14.6, -hw), at(16.6, -hw), at(16.6, hw), at(14.6, hw)])
    m = ImageChops.lighter(ImageChops.lighter(tip, body), end)
    return ImageChops.lighter(m, p.line([(cx - 1.5, cy + 7.2), (cx + 7.2, cy + 7.2)], 1.4))


for _n, _a, _g in (("refresh.png", "refresh_pressed.png", glyph_refresh),
                   ("pencil.png", "pencil_press.png", glyph_pencil)):
    register(_n, lambda g=_g: draw_control_button(30, 30, g, False))
    register(_a, lambda g=_g: draw_control_button(30, 30, g, True))


def icon_enter(p, x, y, s, lw):
    """Arrow running into an open bracket, in an s x s box at (x, y)."""
    m = p.line([(x + s * 0.5, y + s * 0.08), (x + s * 0.92, y + s * 0.08), (x + s * 0.92, y + s * 0.92),
                (x + s * 0.5, y + s * 0.92)], lw)
    m = ImageChops.lighter(m, p.line([(x + s * 0.06, y + s * 0.5), (x + s * 0.62, y + s * 0.5)], lw))
    return ImageChops.lighter(m, p.line([(x + s * 0.42, y + s * 0.28), (x + s * 0.66, y + s * 0.5),
                                         (x + s * 0.42, y + s * 0.72)], lw))


def draw_enter_button(pressed):
    # the button shows this image also when idle, so the idle face already
    # invites a click; pressing fills it with light
    w, h = 200, 60
    p = Pic(w, h)
    c = 14
    outer = p.poly(chamfer_poly(0, 0, w, h, c))
    inner = p.poly(chamfer_poly(1.5, 1.5, w - 1.5, h - 1.5, c - 0.6))
    border = p.ring(outer, inner)
    top_half = p.poly(chamfer_poly(1.5, 1.5, w - 1.5, h / 2.0, c - 0.6))
    if not pressed:
        p.paint(inner, p.grad([(0, (16, 52, 116)), (0.5, (8, 26, 80)), (1, (5, 14, 54))]))
        p.paint(top_half, WHITE, 0.05)
        p.glow(ImageChops.multiply(inner, border.filter(ImageFilter.GaussianBlur(p.s(4)))), BRIGHT, 2, 0.0)
        p.paint(ImageChops.multiply(inner, border.filter(ImageFilter.GaussianBlur(p.s(3)))), BRIGHT, 0.45)
        p.paint(border, LINE)
    else:
        p.paint(inner, p.grad([(0, (30, 190, 240)), (0.5, (6, 124, 190)), (1, (3, 72, 140))]))
        p.paint(top_half, WHITE, 0.14)
        p.paint(p.rrect(c, 1.5, w - 1.5, 3), (0, 20, 60), 0.6)
        p.glow(border, (160, 240, 255), 2.0, 0.8)
        p.paint(border, (180, 244, 255))
    # small ticks in the cut corners
    for k in range(3):
        t = p.line([(w - 6 - k * 4, h - 2.5), (w - 2.5, h - 6 - k * 4)], 1, round_caps=False)
        p.paint(t, WHITE if pressed else BRIGHT, 0.7 - k * 0.2)
    text, font_px, s, gap = "进入矩阵", 20, 22, 10
    tw = cjk_font(font_px).getlength(text)
    x0 = round((w - (s + gap + tw)) / 2.0)
    cy = h / 2.0 + (0.5 if pressed else 0)
    m = icon_enter(p, x0, cy - s / 2.0, s, 2.4)
    if pressed:
        p.paint(m, WHITE)
    else:
        p.glow(m, BRIGHT, 2.0, 0.7)
        p.paint(m, BRIGHT)
    im = p.final()
    tcx = x0 + s + gap + tw / 2.0
    if pressed:
        return caption(im, text, tcx, cy, font_px, WHITE, shadow=(0, 30, 70, 200))
    return caption(im, text, tcx, cy, font_px, (110, 228, 255), glow=rgba(BRIGHT, 110))


register("enter_hover.png", lambda: draw_enter_button(False))
register("enter_press.png", lambda: draw_enter_button(True))


def corner_brackets(p, x0, y0, x1, y1, length, width):
    m = p.mask()
    for (x, y, dx, dy) in ((x0, y0, 1, 1), (x1, y0, -1, 1), (x0, y1, 1, -1), (x1, y1, -1, -1)):
        m = ImageChops.lighter(m, p.line([(x + dx * length, y), (x, y), (x, y + dy * length)],
                                         width, round_caps=False))
    return m


@image("devlist_bk.png")
def draw_devlist_bk():
    # stretched over the left half of the device list page: the device
    # table fills the upper part, the enter button sits in the bay below
    w, h = 450, 456
    p = Pic(w, h, ss=2)
    c = 14
    outer = p.poly(chamfer_poly(3, 3, w - 3, h - 3, c))
    inner = p.poly(chamfer_poly(4, 4, w - 4, h - 4, c - 0.4))
    p.paint(outer, p.grad([(0, (8, 16, 62, 235)), (0.5, (5, 10, 48, 235)), (1, (4, 9, 42, 235))]))
    p.paint(p.ring(outer, inner), DIM, 0.8)
    # header band of the title
    band = ImageChops.multiply(inner, p.rrect(0, 0, w, 34))
    p.paint(band, p.grad([(0, (14, 44, 104)), (1, (8, 22, 72))]))
    fade = gradient(p.size, [(0, (0, 0, 0, 30)), (0.25, (0, 0, 0, 255)), (0.75, (0, 0, 0, 255)),
                             (1, (0, 0, 0, 30))], vertical=False).getchannel("A")
    rule = p.rrect(c, 33, w - c, 34.5)
    p.glow(ImageChops.multiply(rule, fade), BRIGHT, 3, 0.5)
    p.paint(ImageChops.multiply(rule, fade), LINE)
    # bay of the enter button
    yb = h * 10.0 / 11.0 - 14
    p.paint(ImageChops.multiply(inner, p.rrect(0, yb, w, h)), p.grad([(0, (6, 14, 52, 0)), (1, (10, 30, 84, 255))]))
    p.paint(ImageChops.multiply(p.rrect(c, yb, w - c, yb + 1), fade), DIM, 0.8)
    for sgn in (-1, 1):
        for k in range(4):
            x = w / 2.0 + sgn * (118 + k * 12)
            ch = [(x, yb + 20), (x + sgn * 6, yb + 20), (x + sgn * 12, yb + 30), (x + sgn * 6, yb + 30)]
            p.paint(p.poly(ch), LINE, 0.5 - k * 0.1)
    br = corner_brackets(p, 3.75, 3.75, w - 3.75, h - 3.75, 30, 1.5)
    p.glow(br, BRIGHT, 3, 0.6)
    p.paint(br, BRIGHT)
    return p.final()


@image("preview.png")
def draw_preview_stand():
    # a lit stand under the picture of the selected model
    w, h = 450, 100
    p = Pic(w, h, ss=2)
    cx, cy = w / 2.0, 52
    rx, ry = 190, 30
    # light rising from the stand
    beam = p.poly([(cx - rx * 0.78, cy), (cx + rx * 0.78, cy), (cx + rx * 0.62, 0), (cx - rx * 0.62, 0)])
    p.paint(beam, p.grad([(0, (1, 207, 255, 0)), (0.85, (1, 207, 255, 40)), (1, (1, 207, 255, 70))]))
    # side wall of the disc
    wall = ImageChops.lighter(p.ellipse(cx - rx, cy + 10 - ry, cx + rx, cy + 10 + ry), p.rrect(cx - rx, cy, cx + rx, cy + 10))
    p.paint(wall, p.grad([(0, (12, 40, 100)), (1, (4, 14, 52))], vertical=False).rotate(0))
    p.paint(p.ring(p.ellipse(cx - rx, cy + 10 - ry, cx + rx, cy + 10 + ry),
                   p.ellipse(cx - rx + 1.2, cy + 10 - ry + 1.2, cx + rx - 1.2, cy + 10 + ry - 1.2)), DIM, 0.9)
    # top face
    top = p.ellipse(cx - rx, cy - ry, cx + rx, cy + ry)
    p.paint(top, p.grad([(0, (10, 32, 86)), (1, (6, 18, 64))]))
    rim = p.ring(top, p.ellipse(cx - rx + 2, cy - ry + 2, cx + rx - 2, cy + ry - 2))
    p.glow(rim, BRIGHT, 4, 0.8)
    p.paint(rim, BRIGHT)
    # rings and ticks on the top face
    for f, a in ((0.78, 0.55), (0.56, 0.8), (0.34, 0.5)):
        ring = p.ring(p.ellipse(cx - rx * f, cy - ry * f, cx + rx * f, cy + ry * f),
                      p.ellipse(cx - rx * f + 1.2, cy - ry * f + 1.0, cx + rx * f - 1.2, cy + ry * f - 1.0))
        p.paint(ring, LINE, a)
    ticks = p.mask()
    for k in range(48):
        a = 2 * math.pi * k / 48
        x0, y0 = cx + math.cos(a) * rx * 0.84, cy + math.sin(a) * ry * 0.84
        x1, y1 = cx + math.cos(a) * rx * 0.92, cy + math.sin(a) * ry * 0.92
        ticks = ImageChops.lighter(ticks, p.line([(x0, y0), (x1, y1)], 1.0, round_caps=False))
    p.paint(ticks, LINE, 0.6)
    core = p.ellipse(cx - rx * 0.2, cy - ry * 0.2, cx + rx * 0.2, cy + ry * 0.2)
    p.glow(core, BRIGHT, 8, 0.9)
    p.paint(core, (120, 230, 255), 0.5)
    # reflection below
    p.glow(p.ellipse(cx - rx * 0.9, cy + 36, cx + rx * 0.9, cy + 44), BRIGHT, 6, 0.25)
    return p.final()

# ---------------------------------------------------------------------------
# Chassis pictures of the device list page: each model as a rack-mount
# matrix seen slightly from above and from the right, its board cards in
# the arrangement of the switching view (horizontal cards for the 144-, 20-
# and 8-port models, vertical cards for the 72- and 36-port models).
# ---------------------------------------------------------------------------
CH_FRONT = [(0, (34, 54, 104)), (0.08, (24, 40, 88)), (1, (10, 18, 54))]
CH_TOP = [(0, (18, 32, 74)), (1, (40, 66, 122))]
CH_SIDE = [(0, (16, 28, 70)), (1, (8, 14, 44))]
CH_EDGE = (96, 150, 210)
SLOT_FILL = [(0, (22, 34, 76)), (1, (12, 20, 56))]
SLOT_EDGE = (70, 104, 156)
PORT_RIM = (120, 182, 222)
PORT_HOLE = (4, 8, 30)
LED_GREEN = (65, 255, 65)


class Chassis:
    """Front face (x0, y0)-(x1, y1) with rack ears of width `ear`, body depth
    (dx, dy) drawn up and to the right."""

    def __init__(self, w, h, x0, y0, x1, y1, ear, dx, dy):
        self.p = Pic(w, h)
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.ear, self.dx, self.dy = ear, dx, dy
        self.bx0, self.bx1 = x0 + ear, x1 - ear

    def body(self):
        p, x0, y0, x1, y1, dx, dy = self.p, self.x0, self.y0, self.x1, self.y1, self.dx, self.dy
        bx0, bx1 = self.bx0, self.bx1
        # shadow on the floor
        sh = p.poly([(x0 + 6, y1 - 2), (x1 + dx * 0.6, y1 - dy * 0.6 - 2), (x1 + dx * 0.6 + 10, y1 + 4), (x0 + 2, y1 + 6)])
        p.paint(sh.filter(ImageFilter.GaussianBlur(p.s(4))), (0, 0, 0), 0.55)
        top = p.poly([(bx0, y0), (bx1, y0), (bx1 + dx, y0 - dy), (bx0 + dx, y0 - dy)])
        p.paint(top, p.grad(CH_TOP))
        # vents on the top face
        vents = p.mask()
        n = max(4, int((bx1 - bx0) / 14))
        for k in range(n):
            t = (k + 0.5) / n
            xa = bx0 + (bx1 - bx0) * (0.15 + 0.7 * t)
            vents = ImageChops.lighter(vents, p.line([(xa + dx * 0.25, y0 - dy * 0.25), (xa + dx * 0.75, y0 - dy * 0.75)],
                                                     1.0, round_caps=False))
        p.paint(vents, (6, 12, 40), 0.8)
        side = p.poly([(bx1, y0), (bx1 + dx, y0 - dy), (bx1 + dx, y1 - dy), (bx1, y1)])
        p.paint(side, p.grad(CH_SIDE, vertical=False))
        edges = p.line([(bx0, y0), (bx0 + dx, y0 - dy), (bx1 + dx, y0 - dy), (bx1 + dx, y1 - dy)], 1.0, round_caps=False)
        edges = ImageChops.lighter(edges, p.line([(bx1, y0), (bx1 + dx, y0 - dy)], 1.0, round_caps=False))
        p.paint(edges, CH_EDGE, 0.7)
        front = p.rrect(bx0, y0, bx1, y1, 1.5)
        p.paint(front, p.grad(CH_FRONT))
        p.paint(p.rrect(bx0, y0, bx1, y0 + 1.2), (150, 210, 250), 0.8)
        p.paint(p.ring(front, p.rrect(bx0 + 1, y0 + 1, bx1 - 1, y1 - 1, 1)), CH_EDGE, 0.6)
        for ex0, ex1, handle_x in ((x0, bx0, None), (bx1, x1, None)):
            ear = p.rrect(ex0, y0 - 0.5, ex1, y1 + 0.5, 1.5)
            p.paint(ear, p.grad([(0, (46, 70, 124)), (1, (20, 32, 74))]))
            p.paint(p.ring(ear, p.rrect(ex0 + 1, y0 + 0.5, ex1 - 1, y1 - 0.5, 1)), CH_EDGE, 0.8)
            # mounting slots
            ew = ex1 - ex0
            hs = y1 - y0
            count = 2 if hs < 130 else 4
            for k in range(count):
                yc = y0 + hs * (0.12 + 0.76 * k / (count - 1))
                p.paint(p.rrect(ex0 + ew * 0.28, yc - ew * 0.16, ex1 - ew * 0.28, yc + ew * 0.16, ew * 0.16), PORT_HOLE)
            # handle
            hx = (ex0 + ex1) / 2.0
            hy0, hy1 = y0 + hs * 0.3, y1 - hs * 0.3
            hnd = p.line([(hx, hy0), (hx, hy1)], max(1.6, ew * 0.28))
            p.paint(ImageChops.offset(hnd, int(p.s(0.6)), int(p.s(0.8))), (0, 0, 0), 0.5)
            p.paint(hnd, p.grad([(0, (150, 190, 230)), (1, (70, 100, 150))], vertical=False))

    def panel(self, x0, y0, x1, y1, r=1.2):
        p = self.p
        m = p.rrect(x0, y0, x1, y1, r)
        p.paint(m, p.grad(SLOT_FILL))
        p.paint(p.ring(m, p.rrect(x0 + 0.8, y0 + 0.8, x1 - 0.8, y1 - 0.8, max(0, r - 0.8))), SLOT_EDGE, 0.9)

    def led(self, cx, cy, r, colour=LED_GREEN):
        p = self.p
        m = p.ellipse(cx - r, cy - r, cx + r, cy + r)
        p.glow(m, colour, r * 1.6, 0.9)
        p.paint(m, mix(colour, WHITE, 0.35))

    def screw(self, cx, cy, r):
        p = self.p
        p.paint(p.ellipse(cx - r, cy - r, cx + r, cy + r), (120, 150, 190))
        p.paint(p.line([(cx - r * 0.6, cy), (cx + r * 0.6, cy)], max(0.5, r * 0.35), round_caps=False), (30, 44, 80))

    def port(self, x0, y0, x1, y1, kind, lit):
        """A small port of a card; `kind` picks the outline."""
        p = self.p
        w, h = x1 - x0, y1 - y0
        rim = BRIGHT if lit else PORT_RIM
        if kind == "round":
            r = min(w, h) / 2.0
            cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
            o = p.ellipse(cx - r, cy - r, cx + r, cy + r)
            p.paint(o, rim)
            p.paint(p.ellipse(cx - r * 0.62, cy - r * 0.62, cx + r * 0.62, cy + r * 0.62), PORT_HOLE)
            p.paint(p.ellipse(cx - r * 0.22, cy - r * 0.22, cx + r * 0.22, cy + r * 0.22), rim)
        else:
            if kind == "hdmi" and w > h:
                c = h * 0.35
                shape = [(x0, y0), (x1, y0), (x1, y1 - c), (x1 - c, y1), (x0 + c, y1), (x0, y1 - c)]
            elif kind == "hdmi":
                c = w * 0.35
                shape = [(x0, y0), (x1 - c, y0), (x1, y0 + c), (x1, y1 - c), (x1 - c, y1), (x0, y1)]
            else:
                shape = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
            o = p.poly(shape)
            p.paint(o, rim)
            t = 0.7 if min(w, h) < 6 else 1.0
            cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
            sx, sy = (w / 2.0 - t) / (w / 2.0), (h / 2.0 - t) / (h / 2.0)
            inner = [(cx + (x - cx) * sx, cy + (y - cy) * sy) for x, y in shape]
            p.paint(p.poly(inner), PORT_HOLE)
        if lit:
            p.glow(o, BRIGHT, 1.2, 0.5)

    def card_h(self, x0, y0, x1, y1, kinds, lit=(), ports_w=None):
        """Horizontal board card with four ports from left to right."""
        self.panel(x0, y0, x1, y1)
        h = y1 - y0
        sr = max(0.7, min(h * 0.14, 1.6))
        self.screw(x0 + sr + 1.6, (y0 + y1) / 2.0, sr)
        self.screw(x1 - sr - 1.6, (y0 + y1) / 2.0, sr)
        lx = x0 + sr * 2 + 3.5
        self.led(lx + 1, y0 + h * 0.32, max(0.6, h * 0.08))
        inner0, inner1 = lx + 3, x1 - sr * 2 - 3
        n = len(kinds)
        pitch = (inner1 - inner0) / n
        pw = ports_w or pitch * 0.66
        ph = min(h * 0.52, pw * 0.42 if pw > 8 else h * 0.45)
        for k, kind in enumerate(kinds):
            cx = inner0 + pitch * (k + 0.5)
            cy = (y0 + y1) / 2.0
            pw_k, ph_k = pw, ph
            if kind == "round":
                pw_k = ph_k = min(ph * 1.5, pitch * 0.7)
            self.port(cx - pw_k / 2, cy - ph_k / 2, cx + pw_k / 2, cy + ph_k / 2, kind, k in lit)

    def card_v(self, x0, y0, x1, y1, kinds, lit=()):
        """Vertical board card with four ports from top to bottom."""
        self.panel(x0, y0, x1, y1)
        w = x1 - x0
        sr = max(0.7, min(w * 0.16, 1.6))
        self.screw((x0 + x1) / 2.0, y0 + sr + 1.6, sr)
        self.screw((x0 + x1) / 2.0, y1 - sr - 1.6, sr)
        ly = y0 + sr * 2 + 3.5
        self.led(x0 + w * 0.5, ly + 1, max(0.6, w * 0.1))
        inner0, inner1 = ly + 3.5, y1 - sr * 2 - 3
        n = len(kinds)
        pitch = (inner1 - inner0) / n
        ph = pitch * 0.62
        pw = min(w * 0.5, ph * 0.45)
        for k, kind in enumerate(kinds):
            cy = inner0 + pitch * (k + 0.5)
            cx = (x0 + x1) / 2.0
            pw_k, ph_k = pw, ph
            if kind == "round":
                pw_k = ph_k = min(w * 0.62, pitch * 0.7)
            self.port(cx - pw_k / 2, cy - ph_k / 2, cx + pw_k / 2, cy + ph_k / 2, kind, k in lit)

    def control_strip(self, x0, y0, x1, model, size):
        """The strip across the top of the tall chassis: display, brand, three LEDs and a grille."""
        self.lcd(x0 + 2, y0 + 3, x0 + 52, y0 + 19, [(model, 6.5), (size, 5.5)])
        self.text("Korvane", 8, x0 + 88, y0 + 8)
        for k in range(3):
            self.led(x0 + 76 + k * 7, y0 + 16, 1.2, LED_GREEN if k < 2 else (255, 190, 40))
        self.p.paint(self.p.rrect(x0 + 112, y0 + 4, x1 - 2, y0 + 18, 1), (6, 12, 40))
        for k in range(5):
            self.p.paint(self.p.rrect(x0 + 114 + k * 5.6, y0 + 6, x0 + 117.5 + k * 5.6, y0 + 16, 0.8), (60, 90, 140))

    def lcd(self, x0, y0, x1, y1, lines):
        p = self.p
        m = p.rrect(x0, y0, x1, y1, 1)
        p.paint(p.rrect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, 1.5), (60, 90, 140))
        p.paint(m, p.grad([(0, (10, 80, 120)), (1, (4, 40, 80))]))
        p.glow(m, BRIGHT, 2, 0.35)
        n = len(lines)
        lh = (y1 - y0) / n
        for k, (text, size) in enumerate(lines):
            p.paint(p.text_mask(text, latin_font, size, (x0 + x1) / 2.0, y0 + lh * (k + 0.5)), (170, 245, 255))

    def fan(self, cx, cy, r):
        p = self.p
        p.paint(p.ellipse(cx - r, cy - r, cx + r, cy + r), (6, 12, 40))
        grille = p.mask()
        for f in (1.0, 0.72, 0.46):
            rr = r * f
            grille = ImageChops.lighter(grille, p.ring(p.ellipse(cx - rr, cy - rr, cx + rr, cy + rr),
                                                       p.ellipse(cx - rr + 0.9, cy - rr + 0.9, cx + rr - 0.9, cy + rr - 0.9)))
        grille = ImageChops.lighter(grille, p.line([(cx - r, cy), (cx + r, cy)], 0.8, round_caps=False))
        grille = ImageChops.lighter(grille, p.line([(cx, cy - r), (cx, cy + r)], 0.8, round_caps=False))
        p.paint(grille, (110, 150, 200), 0.9)
        p.paint(p.ellipse(cx - r * 0.18, cy - r * 0.18, cx + r * 0.18, cy + r * 0.18), (110, 150, 200))
        for k in range(4):
            a = math.radians(45 + 90 * k)
            d = r * 1.08
            self.screw(cx + math.cos(a) * d, cy + math.sin(a) * d, max(0.6, r * 0.07))

    def text(self, text, size, cx, cy, colour=(150, 200, 240), font_fn=None):
        self.p.paint(self.p.text_mask(text, font_fn or latin_font, size, cx, cy), colour)

    def final(self):
        return self.p.final()


PORT_MIX = ["rect", "hdmi", "rect", "round", "hdmi", "rect", "rect", "hdmi", "round"]


def chassis_kinds(k):
    kind = PORT_MIX[k % len(PORT_MIX)]
    return [kind] * 4


@image("ZMX_1440.png")
def draw_zmx1440():
    # 144 x 144: 36 input and 36 output cards in four columns of eighteen
    c = Chassis(200, 300, 5, 24, 176, 286, 9, 18, 15)
    c.body()
    x0, x1, y0, y1 = c.bx0 + 4, c.bx1 - 4, c.y0 + 4, c.y1 - 4
    c.control_strip(x0, y0, x1, "VAR14400", "144 x 144")
    top = y0 + 24
    fans_h = 34
    bottom = y1 - fans_h - 4
    colw = (x1 - x0 - 6) / 4.0
    rows = 18
    rh = (bottom - top - 10) / rows
    for col in range(4):
        cx0 = x0 + col * colw + (6 if col >= 2 else 0)
        for r in range(rows):
            yy = top + 10 + r * rh
            c.card_h(cx0 + 0.5, yy + 0.4, cx0 + colw - 0.5, yy + rh - 0.4, chassis_kinds(r + col), lit=(0, 2) if (r + col) % 3 == 0 else (1,))
    c.text("INPUTS", 6, x0 + colw, top + 4, (1, 207, 255))
    c.text("OUTPUTS", 6, x0 + 6 + colw * 3, top + 4, (1, 207, 255))
    mid = x0 + colw * 2 + 3
    c.p.paint(c.p.rrect(mid - 0.5, top, mid + 0.5, bottom), LINE, 0.7)
    # fan tray
    c.panel(x0, bottom + 3, x1, y1)
    for k in range(3):
        c.fan(x0 + (x1 - x0) * (k + 0.5) / 3.0, (bottom + 3 + y1) / 2.0, 12.5)
    return c.final()


@image("ZMX_7200.png")
def draw_zmx7200():
    # 72 x 72: 18 input cards above 18 output cards, all vertical
    c = Chassis(200, 300, 5, 24, 176, 286, 9, 18, 15)
    c.body()
    x0, x1, y0, y1 = c.bx0 + 4, c.bx1 - 4, c.y0 + 4, c.y1 - 4
    c.control_strip(x0, y0, x1, "ZMX7200", "72 x 72")
    top = y0 + 24
    fans_h = 30
    bottom = y1 - fans_h - 4
    half = (bottom - top) / 2.0
    n = 18
    cw = (x1 - x0) / float(n)
    for row in range(2):
        ry0 = top + row * half + 9
        ry1 = top + (row + 1) * half - 1
        c.text("INPUTS" if row == 0 else "OUTPUTS", 6, (x0 + x1) / 2.0, ry0 - 4.5, (1, 207, 255))
        for k in range(n):
            xx = x0 + k * cw
            c.card_v(xx + 0.4, ry0, xx + cw - 0.4, ry1, chassis_kinds(k + row), lit=(1,) if (k + row) % 3 else (0, 3))
    c.p.paint(c.p.rrect(x0, top + half + 0.5, x1, top + half + 1.5), LINE, 0.6)
    c.panel(x0, bottom + 3, x1, y1)
    for k in range(3):
        c.fan(x0 + (x1 - x0) * (k + 0.5) / 3.0, (bottom + 3 + y1) / 2.0, 11)
    return c.final()


@image("ZMX_3600.png")
def draw_zmx3600():
    # 36 x 36: a row of 9 input and 9 output vertical cards
    c = Chassis(450, 150, 6, 28, 424, 140, 13, 20, 16)
    c.body()
    x0, x1, y0, y1 = c.bx0 + 5, c.bx1 - 5, c.y0 + 5, c.y1 - 5
    # control section on the left
    c.panel(x0, y0, x0 + 58, y1)
    c.lcd(x0 + 5, y0 + 6, x0 + 53, y0 + 26, [("ZMX3600", 7), ("36 x 36", 6)])
    c.text("Korvane", 8.5, x0 + 29, y0 + 38)
    for k in range(4):
        c.p.paint(c.p.rrect(x0 + 7 + k * 12, y0 + 50, x0 + 15 + k * 12, y0 + 56, 1), (60, 90, 140))
    for k in range(3):
        c.led(x0 + 14 + k * 14, y1 - 16, 1.4, LED_GREEN if k < 2 else (255, 190, 40))
    c.p.paint(c.p.rrect(x0 + 6, y1 - 8, x0 + 52, y1 - 6), (60, 90, 140), 0.8)
    # cards
    cards_x0 = x0 + 64
    ps_w = 40
    cards_x1 = x1 - ps_w - 6
    n = 18
    gap = 4
    cw = (cards_x1 - cards_x0 - gap) / float(n)
    for k in range(n):
        xx = cards_x0 + k * cw + (gap if k >= 9 else 0)
        c.card_v(xx + 0.5, y0 + 9, xx + cw - 0.5, y1, chassis_kinds(k), lit=(1, 2) if k % 2 else (0,))
    c.text("INPUTS", 6.5, cards_x0 + cw * 4.5, y0 + 4, (1, 207, 255))
    c.text("OUTPUTS", 6.5, cards_x0 + gap + cw * 13.5, y0 + 4, (1, 207, 255))
    mid = cards_x0 + cw * 9 + gap / 2.0
    c.p.paint(c.p.rrect(mid - 0.5, y0 + 9, mid + 0.5, y1), LINE, 0.7)
    # two power supplies on the right
    for k in range(2):
        px0 = x1 - ps_w + k * (ps_w / 2.0)
        c.panel(px0 + 0.5, y0, px0 + ps_w / 2.0 - 0.5, y1)
        pc = px0 + ps_w / 4.0
        for j in range(6):
            c.p.paint(c.p.rrect(pc - 5, y0 + 8 + j * 5, pc + 5, y0 + 9.5 + j * 5), (6, 12, 40))
        c.led(pc, y1 - 24, 1.4)
        hnd = c.p.line([(pc, y1 - 16), (pc, y1 - 5)], 2.2)
        c.p.paint(hnd, (130, 170, 215))
    return c.final()


def chassis_card_row(c, x0, y0, x1, y1, kinds, lit):
    """Horizontal card with real connector pictures (for the small models)."""
    c.panel(x0, y0, x1, y1)
    h = y1 - y0
    sr = 1.6
    c.screw(x0 + 4, (y0 + y1) / 2.0, sr)
    c.screw(x1 - 4, (y0 + y1) / 2.0, sr)
    c.led(x0 + 10, y0 + h * 0.3, 1.2)
    inner0, inner1 = x0 + 14, x1 - 8
    pitch = (inner1 - inner0) / float(len(kinds))
    for k, kind in enumerate(kinds):
        cx = inner0 + pitch * (k + 0.5)
        pw = min(pitch - 3, h * 2.6)
        ph = min(h - 5, pw * 0.45)
        PORTS[kind](c.p, cx - pw / 2, (y0 + y1) / 2.0 - ph / 2, cx + pw / 2, (y0 + y1) / 2.0 + ph / 2,
                    LIT if k in lit else DARK, plate=False)


@image("ZMX_2000.png")
def draw_zmx2000():
    # 20 x 20: two columns of five horizontal cards
    c = Chassis(400, 200, 6, 34, 372, 190, 13, 20, 18)
    c.body()
    x0, x1, y0, y1 = c.bx0 + 5, c.bx1 - 5, c.y0 + 5, c.y1 - 5
    c.lcd(x0 + 4, y0 + 3, x0 + 70, y0 + 19, [("ZMX2000  20 x 20", 7)])
    c.text("Korvane", 10, (x0 + x1) / 2.0, y0 + 11)
    for k in range(4):
        c.led(x1 - 40 + k * 9, y0 + 11, 1.5, LED_GREEN if k < 3 else (255, 190, 40))
    top = y0 + 26
    colw = (x1 - x0 - 8) / 2.0
    rows = 5
    rh = (y1 - top - 10) / float(rows)
    kinds = ["dvi", "hdmi", "vga", "sdi", "hdmi"]
    for col in range(2):
        cx0 = x0 + col * (colw + 8)
        c.text("INPUTS" if col == 0 else "OUTPUTS", 7, cx0 + colw / 2.0, top + 3.5, (1, 207, 255))
        for r in range(rows):
            yy = top + 10 + r * rh
            chassis_card_row(c, cx0, yy + 0.8, cx0 + colw, yy + rh - 0.8, [kinds[(r + col) % 5]] * 4,
                             lit=(0, 1) if (r + col) % 2 == 0 else (2,))
    mid = x0 + colw + 4
    c.p.paint(c.p.rrect(mid - 0.5, top, mid + 0.5, y1), LINE, 0.7)
    return c.final()


@image("ZMX_800.png")
def draw_zmx800():
    # 8 x 8: a low box, control panel on the left, two input cards above two
    # output cards
    c = Chassis(450, 200, 8, 70, 412, 176, 15, 30, 34)
    c.body()
    x0, x1, y0, y1 = c.bx0 + 5, c.bx1 - 5, c.y0 + 5, c.y1 - 5
    c.panel(x0, y0, x0 + 84, y1)
    c.lcd(x0 + 6, y0 + 7, x0 + 78, y0 + 33, [("ZMX800", 8), ("8 x 8", 6.5)])
    c.text("Korvane", 10, x0 + 42, y0 + 48)
    for k in range(4):
        c.p.paint(c.p.rrect(x0 + 9 + k * 17, y0 + 60, x0 + 20 + k * 17, y0 + 67, 1.2), (60, 90, 140))
    for k in range(3):
        c.led(x0 + 18 + k * 16, y1 - 14, 1.6, LED_GREEN if k < 2 else (255, 190, 40))
    cx0 = x0 + 92
    colw = (x1 - cx0 - 6) / 2.0
    rowh = (y1 - y0) / 2.0
    kinds = [["hdmi"] * 4, ["dvi"] * 4, ["hdmi"] * 4, ["vga"] * 4]
    for r in range(2):
        yy = y0 + r * rowh
        c.text("INPUTS" if r == 0 else "OUTPUTS", 6.5, cx0 + colw + 3, yy + 4.5, (1, 207, 255))
        for col in range(2):
            xx = cx0 + col * (colw + 6)
            chassis_card_row(c, xx, yy + 9, xx + colw, yy + rowh - 1, kinds[r * 2 + col],
                             lit=(0, 2) if col == 0 else (1,))
    return c.final()

# ---------------------------------------------------------------------------
# Matrix page: page frame, top strip and the two page buttons
# ---------------------------------------------------------------------------
@image("1234.png")
def draw_matrix_top():
    # the strip above the pages; the two page buttons sit at its right end
    w, h = 1250, 34
    p = Pic(w, h, ss=2)
    p.paint(p.rrect(0, 0, w, h), p.grad([(0, (6, 12, 50, 220)), (1, (10, 26, 80, 235))]))
    fade = gradient(p.size, [(0, (0, 0, 0, 20)), (0.45, (0, 0, 0, 200)), (1, (0, 0, 0, 255))],
                    vertical=False).getchannel("A")
    rail = p.rrect(0, h - 2, w, h - 0.8)
    p.glow(ImageChops.multiply(rail, fade), BRIGHT, 3, 0.6)
    p.paint(ImageChops.multiply(rail, fade), LINE)
    p.paint(ImageChops.multiply(p.rrect(0, 0, w, 1), fade), DIM, 0.6)
    # raised ledge under the buttons with a slanted start
    x0 = w - 300
    ledge = p.poly([(x0, h - 2), (x0 + 14, 4), (w, 4), (w, h - 2)])
    p.paint(ledge, p.grad([(0, (12, 40, 100)), (1, (8, 26, 80))]))
    p.paint(p.line([(x0, h - 2), (x0 + 14, 4), (w, 4)], 1.2, round_caps=False), LINE, 0.9)
    for k in range(5):
        x = x0 - 24 - k * 14
        p.paint(p.poly([(x, h - 8), (x + 6, h - 8), (x + 12, 8), (x + 6, 8)]), LINE, 0.5 - k * 0.09)
    # fine ticks along the left part
    ticks = p.mask()
    for x in range(20, x0 - 110, 16):
        ticks = ImageChops.lighter(ticks, p.rrect(x, h - 6, x + 1, h - 3))
    p.paint(ImageChops.multiply(ticks, fade), DIM, 0.6)
    return p.final()


@image("infolab.png")
def draw_status_title_strip():
    # the thin strip above the status values: a lit rail that fades out at both ends
    w, h = 300, 14
    p = Pic(w, h)
    fade = gradient(p.size, [(0, (0, 0, 0, 0)), (0.2, (0, 0, 0, 255)), (0.8, (0, 0, 0, 255)), (1, (0, 0, 0, 0))],
                    vertical=False).getchannel("A")
    rail = p.rrect(0, h / 2 - 1, w, h / 2 + 1)
    p.glow(ImageChops.multiply(rail, fade), BRIGHT, 3, 0.7)
    p.paint(ImageChops.multiply(rail, fade), LINE)
    # a short bright block at the centre, like a tab on the rail
    p.paint(p.poly([(w / 2 - 40, h / 2 - 3), (w / 2 + 40, h / 2 - 3), (w / 2 + 34, h / 2 + 3), (w / 2 - 34, h / 2 + 3)]),
            BRIGHT, 0.9)
    return p.final()


@image("warnlab.png")
def draw_status_bottom_strip():
    # the strip under the status values: a dimmer rail with hatching at both ends
    w, h = 300, 14
    p = Pic(w, h)
    fade = gradient(p.size, [(0, (0, 0, 0, 0)), (0.15, (0, 0, 0, 255)), (0.85, (0, 0, 0, 255)), (1, (0, 0, 0, 0))],
                    vertical=False).getchannel("A")
    rail = p.rrect(0, h / 2 - 0.6, w, h / 2 + 0.6)
    p.paint(ImageChops.multiply(rail, fade), DIM, 0.9)
    for k in range(4):
        for x in (18 + k * 8, w - 18 - k * 8 - 5):
            p.paint(p.poly([(x, h - 3), (x + 4, h - 3), (x + 8, 3), (x + 4, 3)]), LINE, 0.7 - k * 0.12)
    return p.final()


@image("1235.png")
def draw_matrix_main():
    # behind both pages of the matrix page (1250 x 565)
    w, h = 1250, 565
    p = Pic(w, h, ss=2)
    p.paint(p.rrect(0, 0, w, h), p.grad([(0, (7, 14, 56, 235)), (0.5, (5, 10, 48, 235)), (1, (4, 8, 40, 235))]))
    outer = p.rrect(2, 2, w - 2, h - 2, 4)
    p.paint(p.ring(outer, p.rrect(3, 3, w - 3, h - 3, 3)), DIM, 0.6)
    br = corner_brackets(p, 2.75, 2.75, w - 2.75, h - 2.75, 40, 1.5)
    p.glow(br, BRIGHT, 3, 0.6)
    p.paint(br, BRIGHT)
    return p.final()


def icon_pulse(p, x, y, lw):
    return p.line([(x + 0.5, y + 7.5), (x + 3.5, y + 7.5), (x + 5, y + 3), (x + 7.2, y + 11.5), (x + 9, y + 6),
                   (x + 10.2, y + 7.5), (x + 12.5, y + 7.5)], lw)


def icon_sliders(p, x, y, lw):
    m = p.mask()
    for k, knob in enumerate((4.5, 9, 6)):
        xx = x + 2 + k * 4.5
        m = ImageChops.lighter(m, p.line([(xx, y + 1), (xx, y + 12)], lw * 0.75))
        m = ImageChops.lighter(m, p.rrect(xx - 1.8, y + knob - 1.3, xx + 1.8, y + knob + 1.3, 0.6))
    return m


register("ctrbtn.png", lambda: draw_menu_button(130, 25, "矩阵控制", icon_sliders, False))
register("ctrlbtn_press.png", lambda: draw_menu_button(130, 25, "矩阵控制", icon_sliders, True))
register("statusbtn.png", lambda: draw_menu_button(130, 25, "矩阵状态", icon_pulse, False))
register("statusbtn_press.png", lambda: draw_menu_button(130, 25, "矩阵状态", icon_pulse, True))


# ---------------------------------------------------------------------------
# Setting page: the two upright mode buttons (30 px wide, 120 to 200 high)
# ---------------------------------------------------------------------------
def icon_gear(p, cx, cy, r):
    teeth = p.mask()
    for k in range(8):
        a = math.radians(k * 45)
        teeth = ImageChops.lighter(teeth, p.line([(cx, cy), (cx + math.cos(a) * r, cy + math.sin(a) * r)], r * 0.42,
                                                 round_caps=False))
    body = ImageChops.lighter(teeth, p.ellipse(cx - r * 0.74, cy - r * 0.74, cx + r * 0.74, cy + r * 0.74))
    return ImageChops.subtract(body, p.ellipse(cx - r * 0.32, cy - r * 0.32, cx + r * 0.32, cy + r * 0.32))


def icon_switch_arrows(p, cx, cy, r):
    """Two crossing arrows: a signal switched from one line to another."""
    lw = 1.6
    m = p.line([(cx - r, cy - r * 0.55), (cx - r * 0.2, cy - r * 0.55), (cx + r * 0.35, cy + r * 0.55), (cx + r * 0.7, cy + r * 0.55)], lw)
    m = ImageChops.lighter(m, p.line([(cx - r, cy + r * 0.55), (cx - r * 0.2, cy + r * 0.55), (cx + r * 0.35, cy - r * 0.55),
                                      (cx + r * 0.7, cy - r * 0.55)], lw))
    for yy in (cy - r * 0.55, cy + r * 0.55):
        m = ImageChops.lighter(m, p.poly([(cx + r * 1.1, yy), (cx + r * 0.55, yy - r * 0.42), (cx + r * 0.55, yy + r * 0.42)]))
    return m


def draw_mode_button(chars, icon, active):
    w, h = 30, 150
    p = Pic(w, h)
    c = 8
    pts = [(c, 0), (w, 0), (w, h - c), (w - c, h), (0, h), (0, c)]
    outer = p.poly(pts)
    inner = p.poly([(c, 1), (w - 1, 1), (w - 1, h - c - 0.4), (w - c - 0.4, h - 1), (1, h - 1), (1, c + 0.4)])
    border = p.ring(outer, inner)
    if active:
        p.paint(inner, p.grad([(0, (24, 176, 228)), (0.5, (6, 118, 184)), (1, (3, 70, 138))], vertical=False))
        p.paint(ImageChops.multiply(inner, p.rrect(0, 0, w / 2.0, h)), WHITE, 0.12)
        p.glow(border, (160, 240, 255), 1.2, 0.7)
        p.paint(border, (170, 240, 255))
    else:
        p.paint(inner, p.grad([(0, (14, 40, 96)), (0.5, (8, 22, 68)), (1, (5, 12, 50))], vertical=False))
        p.paint(ImageChops.multiply(inner, p.rrect(0, 0, w / 2.0, h)), WHITE, 0.05)
        p.paint(border, MENU, 0.9)
    font_px = 15
    step = 19
    total = 22 + step * len(chars)
    y0 = (h - total) / 2.0
    m = icon(p, w / 2.0, y0 + 8, 7)
    if active:
        p.paint(m, WHITE)
    else:
        p.glow(m, BRIGHT, 1.2, 0.5)
        p.paint(m, BRIGHT)
    im = p.final()
    for k, ch in enumerate(chars):
        cy = y0 + 22 + step * (k + 0.5)
        if active:
            im = caption(im, ch, w / 2.0, cy, font_px, WHITE, shadow=(0, 30, 70, 200))
        else:
            im = caption(im, ch, w / 2.0, cy, font_px, (90, 222, 255), glow=rgba(BRIGHT, 90))
    return im


register("setting.png", lambda: draw_mode_button("设置", icon_gear, False))
register("setting_press.png", lambda: draw_mode_button("设置", icon_gear, True))
register("switch.png", lambda: draw_mode_button("切换", icon_switch_arrows, False))
register("switch_press.png", lambda: draw_mode_button("切换", icon_switch_arrows, True))


if __name__ == "__main__":
    sys.exit(main(own_module=__name__))

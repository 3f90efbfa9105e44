#!/usr/bin/python3
"""Draw the application's images and rewrite the resource list.

Every picture under resources/images/ is drawn here from code, so anyone can
redraw them; the outputs are committed.  Needs Debian's python3-pil, the Noto
Sans CJK fonts (fonts-noto-cjk) and Liberation Sans (fonts-liberation2).

Usage (from anywhere):
    /usr/bin/python3 tools/draw_images.py               # draw everything
    /usr/bin/python3 tools/draw_images.py --only top.png --only btn.png
    /usr/bin/python3 tools/draw_images.py --list        # names it can draw
    /usr/bin/python3 tools/draw_images.py --sheet /tmp/sheet.png  # contact sheet

After drawing, resources/images.qrc is rewritten from the content of
resources/images/ (prefix "/images", alias = file name), so every file there
is reachable as ":/images/<name>".

To add a picture, write a function that returns a PIL RGBA image of the final
size and register it with @image("name.png") (or register(name, fn) for
families drawn by one routine with different arguments).
"""

import argparse
import math
import os
import sys
from xml.sax.saxutils import escape

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES_DIR = os.path.join(ROOT, "resources")
IMG_DIR = os.path.join(RES_DIR, "images")
QRC_PATH = os.path.join(RES_DIR, "images.qrc")

# ---------------------------------------------------------------------------
# Palette of the application
# ---------------------------------------------------------------------------
BG_1 = (5, 9, 46)
BG_2 = (7, 12, 52)
BG_3 = (4, 10, 46)
LINE = (1, 178, 223)
BRIGHT = (1, 207, 255)
DIM = (2, 133, 177)
MENU = (1, 176, 223)
WHITE = (255, 255, 255)

SS = 4  # supersampling factor of vector drawing

# ---------------------------------------------------------------------------
# Registry
# ---------------------------------------------------------------------------
REGISTRY = {}


def register(name, fn):
    if name in REGISTRY:
        raise ValueError("image drawn twice: " + name)
    REGISTRY[name] = fn


def image(name):
    def deco(fn):
        register(name, fn)
        return fn
    return deco


# ---------------------------------------------------------------------------
# Fonts
# ---------------------------------------------------------------------------
CJK_DIR = "/usr/share/fonts/opentype/noto"
LIBERATION_DIRS = ["/usr/share/fonts/truetype/liberation2",
                   "/usr/share/fonts/truetype/liberation"]
_font_cache = {}


def _cjk_index(path, family):
    for i in range(16):
        try:
            f = ImageFont.truetype(path, 12, index=i)
        except OSError:
            break
        if f.getname()[0] == family:
            return i
    raise SystemExit("font family %r not found in %s" % (family, path))


def cjk_font(size, bold=True):
    """Noto Sans CJK SC (simplified Chinese shapes)."""
    key = ("cjk", size, bold)
    if key not in _font_cache:
        path = os.path.join(CJK_DIR, "NotoSansCJK-%s.ttc" % ("Bold" if bold else "Regular"))
        if not os.path.exists(path):
            raise SystemExit("missing %s (install fonts-noto-cjk)" % path)
        _font_cache[key] = ImageFont.truetype(path, size, index=_cjk_index(path, "Noto Sans CJK SC"))
    return _font_cache[key]


def latin_font(size, bold=True):
    """Liberation Sans, the metric twin of Arial."""
    key = ("latin", size, bold)
    if key not in _font_cache:
        name = "LiberationSans-%s.ttf" % ("Bold" if bold else "Regular")
        for d in LIBERATION_DIRS:
            path = os.path.join(d, name)
            if os.path.exists(path):
                _font_cache[key] = ImageFont.truetype(path, size)
                break
        else:
            raise SystemExit("missing %s (install fonts-liberation2)" % name)
    return _font_cache[key]


# ---------------------------------------------------------------------------
# Drawing helpers.  A Pic is drawn at SS times its final size; coordinates
# given to its methods are in final pixels (floats allowed).  Shapes are made
# as "L" masks and painted with a colour or a gradient.
# ---------------------------------------------------------------------------
def rgba(c, a=255):
    return tuple(c[:3]) + ((c[3],) if len(c) > 3 else (a,))


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(rgba(c1), rgba(c2)))


def gradient(size, stops, vertical=True):
    """RGBA image of `size` with a linear gradient through `stops`
    ([(pos 0..1, colour), ...]) from top to bottom (or left to right)."""
    w, h = size
    n = h if vertical else w
    line = Image.new("RGBA", (1, n) if vertical else (n, 1))
    stops = [(p, rgba(c)) for p, c in stops]
    for i in range(n):
        t = (i + 0.5) / n
        for k in range(len(stops) - 1):
            p0, c0 = stops[k]
            p1, c1 = stops[k + 1]
            if t <= p1 or k == len(stops) - 2:
                u = 0.0 if p1 == p0 else min(1.0, max(0.0, (t - p0) / (p1 - p0)))
                col = mix(c0, c1, u)
                break
        if t < stops[0][0]:
            col = stops[0][1]
        line.putpixel((0, i) if vertical else (i, 0), col)
    return line.resize(size, Image.NEAREST)


class Pic:
    def __init__(self, w, h, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.size = (w * ss, h * ss)
        self.im = Image.new("RGBA", self.size, (0, 0, 0, 0))

    # -- masks -------------------------------------------------------------
    def s(self, v):
        return v * self.ss

    def pts(self, points):
        return [(x * self.ss, y * self.ss) for x, y in points]

    def mask(self):
        return Image.new("L", self.size, 0)

    def rrect(self, x0, y0, x1, y1, r=0):
        m = self.mask()
        box = [self.s(x0), self.s(y0), self.s(x1) - 1, self.s(y1) - 1]
        if r > 0:
            ImageDraw.Draw(m).rounded_rectangle(box, radius=self.s(r), fill=255)
        else:
            ImageDraw.Draw(m).rectangle(box, fill=255)
        return m

    def ellipse(self, x0, y0, x1, y1):
        m = self.mask()
        ImageDraw.Draw(m).ellipse([self.s(x0), self.s(y0), self.s(x1) - 1, self.s(y1) - 1], fill=255)
        return m

    def poly(self, points):
        m = self.mask()
        ImageDraw.Draw(m).polygon(self.pts(points), fill=255)
        return m

    def line(self, points, width, round_caps=True):
        m = self.mask()
        d = ImageDraw.Draw(m)
        p = self.pts(points)
        wd = max(1, int(round(self.s(width))))
        d.line(p, fill=255, width=wd, joint="curve")
        if round_caps:
            r = wd / 2.0
            for x, y in (p[0], p[-1]):
                d.ellipse([x - r, y - r, x + r - 1, y + r - 1], fill=255)
        return m

    def arc(self, cx, cy, r, start, end, width):
        """Arc of radius r (centre of the stroke), angles in degrees clockwise from 3 o'clock."""
        m = self.mask()
        d = ImageDraw.Draw(m)
        ro = self.s(r + width / 2.0)
        d.arc([self.s(cx) - ro, self.s(cy) - ro, self.s(cx) + ro, self.s(cy) + ro],
              start, end, fill=255, width=max(1, int(round(self.s(width)))))
        return m

    def ring(self, outer, inner):
        return ImageChops.subtract(outer, inner)

    def text_mask(self, text, font_fn, size, cx, cy, spacing=0):
        """Text centred by its ink box on (cx, cy); drawn at supersampled size."""
        m = self.mask()
        font = font_fn(int(round(size * self.ss)))
        draw_text_centered(m, text, font, self.s(cx), self.s(cy), 255, spacing * self.ss)
        return m

    # -- painting ----------------------------------------------------------
    def paint(self, mask, paint, opacity=1.0):
        if isinstance(paint, Image.Image):
            layer = paint if paint.size == self.size else paint.resize(self.size, Image.BILINEAR)
            layer = layer.copy()
        else:
            c = rgba(paint)
            layer = Image.new("RGBA", self.size, c)
        a = layer.getchannel("A")
        a = ImageChops.multiply(a, mask)
        if opacity < 1.0:
            a = a.point(lambda v: int(v * opacity))
        layer.putalpha(a)
        self.im = Image.alpha_composite(self.im, layer)

    def glow(self, mask, colour, radius, opacity=1.0):
        blurred = mask.filter(ImageFilter.GaussianBlur(self.s(radius)))
        self.paint(blurred, colour, opacity)

    def grad(self, stops, vertical=True):
        return gradient(self.size, stops, vertical)

    def final(self):
        if self.ss == 1:
            return self.im
        return self.im.resize((self.w, self.h), Image.LANCZOS)


def ink_box(text, font, spacing=0):
    """Ink bounding box of `text` drawn at origin with anchor left-baseline."""
    if not spacing:
        return font.getbbox(text, anchor="ls")
    x = 0
    box = None
    for ch in text:
        b = font.getbbox(ch, anchor="ls")
        b = (b[0] + x, b[1], b[2] + x, b[3])
        box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]), max(box[2], b[2]), max(box[3], b[3]))
        x += font.getlength(ch) + spacing
    return box


def draw_text_centered(mask, text, font, cx, cy, fill, spacing=0, snap=False):
    x0, y0, x1, y1 = ink_box(text, font, spacing)
    ox = cx - (x0 + x1) / 2.0
    oy = cy - (y0 + y1) / 2.0
    if snap:
        ox, oy = round(ox), round(oy)
    d = ImageDraw.Draw(mask)
    if not spacing:
        d.text((ox, oy), text, font=font, fill=fill, anchor="ls")
        return
    x = ox
    for ch in text:
        d.text((x, oy), ch, font=font, fill=fill, anchor="ls")
        x += font.getlength(ch) + spacing


def paint_on(im, mask, colour):
    layer = Image.new("RGBA", im.size, rgba(colour))
    a = ImageChops.multiply(layer.getchannel("A"), mask)
    layer.putalpha(a)
    return Image.alpha_composite(im, layer)


def caption(im, text, cx, cy, size, colour, shadow=None, glow=None, font_fn=cjk_font):
    """Crisp caption rendered at final resolution (hinted), centred by ink box
    and snapped to whole pixels, optionally with a 1px shadow or a soft glow."""
    font = font_fn(size)
    m = Image.new("L", im.size, 0)
    draw_text_centered(m, text, font, cx, cy, 255, snap=True)
    if glow:
        im = paint_on(im, m.filter(ImageFilter.GaussianBlur(1.6)), glow)
    if shadow:
        sh = ImageChops.offset(m, 0, 1)
        im = paint_on(im, sh, shadow)
    return paint_on(im, m, colour)


def chamfer_poly(x0, y0, x1, y1, c):
    """Rectangle with its top-left and bottom-right corners cut by c."""
    return [(x0 + c, y0), (x1, y0), (x1, y1 - c), (x1 - c, y1), (x0, y1), (x0, y0 + c)]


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
# Output
# ---------------------------------------------------------------------------
def write_qrc():
    names = sorted(n for n in os.listdir(IMG_DIR)
                   if not n.startswith(".") and os.path.isfile(os.path.join(IMG_DIR, n)))
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/images">']
    for n in names:
        lines.append('    <file alias="%s">images/%s</file>' % (escape(n, {'"': "&quot;"}), escape(n)))
    lines += ['</qresource>', '</RCC>', '']
    text = "\n".join(lines)
    old = None
    if os.path.exists(QRC_PATH):
        with open(QRC_PATH, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        with open(QRC_PATH, "w", encoding="utf-8") as f:
            f.write(text)
    return names


def draw_frames(name):
    """All frames of an image: a drawing function returns one RGBA image, or
    a list of them for an animated GIF (each frame shown FRAME_MS)."""
    out = REGISTRY[name]()
    frames = out if isinstance(out, (list, tuple)) else [out]
    return [im if im.mode == "RGBA" else im.convert("RGBA") for im in frames]


def draw(name):
    """The (first) frame of an image."""
    return draw_frames(name)[0]


FRAME_MS = 100


def save(name, frames, directory=IMG_DIR):
    path = os.path.join(directory, name)
    if name.lower().endswith(".gif"):
        # GIF has one bit of transparency: colour 0 of each frame's palette
        pal = []
        for im in frames:
            alpha = im.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
            q = im.convert("RGB").quantize(255, dither=Image.NONE)
            idx = Image.frombytes("L", q.size, q.tobytes()).point(lambda i: i + 1)
            idx.paste(0, mask=ImageChops.invert(alpha))
            out = Image.frombytes("P", q.size, idx.tobytes())
            out.putpalette([0, 0, 0] + q.getpalette()[:255 * 3])
            pal.append(out)
        pal[0].save(path, save_all=len(pal) > 1, append_images=pal[1:], duration=FRAME_MS,
                    loop=0, transparency=0, disposal=2, optimize=False)
    elif len(frames) == 1:
        frames[0].save(path, optimize=True)
    else:
        raise ValueError("%s: only GIF images can have several frames" % name)


def contact_sheet(names, path, zoom=2):
    pad, label_h = 12, 16
    tiles = []
    for n in names:
        im = draw(n)
        if im.width * zoom <= 700 and im.height * zoom <= 300:
            im = im.resize((im.width * zoom, im.height * zoom), Image.NEAREST)
        else:  # large pictures are shown shrunk to fit
            f = min(1.0, 1376.0 / im.width, 300.0 / im.height)
            im = im.resize((max(1, int(im.width * f)), max(1, int(im.height * f))), Image.LANCZOS)
        tiles.append((n, im))
    width = 1400
    x = y = pad
    row_h = 0
    placed = []
    for n, im in tiles:
        if x + im.width + pad > width and x > pad:
            x, y = pad, y + row_h + label_h + pad
            row_h = 0
        placed.append((n, im, x, y))
        x += max(im.width, 120) + pad
        row_h = max(row_h, im.height)
    sheet = Image.new("RGBA", (width, y + row_h + label_h + 2 * pad), (40, 44, 56, 255))
    d = ImageDraw.Draw(sheet)
    small = latin_font(11, bold=False)
    for n, im, x, y in placed:
        # checkerboard behind each tile shows transparency
        for cy in range(0, im.height, 8):
            for cx in range(0, im.width, 8):
                shade = 70 if (cx // 8 + cy // 8) % 2 else 90
                d.rectangle([x + cx, y + cy, min(x + cx + 7, x + im.width - 1), min(y + cy + 7, y + im.height - 1)],
                            fill=(shade, shade, shade + 10, 255))
        sheet.alpha_composite(im, (x, y))
        d.text((x, y + im.height + 2), n, font=small, fill=(220, 220, 220, 255))
    sheet.convert("RGB").save(path)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", action="append", metavar="NAME", help="draw only this image (repeatable)")
    ap.add_argument("--list", action="store_true", help="list the names that can be drawn")
    ap.add_argument("--sheet", metavar="PNG", help="write a contact sheet of the images instead of drawing them")
    ap.add_argument("--zoom", type=int, default=2, help="zoom of the contact sheet (default 2)")
    args = ap.parse_args(argv)

    if args.list:
        print("\n".join(sorted(REGISTRY)))
        return 0
    names = sorted(REGISTRY)
    if args.only:
        unknown = [n for n in args.only if n not in REGISTRY]
        if unknown:
            ap.error("unknown image(s): " + ", ".join(unknown))
        names = args.only
    if args.sheet:
        contact_sheet(names, args.sheet, args.zoom)
        print("wrote " + args.sheet)
        return 0
    os.makedirs(IMG_DIR, exist_ok=True)
    for n in names:
        save(n, draw_frames(n))
        print("drew images/" + n)
    listed = write_qrc()
    print("images.qrc lists %d files" % len(listed))
    return 0


if __name__ == "__main__":
    sys.exit(main())

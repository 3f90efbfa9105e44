"""Shared parts of the image scripts: the application's palette, the
registry of drawable images, fonts, vector-drawing helpers and the output
(PNG/GIF files and the resource list).

Every family module (window.py, switching.py, chassis*.py) does
``from common import *`` and registers its pictures with @image("name.png")
or register(name, fn).  Each module can be run alone to redraw its own
pictures; tools/draw_images.py draws them all.
"""


import argparse
import math
import os
import struct
import zlib
from xml.sax.saxutils import escape

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES_DIR = os.path.join(ROOT, "resources")
IMG_DIR = os.path.join(RES_DIR, "images")
QRC_PATH = os.path.join(RES_DIR, "images.qrc")
STATES_QRC_PATH = os.path.join(RES_DIR, "buttonstates.qrc")

# The pressed and hover pictures of the buttons of the first page (the main window's menu and the
# device list). They are listed in a resource file of their own, which the application registers
# once the first page is polished: the style sheet engine, which loads every picture a widget's
# rules name while it polishes the widget, then finds them absent, and they are decoded when a
# button is first pressed instead of before the first frame.
BUTTON_STATES = {
    "import_hover.png", "export_hover.png", "help_hover.png", "about_hover.png",
    "refreshtext_pressed.png", "return_hover.png", "min_hover.png", "max_hover.png",
    "restore_pressed.png", "close_hover.png", "refresh_pressed.png", "pencil_press.png",
    "enter_press.png",
}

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
OWNER = {}  # image name -> name of the module that registered it


def register(name, fn):
    if name in REGISTRY:
        raise ValueError("image drawn twice: " + name)
    REGISTRY[name] = fn
    OWNER[name] = fn.__module__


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
    # Painting works on the bounding box of the mask only, so that the many
    # small shapes of the larger pictures stay cheap.
    def paint(self, mask, paint, opacity=1.0):
        box = mask.getbbox()
        if box is None:
            return
        if isinstance(paint, Image.Image):
            layer = paint if paint.size == self.size else paint.resize(self.size, Image.BILINEAR)
            layer = layer.crop(box)
        else:
            layer = Image.new("RGBA", (box[2] - box[0], box[3] - box[1]), rgba(paint))
        a = ImageChops.multiply(layer.getchannel("A"), mask.crop(box))
        if opacity < 1.0:
            a = a.point(lambda v: int(v * opacity))
        layer.putalpha(a)
        self.im.alpha_composite(layer, dest=box[:2])

    def glow(self, mask, colour, radius, opacity=1.0):
        box = mask.getbbox()
        if box is None:
            return
        r = self.s(radius)
        pad = int(math.ceil(r * 3)) + 2
        big = (max(0, box[0] - pad), max(0, box[1] - pad),
               min(self.size[0], box[2] + pad), min(self.size[1], box[3] + pad))
        if big == (0, 0) + self.size:
            blurred = mask.filter(ImageFilter.GaussianBlur(r))
        else:
            blurred = self.mask()
            blurred.paste(mask.crop(big).filter(ImageFilter.GaussianBlur(r)), big[:2])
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
# Output
# ---------------------------------------------------------------------------
def image_files():
    """Files under resources/images/, as paths relative to it with "/"."""
    names = []
    for d, subdirs, files in os.walk(IMG_DIR):
        subdirs[:] = sorted(s for s in subdirs if not s.startswith("."))
        rel = os.path.relpath(d, IMG_DIR)
        for n in files:
            if not n.startswith("."):
                names.append(n if rel == "." else "/".join(rel.split(os.sep) + [n]))
    return sorted(names)


def write_qrc_file(path, names):
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/images">']
    for n in names:
        lines.append('    <file alias="%s">images/%s</file>' % (escape(n, {'"': "&quot;"}), escape(n)))
    lines += ['</qresource>', '</RCC>', '']
    text = "\n".join(lines)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def write_qrc():
    """Writes images.qrc (every picture but the button states) and buttonstates.qrc."""
    names = image_files()
    missing = sorted(BUTTON_STATES - set(names))
    if missing:
        raise SystemExit("button states not drawn: " + ", ".join(missing))
    write_qrc_file(QRC_PATH, [n for n in names if n not in BUTTON_STATES])
    write_qrc_file(STATES_QRC_PATH, sorted(BUTTON_STATES))
    return names


FRAME_MS = 100


class Movie(list):
    """The frames of an animated GIF and how long each is shown, in ms.  A
    drawing function may return one in place of a plain list of frames."""

    def __init__(self, frames, ms=FRAME_MS):
        list.__init__(self, frames)
        self.ms = ms


def draw_frames(name):
    """All frames of an image: a drawing function returns one RGBA image, or
    a list of them for an animated GIF (each frame shown FRAME_MS, or the
    Movie's own time)."""
    out = REGISTRY[name]()
    frames = out if isinstance(out, (list, tuple)) else [out]
    return Movie([im if im.mode == "RGBA" else im.convert("RGBA") for im in frames],
                 getattr(out, "ms", FRAME_MS))


def draw(name):
    """The (first) frame of an image."""
    return draw_frames(name)[0]


def _png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_bytes(im):
    """An image as a PNG that loads fast: every row unfiltered, zlib level 9.

    The application decodes its window and chassis pictures while it starts, and
    libpng spends most of that undoing the adaptive filters that Pillow chooses
    and inflating their short-distance matches.  Measured with QImage over all
    our pictures (CPU time): adaptive 62 ms, Sub 65-70 ms, Up 48-55 ms, none
    32 ms; all PNG files together 955 KB instead of 853 KB.

    A picture without a single transparent pixel is written as 8-bit RGB, all
    others as 8-bit RGBA.  Decoding alone is no faster, but QPixmap::load keeps
    an RGB picture in the buffer it was decoded into, while an opaque RGBA one is
    scanned for transparency and copied whole: for the 1280x720 window
    background that copy (fresh pages, each one a page fault) cost more than the
    decoding itself.  The pixels are the same, with no gamma or colour chunks, as
    Pillow writes them."""
    im = im if im.mode == "RGBA" else im.convert("RGBA")
    opaque = im.getchannel("A").getextrema() == (255, 255)
    if opaque:
        im = im.convert("RGB")
    w, h = im.size
    raw = im.tobytes()
    stride = (3 if opaque else 4) * w
    rows = b"".join(b"\0" + raw[y * stride:(y + 1) * stride] for y in range(h))
    header = struct.pack(">IIBBBBB", w, h, 8, 2 if opaque else 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header)
            + _png_chunk(b"IDAT", zlib.compress(rows, 9)) + _png_chunk(b"IEND", b""))


def save(name, frames, directory=IMG_DIR):
    path = os.path.join(directory, *name.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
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
        pal[0].save(path, save_all=len(pal) > 1, append_images=pal[1:], duration=getattr(frames, "ms", FRAME_MS),
                    loop=0, transparency=0, disposal=2, optimize=False)
    elif len(frames) == 1:
        with open(path, "wb") as f:
            f.write(png_bytes(frames[0]))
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


def main(argv=None, own_module=None):
    """Command line of the scripts.  A family module run alone passes its own
    module name, so only its pictures are listed and drawn."""
    ap = argparse.ArgumentParser(description="Draw the application's images and rewrite the resource list.")
    ap.add_argument("--only", action="append", metavar="NAME", help="draw only this image (repeatable)")
    ap.add_argument("--list", action="store_true", help="list the names that can be drawn")
    ap.add_argument("--sheet", metavar="PNG", help="write a contact sheet of the images instead of drawing them")
    ap.add_argument("--zoom", type=int, default=2, help="zoom of the contact sheet (default 2)")
    args = ap.parse_args(argv)

    names = sorted(n for n in REGISTRY if own_module is None or OWNER[n] == own_module)
    if args.list:
        print("\n".join(names))
        return 0
    if args.only:
        unknown = [n for n in args.only if n not in names]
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
    print("images.qrc and buttonstates.qrc list %d files" % len(listed))
    return 0

"""Drawing helpers shared by the art tool: supersampled canvases, shapes, gradients, glyphs."""

import math
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor of the small sprites
CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

_fonts = {}


def font(path, size):
    key = (path, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(path, size, index=0)
    return _fonts[key]


def rgba(hex_text, alpha=255):
    hex_text = hex_text.lstrip("#")
    return (int(hex_text[0:2], 16), int(hex_text[2:4], 16), int(hex_text[4:6], 16), alpha)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


class Canvas:
    """An RGBA picture drawn at SS times its size in final-pixel coordinates."""

    def __init__(self, width, height, scale=SS):
        self.width, self.height, self.scale = width, height, scale
        self.image = Image.new("RGBA", (width * scale, height * scale), (0, 0, 0, 0))

    def s(self, value):
        return int(round(value * self.scale))

    def box(self, box):
        return tuple(self.s(v) for v in box)

    def pts(self, points):
        return [(self.s(x), self.s(y)) for x, y in points]

    def mask(self):
        return Image.new("L", self.image.size, 0)

    def over(self, layer):
        self.image = Image.alpha_composite(self.image, layer)

    def paint(self, fill, mask):
        """Composites a flat colour or a picture through a mask."""
        if isinstance(fill, Image.Image):
            layer = fill.copy()
        else:
            layer = Image.new("RGBA", self.image.size, fill)
        layer.putalpha(ImageChops.multiply(mask, layer.getchannel("A")))
        self.over(layer)

    def result(self):
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def rounded_mask(canvas, box, radius):
    mask = canvas.mask()
    ImageDraw.Draw(mask).rounded_rectangle(canvas.box(box), radius=canvas.s(radius), fill=255)
    return mask


def ellipse_mask(canvas, box):
    mask = canvas.mask()
    ImageDraw.Draw(mask).ellipse(canvas.box(box), fill=255)
    return mask


def polygon_mask(canvas, points):
    mask = canvas.mask()
    ImageDraw.Draw(mask).polygon(canvas.pts(points), fill=255)
    return mask


def vertical_gradient(size, top, bottom):
    """An RGBA picture fading from top to bottom."""
    strip = Image.new("RGBA", (1, 256))
    for y in range(256):
        strip.putpixel((0, y), mix(top, bottom, y / 255))
    return strip.resize(size, Image.BILINEAR)


def gradient_stops(size, stops):
    """A vertical gradient through (position 0..1, colour) stops."""
    strip = Image.new("RGBA", (1, 512))
    for y in range(512):
        t = y / 511
        for i in range(len(stops) - 1):
            (p0, c0), (p1, c1) = stops[i], stops[i + 1]
            if p0 <= t <= p1:
                strip.putpixel((0, y), mix(c0, c1, (t - p0) / max(1e-6, p1 - p0)))
                break
    return strip.resize(size, Image.BILINEAR)


def blurred(mask, radius):
    return mask.filter(ImageFilter.GaussianBlur(radius))


def shifted(mask, dx, dy):
    return ImageChops.offset(mask, dx, dy)


def glyph_mask(canvas, text, font_path, size, center, stroke=0):
    """A mask of a text whose ink box is centred on `center` (final pixels)."""
    fnt = font(font_path, canvas.s(size))
    mask = canvas.mask()
    draw = ImageDraw.Draw(mask)
    left, top, right, bottom = draw.textbbox((0, 0), text, font=fnt, stroke_width=canvas.s(stroke))
    x = canvas.s(center[0]) - (left + right) / 2
    y = canvas.s(center[1]) - (top + bottom) / 2
    draw.text((x, y), text, font=fnt, fill=255, stroke_width=canvas.s(stroke), stroke_fill=255)
    return mask


def save_png(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, "PNG", optimize=True)


def save_jpg(image, path, quality=85):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.convert("RGB").save(path, "JPEG", quality=quality, optimize=True, progressive=False)


def star_points(cx, cy, outer, inner, points=5):
    result = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi / points * i - math.pi / 2
        result.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return result


def paint_star(canvas, colour, cx, cy, outer, inner, points=5):
    canvas.paint(colour, polygon_mask(canvas, star_points(cx, cy, outer, inner, points)))


def soft_disc(canvas, colour, inset, blur):
    """A blurred disc filling a square canvas but for `inset` on each side: the glow behind bursts."""
    box = (inset, inset, canvas.width - inset, canvas.height - inset)
    canvas.paint(colour, blurred(ellipse_mask(canvas, box), canvas.s(blur)))


def glow_flash(canvas, glow, glow_inset, star, star_margin, inner_ratio, points, blur=8):
    """The flash of a burst on a square canvas: a soft glow and a many-pointed star over it, both centred; the
    star's tips stop `star_margin` short of the edge and its inner radius is `inner_ratio` of the half size."""
    c = canvas.width / 2
    soft_disc(canvas, glow, glow_inset, blur)
    paint_star(canvas, star, c, c, c - star_margin, c * inner_ratio, points)

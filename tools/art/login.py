"""Login art: the splash and login background, the game logo, the loading bar and the loading spinner."""

import math
import random

from PIL import Image, ImageChops, ImageDraw

from artlib import (CJK_FONT, LATIN_FONT, Canvas, blurred, ellipse_mask, glyph_mask, gradient_stops, rgba,
                    rounded_mask, shifted, vertical_gradient)
from ui import bevel_box

SCREEN = (720, 1560)


def _tile(canvas, x, y, w, h, symbol, colour, angle_shadow=True):
    """An ivory tile with a green back edge and a coloured symbol, at (x, y) top-left."""
    if angle_shadow:
        canvas.paint((30, 20, 10, 120), blurred(rounded_mask(canvas, (x + 4, y + 10, x + w + 4, y + h + 10), 16),
                                                canvas.s(4)))
    canvas.paint(rgba("2F8A57"), rounded_mask(canvas, (x, y + 8, x + w, y + h + 8), 16))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("FFFDF4"), rgba("EADFC4")),
                 rounded_mask(canvas, (x, y, x + w, y + h), 16))
    rim = ImageChops.subtract(rounded_mask(canvas, (x, y, x + w, y + h), 16),
                              rounded_mask(canvas, (x + 3, y + 3, x + w - 3, y + h - 3), 14))
    canvas.paint((255, 255, 255, 160), rim)
    canvas.paint(rgba(colour), glyph_mask(canvas, symbol, CJK_FONT, h * 0.55, (x + w / 2, y + h / 2)))


def logo():
    """Three fanned tiles over the title, on a transparent ground."""
    width, height = 600, 380
    canvas = Canvas(width, height, scale=2)
    glow = ellipse_mask(canvas, (150, 90, width - 150, 230))
    canvas.paint((255, 230, 150, 80), blurred(glow, canvas.s(22)))
    tiles = (("中", "C8352E", 150, 60), ("發", "2F8A57", 240, 30), ("萬", "1F4FA8", 330, 60))
    for symbol, colour, x, y in tiles:
        _tile(canvas, x, y, 120, 150, symbol, colour)
    title = glyph_mask(canvas, "MAHJONG", LATIN_FONT, 84, (width / 2, 268), stroke=6)
    canvas.paint((60, 25, 5, 170), blurred(shifted(title, 0, canvas.s(6)), canvas.s(3)))
    canvas.paint(rgba("7A3A0C"), title)
    inner = glyph_mask(canvas, "MAHJONG", LATIN_FONT, 84, (width / 2, 268))
    canvas.paint(gradient_stops(canvas.image.size, [(0.0, rgba("FFF6C8")), (0.62, rgba("FFF6C8")),
                                                    (0.76, rgba("FFC53A")), (1.0, rgba("E08A12"))]), inner)
    ribbon_box = (130, 318, width - 130, 366)
    canvas.paint(rgba("8E1F1A"), rounded_mask(canvas, ribbon_box, 24))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("E0483A"), rgba("B02A22")),
                 rounded_mask(canvas, (ribbon_box[0] + 3, ribbon_box[1] + 3, ribbon_box[2] - 3, ribbon_box[3] - 3),
                              21))
    canvas.paint(rgba("FFF1D0"), glyph_mask(canvas, "TILE  MATCH", LATIN_FONT, 28, (width / 2, 342)))
    return canvas.result()


def background():
    """A warm evening sky over misty hills, with drifting tile silhouettes and soft lights."""
    width, height = SCREEN
    rng = random.Random(2101)
    image = gradient_stops((width, height), [(0.0, rgba("1B3A5C")), (0.35, rgba("3F6E8C")),
                                             (0.62, rgba("E9A86A")), (0.8, rgba("F3C98B")), (1.0, rgba("7A4A2A"))])
    canvas = Canvas(width, height, scale=1)
    canvas.image = image.copy()
    sun = ellipse_mask(canvas, (210, 820, 510, 1120))
    canvas.paint((255, 236, 190, 150), blurred(sun, 60))
    canvas.paint((255, 246, 220, 230), blurred(ellipse_mask(canvas, (290, 900, 430, 1040)), 6))
    for i, (base, colour) in enumerate(((1130, "5E6F86"), (1220, "4A566C"), (1320, "33394A"))):
        points = [(0, height)]
        for x in range(0, width + 40, 40):
            y = base - 60 * math.sin((x + i * 170) / 140.0) - rng.uniform(0, 24)
            points.append((x, y))
        points.append((width, height))
        mask = canvas.mask()
        ImageDraw.Draw(mask).polygon(points, fill=255)
        canvas.paint(rgba(colour, 235), blurred(mask, 2))
    for _ in range(26):
        x, y = rng.uniform(20, width - 80), rng.uniform(60, 760)
        w = rng.uniform(34, 70)
        mask = rounded_mask(canvas, (x, y, x + w, y + w * 1.25), w * 0.16)
        canvas.paint((255, 255, 255, int(rng.uniform(14, 34))), mask)
    for _ in range(40):
        x, y, r = rng.uniform(0, width), rng.uniform(0, 900), rng.uniform(2, 6)
        canvas.paint((255, 250, 230, int(rng.uniform(60, 140))), blurred(ellipse_mask(canvas, (x - r, y - r, x + r,
                                                                                              y + r)), 2))
    vignette = Image.new("L", (width, height), 0)
    ImageDraw.Draw(vignette).rectangle((0, 0, width, height), fill=90)
    ImageDraw.Draw(vignette).ellipse((-160, 120, width + 160, height - 120), fill=0)
    canvas.paint((10, 10, 30, 255), blurred(vignette, 80))
    return canvas.image.convert("RGB")


def bar_frame():
    """The loading bar's trough: a dark recessed groove with a gold rim."""
    width, height = 600, 60
    canvas = Canvas(width, height)
    bevel_box(canvas, (4, 4, width - 4, height - 8), 24, rgba("3A2412"), rgba("5A3A1E"), rgba("D8A94A"))
    groove = rounded_mask(canvas, (12, 11, width - 12, height - 16), 17)
    canvas.paint((20, 10, 0, 160), ImageChops.subtract(groove, shifted(groove, 0, canvas.s(4))))
    return canvas.result()


def bar_fill():
    """The bar's fill: a glossy orange-gold strip, filled from the left by the game."""
    width, height = 576, 34
    canvas = Canvas(width, height)
    body = rounded_mask(canvas, (0, 0, width, height), 17)
    canvas.paint(vertical_gradient(canvas.image.size, rgba("FFE27A"), rgba("F08A1C")), body)
    gloss = rounded_mask(canvas, (8, 3, width - 8, height * 0.45), 8)
    canvas.paint((255, 255, 255, 110), gloss)
    stripes = canvas.mask()
    draw = ImageDraw.Draw(stripes)
    for x in range(-40, width + 40, 36):
        draw.polygon(canvas.pts([(x, height), (x + 16, height), (x + 34, 0), (x + 18, 0)]), fill=40)
    canvas.paint((255, 255, 255, 255), ImageChops.multiply(stripes, body))
    return canvas.result()


def dark_panel(width, height, radius):
    """A translucent night-blue panel with a thin gold rim, for text over the background."""
    canvas = Canvas(width, height)
    outer = rounded_mask(canvas, (2, 2, width - 2, height - 2), radius)
    inner = rounded_mask(canvas, (5, 5, width - 5, height - 5), radius - 3)
    canvas.paint(rgba("D8B35A", 200), ImageChops.subtract(outer, inner))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("0E1A38", 170), rgba("0A1228", 200)), inner)
    return canvas.result()


def loading_circle():
    """A spinner ring of twelve dots fading round the circle."""
    size = 120
    canvas = Canvas(size, size)
    for i in range(12):
        angle = i / 12 * 2 * math.pi
        cx, cy = size / 2 + 42 * math.sin(angle), size / 2 - 42 * math.cos(angle)
        r = 6 + 3 * i / 11
        alpha = int(60 + 195 * i / 11)
        canvas.paint((255, 214, 110, alpha), ellipse_mask(canvas, (cx - r, cy - r, cx + r, cy + r)))
    return canvas.result()


def sprites():
    """(relative path under Sprites/Login, picture) of every login sprite; the background is a JPEG."""
    return [("logo.png", logo()), ("bar_frame.png", bar_frame()), ("bar_fill.png", bar_fill()),
            ("loading_circle.png", loading_circle()), ("quote_box.png", dark_panel(640, 280, 36)),
            ("pill.png", dark_panel(420, 96, 40)), ("top_bar.png", dark_panel(720, 120, 30))]


def write(out):
    """Writes the login art; answers the pictures for the contact sheet."""
    pictures = out.pngs("Sprites/Login/", sprites(), ext="")
    bg = background()
    out.jpg("Sprites/Login/login_bg.jpg", bg)
    pictures.append(bg.convert("RGBA"))
    return pictures

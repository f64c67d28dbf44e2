"""Level-end sprites: the coin panel with its shop button and badge, the difficulty badge, and (later in this
module) the level-failed page, the level-entry tip and the praise words."""

from PIL import ImageChops

from artlib import LATIN_FONT, Canvas, blurred, ellipse_mask, glyph_mask, mix, polygon_mask, rgba, rounded_mask
from meta import star_points
from ui import bevel_box, draw_coin

FOLDER = "Sprites/LevelEnd/"


def coin_panel(width=250, height=76):
    """A dark pill the coin count sits on, with room for the coin on the left and the shop button on the right."""
    canvas = Canvas(width, height, scale=2)
    canvas.paint((0, 0, 0, 90), blurred(rounded_mask(canvas, (4, 8, width - 2, height - 2), height / 2 - 4),
                                        canvas.s(3)))
    canvas.paint(rgba("3A2410", 230), rounded_mask(canvas, (2, 4, width - 4, height - 6), height / 2 - 5))
    rim = ImageChops.subtract(rounded_mask(canvas, (2, 4, width - 4, height - 6), height / 2 - 5),
                              rounded_mask(canvas, (5, 7, width - 7, height - 9), height / 2 - 8))
    canvas.paint(rgba("E8C060", 220), rim)
    return canvas.result()


def coin(size=84):
    canvas = Canvas(size, size)
    draw_coin(canvas, size / 2 - 1, size / 2 - 2, size * 0.42)
    return canvas.result()


def shop_button(size=68):
    """A round green button with a white plus: buy more coins."""
    canvas = Canvas(size, size)
    c = size / 2
    bevel_box(canvas, (4, 3, size - 4, size - 7), c - 6, rgba("8BE06A"), rgba("2F9A3A"), rgba("1D5E24"))
    bar, arm = size * 0.09, size * 0.26
    canvas.paint((255, 255, 255, 255), rounded_mask(canvas, (c - arm, c - 2 - bar, c + arm, c - 2 + bar), bar))
    canvas.paint((255, 255, 255, 255), rounded_mask(canvas, (c - bar, c - 2 - arm, c + bar, c - 2 + arm), bar))
    return canvas.result()


def red_dot(size=30):
    canvas = Canvas(size, size)
    canvas.paint(rgba("FFFFFF"), ellipse_mask(canvas, (1, 1, size - 1, size - 1)))
    canvas.paint(rgba("E8322E"), ellipse_mask(canvas, (4, 4, size - 4, size - 4)))
    canvas.paint((255, 255, 255, 110), ellipse_mask(canvas, (8, 6, size - 10, size / 2)))
    return canvas.result()


def coin_burst(size=200):
    """Gold sparkles around the panel's coin while an award lands."""
    canvas = Canvas(size, size)
    c = size / 2
    canvas.paint((255, 220, 90, 140), blurred(ellipse_mask(canvas, (24, 24, size - 24, size - 24)), canvas.s(8)))
    canvas.paint((255, 245, 180, 220), polygon_mask(canvas, star_points(c, c, c - 8, c * 0.28, 10)))
    for x, y, r in ((c - 62, c - 40, 10), (c + 58, c - 50, 8), (c + 50, c + 52, 11), (c - 54, c + 48, 7)):
        canvas.paint((255, 255, 230, 255), polygon_mask(canvas, star_points(x, y, r, r * 0.35, 4)))
    return canvas.result()


def difficulty_badge(width=220, height=64):
    """A light ribbon, tinted red or purple by the game for the level's difficulty."""
    canvas = Canvas(width, height, scale=2)
    canvas.paint((0, 0, 0, 80), blurred(rounded_mask(canvas, (6, 8, width - 4, height - 2), 18), canvas.s(2)))
    notch = [(0, 6), (width, 6), (width - 18, height / 2), (width, height - 6), (0, height - 6), (18, height / 2)]
    canvas.paint(rgba("FFFFFF"), polygon_mask(canvas, notch))
    inner = [(10, 11), (width - 10, 11), (width - 26, height / 2), (width - 10, height - 11), (10, height - 11),
             (26, height / 2)]
    canvas.paint(mix(rgba("FFFFFF"), rgba("C8C8C8"), 0.5), ImageChops.subtract(polygon_mask(canvas, notch),
                                                                              polygon_mask(canvas, inner)))
    canvas.paint((255, 255, 255, 90), rounded_mask(canvas, (28, 13, width - 28, height / 2 - 2), 8))
    return canvas.result()


def skull(size=40):
    """The small mark in front of the difficulty's name."""
    canvas = Canvas(size, size)
    canvas.paint((255, 255, 255, 255), glyph_mask(canvas, "!", LATIN_FONT, size * 0.8, (size / 2, size / 2)))
    return canvas.result()


def sprites():
    """(file name under Sprites/LevelEnd, image) for every sprite of the module."""
    return [("coin_panel", coin_panel()), ("coin", coin()), ("shop_plus", shop_button()), ("red_dot", red_dot()),
            ("coin_burst", coin_burst()), ("difficulty_badge", difficulty_badge())]

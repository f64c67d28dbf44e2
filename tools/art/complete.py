"""Level-complete page sprites: the result banner and its light, the level-pass bar, dots and chest, the
award reel's frame, cells and marks, the coin bursts and the ad button's video mark."""

import math

from PIL import ImageChops, ImageDraw

from artlib import (Canvas, blurred, ellipse_mask, paint_star, polygon_mask, rgba, rounded_mask, shifted, soft_disc,
                    vertical_gradient)
from ui import bevel_box, draw_coin


def result_banner(width=640, height=190):
    """A red ribbon with folded tails and a gold rim, for the page's title."""
    canvas = Canvas(width, height, scale=2)
    for side in (-1, 1):
        x0 = 0 if side < 0 else width
        tail = [(x0, 72), (x0 - side * 130, 72), (x0 - side * 130, 168), (x0, 168), (x0 - side * 40, 120)]
        canvas.paint(rgba("8E2020"), polygon_mask(canvas, tail))
    canvas.paint((60, 10, 10, 110), blurred(rounded_mask(canvas, (70, 30, width - 70, 160), 34), canvas.s(4)))
    bevel_box(canvas, (64, 20, width - 64, 150), 34, rgba("F46A5E"), rgba("C22C2A"), rgba("FFD66A"))
    canvas.paint((255, 255, 255, 60), rounded_mask(canvas, (84, 30, width - 84, 70), 18))
    for cx in (110, width - 110):
        paint_star(canvas, rgba("FFE38A"), cx, 85, 20, 8)
    return canvas.result()


def light_rays(size=620):
    """Soft golden rays around a bright centre."""
    canvas = Canvas(size, size, scale=1)
    c = size / 2
    rays = canvas.mask()
    draw = ImageDraw.Draw(rays)
    for i in range(16):
        a0 = 2 * math.pi * i / 16
        a1 = a0 + math.pi / 22
        draw.polygon([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)), (c + c * math.cos(a1), c + c * math.sin(a1))],
                     fill=150)
    fade = ellipse_mask(canvas, (20, 20, size - 20, size - 20))
    canvas.paint((255, 236, 150, 255), ImageChops.multiply(blurred(rays, 3), blurred(fade, 60)))
    canvas.paint((255, 250, 210, 200), blurred(ellipse_mask(canvas, (c - 120, c - 120, c + 120, c + 120)), 40))
    return canvas.result()


def node_panel(width=640, height=250):
    """The level-pass area: a cream card with a gold rim."""
    canvas = Canvas(width, height, scale=2)
    bevel_box(canvas, (6, 6, width - 6, height - 10), 30, rgba("FFF8E6", 240), rgba("F3E3BE", 240), rgba("C9A04A"))
    return canvas.result()


def bar(width, height, top, bottom, rim):
    canvas = Canvas(width, height, scale=2)
    r = height / 2 - 2
    canvas.paint(rgba(rim), rounded_mask(canvas, (2, 2, width - 2, height - 2), r))
    canvas.paint(vertical_gradient(canvas.image.size, rgba(top), rgba(bottom)),
                 rounded_mask(canvas, (6, 6, width - 6, height - 6), r - 4))
    canvas.paint((255, 255, 255, 70), rounded_mask(canvas, (12, 8, width - 12, height * 0.42), r - 8))
    return canvas.result()


def dot(size=26):
    canvas = Canvas(size, size)
    canvas.paint(rgba("7A4A14"), ellipse_mask(canvas, (2, 2, size - 2, size - 2)))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("FFE27A"), rgba("E39B1C")),
                 ellipse_mask(canvas, (5, 5, size - 5, size - 5)))
    return canvas.result()


def chest(opened, width=170, height=150):
    """A wooden chest with gold bands; an opened one shows its glowing coins."""
    canvas = Canvas(width, height)
    canvas.paint((40, 20, 0, 100), blurred(ellipse_mask(canvas, (14, 118, width - 14, height - 4)), canvas.s(4)))
    body = (18, 62, width - 18, height - 14)
    bevel_box(canvas, body, 12, rgba("B8733A"), rgba("7E4620"), rgba("4E2A10"))
    if opened:
        canvas.paint((255, 240, 150, 210), blurred(ellipse_mask(canvas, (20, 10, width - 20, 90)), canvas.s(8)))
        for cx, cy in ((60, 62), (86, 54), (112, 62), (74, 70), (100, 70)):
            draw_coin(canvas, cx, cy, 15)
        lid = [(22, 40), (width - 22, 40), (width - 34, 4), (34, 4)]
        canvas.paint(rgba("8E5228"), polygon_mask(canvas, lid))
        canvas.paint(rgba("E9B840"), polygon_mask(canvas, [(78, 40), (92, 40), (88, 4), (82, 4)]))
    else:
        lid = (14, 26, width - 14, 74)
        bevel_box(canvas, lid, 22, rgba("C9844A"), rgba("8E5228"), rgba("4E2A10"), shadow=False)
        canvas.paint(rgba("E9B840"), rounded_mask(canvas, (14, 66, width - 14, 78), 4))
    for x in (40, width - 52):
        canvas.paint(rgba("E9B840"), rounded_mask(canvas, (x, 62, x + 12, height - 16), 3))
    canvas.paint(rgba("FFD24A"), rounded_mask(canvas, (width / 2 - 14, 70, width / 2 + 14, 102), 6))
    canvas.paint(rgba("6A3A10"), ellipse_mask(canvas, (width / 2 - 4, 80, width / 2 + 4, 90)))
    return canvas.result()


def bubble(width=210, height=120):
    """The award preview bubble with its pointer at the bottom right."""
    canvas = Canvas(width, height)
    canvas.paint(rgba("5A3A1A", 230), rounded_mask(canvas, (4, 4, width - 4, height - 26), 22))
    canvas.paint(rgba("5A3A1A", 230), polygon_mask(canvas, [(width - 70, height - 28), (width - 40, height - 28),
                                                            (width - 46, height - 4)]))
    return canvas.result()


def reel_frame(width=360, height=150):
    """The reel's window: a dark slot in a gold frame."""
    canvas = Canvas(width, height, scale=2)
    bevel_box(canvas, (4, 4, width - 4, height - 8), 26, rgba("FFE27A"), rgba("D99A22"), rgba("8A5A10"))
    slot = rounded_mask(canvas, (18, 18, width - 18, height - 22), 16)
    canvas.paint(vertical_gradient(canvas.image.size, rgba("3A2410"), rgba("5E3A1A")), slot)
    inner = ImageChops.subtract(slot, shifted(slot, 0, canvas.s(5)))
    canvas.paint((0, 0, 0, 140), blurred(inner, canvas.s(2)))
    return canvas.result()


def reel_cell(width=300, height=96):
    canvas = Canvas(width, height, scale=2)
    canvas.paint(vertical_gradient(canvas.image.size, rgba("FFFDF4"), rgba("F1DEB2")),
                 rounded_mask(canvas, (4, 4, width - 4, height - 4), 14))
    return canvas.result()


def mark_bg(colour, width=420, height=210):
    """A glow behind the reel for a nice (green) or lucky (purple) pick."""
    canvas = Canvas(width, height, scale=1)
    canvas.paint(rgba(colour, 200), blurred(rounded_mask(canvas, (30, 30, width - 30, height - 30), 60), 18))
    return canvas.result()


def sparkles(colour, width=420, height=210):
    canvas = Canvas(width, height)
    # The top and bottom middles stay clear: the reel's title and its "Nice!" or "Lucky!" lie there.
    for cx, cy, r in ((40, 40, 22), (width - 44, 46, 26), (60, height - 44, 18), (width - 60, height - 40, 20),
                      (16, height / 2, 12)):
        paint_star(canvas, rgba(colour), cx, cy, r, r * 0.38, 4)
    return canvas.result()


def coin_burst(size=240):
    """Coins flung out of a golden flash."""
    canvas = Canvas(size, size)
    c = size / 2
    soft_disc(canvas, (255, 230, 120, 170), 40, 10)
    for i in range(8):
        a = 2 * math.pi * i / 8 + 0.3
        draw_coin(canvas, c + 78 * math.cos(a), c + 78 * math.sin(a), 18)
    draw_coin(canvas, c, c, 30)
    return canvas.result()


def video_mark(size=64):
    """A video camera: the ad button's mark."""
    canvas = Canvas(size, size)
    canvas.paint(rgba("FFFFFF"), rounded_mask(canvas, (4, 16, 42, 48), 8))
    canvas.paint(rgba("FFFFFF"), polygon_mask(canvas, [(44, 32), (60, 18), (60, 46)]))
    canvas.paint(rgba("F0862A"), polygon_mask(canvas, [(18, 24), (32, 32), (18, 40)]))
    return canvas.result()


def sprites():
    """(file name under Sprites/Complete, image) for every sprite of the module."""
    return [("result_banner", result_banner()), ("light_rays", light_rays()), ("node_panel", node_panel()),
            ("bar_bg", bar(440, 40, "6E4220", "4A2A10", "3A200A")), ("bar_fill", bar(440, 40, "9CF06A", "3FAE2E", "1D5E24")),
            ("dot", dot()), ("chest_closed", chest(False)), ("chest_open", chest(True)), ("bubble", bubble()),
            ("reel_frame", reel_frame()), ("reel_cell", reel_cell()), ("mark_nice", mark_bg("5BD65B")),
            ("mark_lucky", mark_bg("B266FF")), ("sparkle_nice", sparkles("D8FFB0")),
            ("sparkle_lucky", sparkles("F2D2FF")), ("coin_burst", coin_burst()), ("video_mark", video_mark())]


def write(out):
    """Writes the module's sprites and answers their images."""
    return out.pngs("Sprites/Complete/", sprites())

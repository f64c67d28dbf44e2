"""Level-end sprites: the coin panel with its shop button and badge, the difficulty badge, and (later in this
module) the level-failed page, the level-entry tip and the praise words."""

from PIL import ImageChops

from artlib import (LATIN_FONT, Canvas, blurred, ellipse_mask, glow_flash, glyph_mask, mix, paint_star, polygon_mask,
                    rgba, rounded_mask, soft_disc)
from ui import bevel_box, draw_coin, frame_line, title_ribbon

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
    glow_flash(canvas, (255, 220, 90, 140), 24, (255, 245, 180, 220), 8, 0.28, 10)
    for x, y, r in ((c - 62, c - 40, 10), (c + 58, c - 50, 8), (c + 50, c + 52, 11), (c - 54, c + 48, 7)):
        paint_star(canvas, (255, 255, 230, 255), x, y, r, r * 0.35, 4)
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
            ("coin_burst", coin_burst()), ("difficulty_badge", difficulty_badge())] + failed_sprites()


# ---- level-failed page -----------------------------------------------------------------------------

def failed_frame(width=620, height=820):
    """A cool slate dialog with a dark red ribbon: the level was lost."""
    canvas = Canvas(width, height, scale=2)
    bevel_box(canvas, (8, 40, width - 10, height - 12), 44, rgba("F4F1FA"), rgba("D9D3E8"), rgba("6B5F8A"))
    frame_line(canvas, (26, 108, width - 28, height - 30), 30, rgba("B8AED0"))
    title_ribbon(canvas, (width * 0.12, 8, width * 0.88, 100), 28, (30, 10, 40, 90), rgba("4A1830"), rgba("B84A6A"),
                 rgba("7E2846"), 55, (16, 9, 38))
    return canvas.result()


def broken_heart(size=150):
    canvas = Canvas(size, size)
    c = size / 2
    heart = canvas.mask()
    from PIL import ImageDraw
    draw = ImageDraw.Draw(heart)
    r = size * 0.22
    draw.ellipse(canvas.box((c - 2 * r, c - r * 1.3, c, c + r * 0.7)), fill=255)
    draw.ellipse(canvas.box((c, c - r * 1.3, c + 2 * r, c + r * 0.7)), fill=255)
    draw.polygon(canvas.pts([(c - 2 * r + 2, c), (c + 2 * r - 2, c), (c, c + r * 2.2)]), fill=255)
    canvas.paint((40, 0, 20, 90), blurred(heart, canvas.s(3)))
    canvas.paint(rgba("C2305A"), heart)
    canvas.paint((255, 255, 255, 80), blurred(ellipse_mask(canvas, (c - r * 1.6, c - r * 1.0, c - r * 0.5,
                                                                     c - r * 0.2)), canvas.s(1.5)))
    crack = polygon_mask(canvas, [(c - 3, c - r * 1.1), (c + 6, c - r * 0.3), (c - 6, c + r * 0.4),
                                  (c + 5, c + r * 1.2), (c + 1, c + r * 2.2), (c - 2, c + r * 1.2),
                                  (c - 10, c + r * 0.4), (c + 1, c - r * 0.3), (c - 8, c - r * 1.1)])
    canvas.paint(rgba("F4F1FA"), crack)
    return canvas.result()


def ring(size, width, colour, alpha=255):
    canvas = Canvas(size, size)
    band = ImageChops.subtract(ellipse_mask(canvas, (4, 4, size - 4, size - 4)),
                               ellipse_mask(canvas, (4 + width, 4 + width, size - 4 - width, size - 4 - width)))
    canvas.paint(rgba(colour, alpha), band)
    return canvas.result()


def countdown_back(size=170):
    canvas = Canvas(size, size)
    canvas.paint((0, 0, 0, 60), blurred(ellipse_mask(canvas, (6, 10, size - 2, size - 2)), canvas.s(3)))
    canvas.paint(rgba("5A4C7A"), ellipse_mask(canvas, (4, 4, size - 4, size - 4)))
    canvas.paint(rgba("3A2F55"), ellipse_mask(canvas, (22, 22, size - 22, size - 22)))
    return canvas.result()


def video_icon(size=56):
    canvas = Canvas(size, size)
    canvas.paint(rgba("FFFFFF"), rounded_mask(canvas, (4, 12, size * 0.68, size - 12), 7))
    canvas.paint(rgba("FFFFFF"), polygon_mask(canvas, [(size * 0.64, size / 2), (size - 4, 12), (size - 4, size - 12)]))
    canvas.paint(rgba("F0862A"), polygon_mask(canvas, [(15, 20), (15, size - 20), (29, size / 2)]))
    return canvas.result()


def failed_sprites():
    return [("failed_frame", failed_frame()), ("broken_heart", broken_heart()), ("countdown_back", countdown_back()),
            ("countdown_ring", ring(170, 16, "FFC35A")), ("video", video_icon()),
            ("net_weak", net_mark(False)), ("net_lost", net_mark(True)),
            ("hint_marker", hint_marker())] + [(f"tip_bg_{k + 1}", tip_background(k)) for k in range(3)] + [
                ("praise_rays", praise_rays()), ("challenge_banner", challenge_banner())]


def net_mark(lost, size=56):
    """A wifi fan; the weak mark lights one bar, the lost mark is struck through."""
    canvas = Canvas(size, size)
    c, base = size / 2, size - 10
    for k, r in enumerate((40, 28, 16)):
        arc = ImageChops.subtract(ellipse_mask(canvas, (c - r, base - r, c + r, base + r)),
                                  ellipse_mask(canvas, (c - r + 6, base - r + 6, c + r - 6, base + r - 6)))
        wedge = polygon_mask(canvas, [(c, base), (c - r * 1.2, base - r * 1.2), (c + r * 1.2, base - r * 1.2)])
        lit = not lost and k == 2
        canvas.paint(rgba("FFC35A" if lit else "BDB6CF"), ImageChops.multiply(arc, wedge))
    canvas.paint(rgba("FFC35A" if not lost else "BDB6CF"), ellipse_mask(canvas, (c - 5, base - 8, c + 5, base + 2)))
    if lost:
        canvas.paint(rgba("E8322E"), polygon_mask(canvas, [(8, 12), (14, 6), (size - 8, size - 12),
                                                           (size - 14, size - 6)]))
    return canvas.result()


def hint_marker(size=150):
    """A soft golden halo drawn over a hinted tile."""
    canvas = Canvas(size, size)
    band = ImageChops.subtract(ellipse_mask(canvas, (10, 10, size - 10, size - 10)),
                               ellipse_mask(canvas, (26, 26, size - 26, size - 26)))
    canvas.paint((255, 225, 110, 200), blurred(band, canvas.s(4)))
    canvas.paint((255, 245, 190, 230), ImageChops.subtract(ellipse_mask(canvas, (16, 16, size - 16, size - 16)),
                                                           ellipse_mask(canvas, (21, 21, size - 21, size - 21))))
    return canvas.result()


# ---- level-entry tip ---------------------------------------------------------------------------------

TIP_COLOURS = [("7CD35C", "2F9A3A", "1D5E24"), ("6CC8FF", "2A7FD8", "17467E"), ("C38CFF", "7A4AD0", "46287E")]


def tip_background(style, width=600, height=150):
    """A wide banner with a flag-like notch at each end, one colour per style."""
    top, bottom, rim = TIP_COLOURS[style]
    canvas = Canvas(width, height, scale=2)
    from artlib import vertical_gradient
    shape = [(0, 14), (width, 14), (width - 34, height / 2), (width, height - 14), (0, height - 14),
             (34, height / 2)]
    canvas.paint((0, 0, 0, 90), blurred(polygon_mask(canvas, [(x + 3, y + 6) for x, y in shape]), canvas.s(4)))
    canvas.paint(rgba(rim), polygon_mask(canvas, shape))
    inner = [(8, 20), (width - 8, 20), (width - 40, height / 2), (width - 8, height - 20), (8, height - 20),
             (40, height / 2)]
    canvas.paint(vertical_gradient(canvas.image.size, rgba(top), rgba(bottom)), polygon_mask(canvas, inner))
    canvas.paint((255, 255, 255, 60), rounded_mask(canvas, (52, 26, width - 52, height / 2 - 6), 12))
    for x in (70, width - 70):
        paint_star(canvas, (255, 255, 255, 200), x, height / 2, 14, 5, 4)
    return canvas.result()


# ---- encouragement -----------------------------------------------------------------------------------

def praise_rays(size=360):
    """Gold rays behind the praise word."""
    canvas = Canvas(size, size)
    c = size / 2
    soft_disc(canvas, (255, 214, 90, 150), 60, 12)
    import math
    for k in range(12):
        a = k * math.pi / 6
        tip = (c + math.cos(a) * (c - 6), c + math.sin(a) * (c - 6))
        left = (c + math.cos(a - 0.12) * 40, c + math.sin(a - 0.12) * 40)
        right = (c + math.cos(a + 0.12) * 40, c + math.sin(a + 0.12) * 40)
        canvas.paint((255, 240, 170, 170), polygon_mask(canvas, [left, tip, right]))
    paint_star(canvas, (255, 250, 220, 235), c, c, 70, 30, 8)
    return canvas.result()


def challenge_banner(width=560, height=150):
    """A fiery ribbon behind the challenge word."""
    canvas = Canvas(width, height, scale=2)
    from artlib import vertical_gradient
    shape = [(0, 20), (width, 20), (width - 40, height / 2), (width, height - 20), (0, height - 20),
             (40, height / 2)]
    canvas.paint((60, 0, 0, 110), blurred(polygon_mask(canvas, [(x + 3, y + 6) for x, y in shape]), canvas.s(4)))
    canvas.paint(rgba("7A1F1F"), polygon_mask(canvas, shape))
    inner = [(8, 27), (width - 8, 27), (width - 46, height / 2), (width - 8, height - 27), (8, height - 27),
             (46, height / 2)]
    canvas.paint(vertical_gradient(canvas.image.size, rgba("FFB347"), rgba("E0402A")), polygon_mask(canvas, inner))
    canvas.paint((255, 255, 255, 70), rounded_mask(canvas, (60, 32, width - 60, height / 2 - 4), 10))
    return canvas.result()

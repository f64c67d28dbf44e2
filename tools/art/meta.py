"""Dialog and meta-feature sprites: dialog frames, toasts, buttons, stars, the shop's cells and no-ads
pack, the award wheel, league cells and medals, the gold tree and the story-book cover frame."""

import math

from PIL import ImageChops

from artlib import (LATIN_FONT, Canvas, blurred, ellipse_mask, glow_flash, glyph_mask, mix, polygon_mask, rgba,
                    rounded_mask, star_points, vertical_gradient)
from ui import bevel_box, draw_coin, frame_line, title_ribbon

# Dialog frame sizes the view assets use (width, height).
FRAME_SIZES = [(600, 420), (600, 520), (620, 640), (640, 760), (660, 900), (660, 1100), (680, 1100), (680, 1240)]
# Button looks by name: top, bottom and rim colours.
BUTTON_COLOURS = {
    "green": ("7CD35C", "2F9A3A", "1D5E24"),
    "orange": ("FFC35A", "F0862A", "9A4A10"),
    "blue": ("6CC8FF", "2A7FD8", "17467E"),
    "grey": ("D8D8D8", "9A9A9A", "5E5E5E"),
}
BUTTON_SIZES = [(260, 96), (320, 104), (220, 84)]
WHEEL_SEGMENTS = 6
WHEEL_COLOURS = ["FFD55A", "FF8A5C", "7CD35C", "6CC8FF", "C38CFF", "FF6F91"]


def frame(width, height):
    """An ivory dialog with a gold rim and a red ribbon band for its title."""
    canvas = Canvas(width, height, scale=2)
    bevel_box(canvas, (8, 36, width - 10, height - 12), 40, rgba("FFF8E6"), rgba("F1E2C0"), rgba("B88A2A"))
    frame_line(canvas, (24, 100, width - 26, height - 28), 28, rgba("E2C27A"))
    title_ribbon(canvas, (width * 0.14, 6, width * 0.86, 92), 26, (60, 10, 10, 90), rgba("7A1F1F"), rgba("F0605A"),
                 rgba("C2302E"), 60, (14, 8, 36))
    return canvas.result()


def toast_box():
    canvas = Canvas(600, 96, scale=2)
    canvas.paint((0, 0, 0, 70), blurred(rounded_mask(canvas, (6, 10, 596, 94), 40), canvas.s(3)))
    canvas.paint((40, 30, 24, 225), rounded_mask(canvas, (4, 4, 594, 88), 40))
    rim = ImageChops.subtract(rounded_mask(canvas, (4, 4, 594, 88), 40), rounded_mask(canvas, (7, 7, 591, 85), 37))
    canvas.paint(rgba("E8C060", 200), rim)
    return canvas.result()


def button(width, height, colour):
    top, bottom, rim = BUTTON_COLOURS[colour]
    canvas = Canvas(width, height)
    radius = min(34, height // 2 - 6)
    bevel_box(canvas, (6, 4, width - 6, height - 8), radius, rgba(top), rgba(bottom), rgba(rim))
    canvas.paint((255, 255, 255, 70), rounded_mask(canvas, (18, 10, width - 18, height * 0.42), radius - 10))
    return canvas.result()


def close_button():
    canvas = Canvas(84, 84)
    canvas.paint((40, 0, 0, 110), blurred(ellipse_mask(canvas, (6, 9, 80, 83)), canvas.s(2)))
    canvas.paint(rgba("7A1F1F"), ellipse_mask(canvas, (4, 4, 78, 78)))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("FF7A6A"), rgba("D0302C")), ellipse_mask(canvas, (9, 9, 73, 73)))
    cross = canvas.mask()
    from PIL import ImageDraw
    draw = ImageDraw.Draw(cross)
    for a, b in (((27, 27), (55, 55)), ((55, 27), (27, 55))):
        draw.line([canvas.s(a[0]), canvas.s(a[1]), canvas.s(b[0]), canvas.s(b[1])], fill=255, width=canvas.s(9))
    canvas.paint((255, 255, 255, 255), cross)
    return canvas.result()


def star(lit, size=96):
    canvas = Canvas(size, size)
    c = size / 2
    canvas.paint((60, 40, 0, 90), blurred(polygon_mask(canvas, star_points(c + 2, c + 4, c - 4, c * 0.45)), canvas.s(2)))
    canvas.paint(rgba("B07A10") if lit else rgba("8A8A8A"), polygon_mask(canvas, star_points(c, c, c - 4, c * 0.45)))
    top, bottom = (rgba("FFF27A"), rgba("FFB020")) if lit else (rgba("E4E4E4"), rgba("B8B8B8"))
    canvas.paint(vertical_gradient(canvas.image.size, top, bottom),
                 polygon_mask(canvas, star_points(c, c, c - 10, c * 0.38)))
    return canvas.result()


def shop_cell(width=640, height=150, colour=("FFFDF4", "F6E6C2")):
    canvas = Canvas(width, height, scale=2)
    top = rgba(colour[0]) if isinstance(colour[0], str) else colour[0]
    bottom = rgba(colour[1]) if isinstance(colour[1], str) else colour[1]
    bevel_box(canvas, (6, 6, width - 8, height - 10), 26, top, bottom, rgba("C89A48"))
    return canvas.result()


def no_ads_icon(size=200):
    """A TV screen with "AD" crossed out by a red ring."""
    canvas = Canvas(size, size)
    s = size / 200
    bevel_box(canvas, (30 * s, 50 * s, 170 * s, 150 * s), 16 * s, rgba("6CC8FF"), rgba("2A7FD8"), rgba("17467E"))
    canvas.paint((255, 255, 255, 255), glyph_mask(canvas, "AD", LATIN_FONT, 56 * s, (100 * s, 100 * s)))
    ring = ImageChops.subtract(ellipse_mask(canvas, (14 * s, 14 * s, 186 * s, 186 * s)),
                               ellipse_mask(canvas, (30 * s, 30 * s, 170 * s, 170 * s)))
    bar = polygon_mask(canvas, [(45 * s, 58 * s), (58 * s, 45 * s), (155 * s, 142 * s), (142 * s, 155 * s)])
    canvas.paint(rgba("E8322E"), ImageChops.lighter(ring, bar))
    return canvas.result()


def wheel(size=600):
    """Six coloured segments with gold studs; segment 0 is centred at the top, then clockwise."""
    canvas = Canvas(size, size, scale=2)
    c = size / 2
    canvas.paint((40, 20, 0, 120), blurred(ellipse_mask(canvas, (8, 14, size - 4, size)), canvas.s(6)))
    canvas.paint(rgba("8A4A10"), ellipse_mask(canvas, (4, 4, size - 4, size - 4)))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("FFD86A"), rgba("D08A20")),
                 ellipse_mask(canvas, (14, 14, size - 14, size - 14)))
    r = c - 40
    for i in range(WHEEL_SEGMENTS):
        a0 = -90 - 30 + i * 60
        pts = [(c, c)] + [(c + r * math.cos(math.radians(a0 + t)), c + r * math.sin(math.radians(a0 + t)))
                          for t in range(0, 61, 3)]
        canvas.paint(rgba(WHEEL_COLOURS[i]), polygon_mask(canvas, pts))
        edge = [(c, c), (c + r * math.cos(math.radians(a0)), c + r * math.sin(math.radians(a0)))]
        canvas.paint(rgba("FFF4D0"), polygon_mask(canvas, [edge[0], edge[1],
                                                           (edge[1][0] + 3, edge[1][1] + 3), (c + 3, c + 3)]))
    for i in range(WHEEL_SEGMENTS * 2):
        a = math.radians(-90 + i * 30)
        x, y = c + (c - 27) * math.cos(a), c + (c - 27) * math.sin(a)
        canvas.paint(rgba("FFFBE0"), ellipse_mask(canvas, (x - 8, y - 8, x + 8, y + 8)))
    return canvas.result()


def wheel_hub(size=180):
    canvas = Canvas(size, size)
    c = size / 2
    canvas.paint(rgba("8A1F1F"), polygon_mask(canvas, [(c - 26, 40), (c, 0), (c + 26, 40)]))
    canvas.paint((40, 0, 0, 110), blurred(ellipse_mask(canvas, (24, 30, size - 20, size - 14)), canvas.s(3)))
    canvas.paint(rgba("8A1F1F"), ellipse_mask(canvas, (22, 22, size - 22, size - 22)))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("FF7A6A"), rgba("C82E2A")),
                 ellipse_mask(canvas, (30, 30, size - 30, size - 30)))
    canvas.paint((255, 255, 255, 80), ellipse_mask(canvas, (46, 36, size - 46, c - 4)))
    return canvas.result()


def league_cell(top):
    colours = ("FFF4C8", "F2D27A") if top else ("FFFDF4", "EFE2C4")
    return shop_cell(620, 110, colours)


def own_cell():
    return shop_cell(620, 110, ("DDF6C8", "A8DC84"))


def medal(place, size=96):
    colours = {1: ("FFE36A", "E0A020"), 2: ("F0F0F0", "A8B0B8"), 3: ("F0B080", "B06A30")}[place]
    canvas = Canvas(size, size)
    c = size / 2
    canvas.paint(rgba("C02A2A"), polygon_mask(canvas, [(c - 24, 0), (c - 6, 0), (c + 4, 40), (c - 12, 44)]))
    canvas.paint(rgba("2A5AC0"), polygon_mask(canvas, [(c + 24, 0), (c + 6, 0), (c - 4, 40), (c + 12, 44)]))
    canvas.paint(rgba("8A5A10"), ellipse_mask(canvas, (12, 24, size - 12, size - 2)))
    canvas.paint(vertical_gradient(canvas.image.size, rgba(colours[0]), rgba(colours[1])),
                 ellipse_mask(canvas, (17, 29, size - 17, size - 7)))
    canvas.paint(rgba("6A3A00"), glyph_mask(canvas, str(place), LATIN_FONT, 34, (c, c + 12)))
    return canvas.result()


def gold_tree(size=256):
    """A golden tree: a brown trunk and a round crown of gold leaves with coin fruit."""
    canvas = Canvas(size, size)
    s = size / 256
    canvas.paint((40, 30, 0, 90), blurred(ellipse_mask(canvas, (50 * s, 220 * s, 206 * s, 250 * s)), canvas.s(4)))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("A0642A"), rgba("6A3A14")),
                 polygon_mask(canvas, [(112 * s, 236 * s), (144 * s, 236 * s), (136 * s, 150 * s), (120 * s, 150 * s)]))
    for cx, cy, r in ((128, 96, 78), (70, 122, 46), (186, 122, 46), (100, 60, 44), (158, 60, 44)):
        box = ((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s)
        canvas.paint(rgba("A07010"), ellipse_mask(canvas, box))
        inner = ((cx - r + 5) * s, (cy - r + 5) * s, (cx + r - 5) * s, (cy + r - 5) * s)
        canvas.paint(vertical_gradient(canvas.image.size, rgba("FFF08A"), rgba("F0B020")), ellipse_mask(canvas, inner))
    for cx, cy in ((92, 104), (150, 84), (128, 132), (178, 124), (110, 62)):
        draw_coin(canvas, cx * s, cy * s, 13 * s)
    return canvas.result()


def book_frame(width=260, height=340):
    """A gold frame laid over a story-book cover picture."""
    canvas = Canvas(width, height, scale=2)
    outer = rounded_mask(canvas, (2, 2, width - 2, height - 2), 22)
    hole = rounded_mask(canvas, (14, 14, width - 14, height - 14), 14)
    canvas.paint(vertical_gradient(canvas.image.size, rgba("FFE38A"), rgba("B8801A")), ImageChops.subtract(outer, hole))
    return canvas.result()


def lock_icon(size=96):
    canvas = Canvas(size, size)
    s = size / 96
    shackle = ImageChops.subtract(rounded_mask(canvas, (26 * s, 8 * s, 70 * s, 60 * s), 22 * s),
                                  rounded_mask(canvas, (35 * s, 17 * s, 61 * s, 60 * s), 13 * s))
    canvas.paint(rgba("9AA0A8"), shackle)
    bevel_box(canvas, (16 * s, 42 * s, 80 * s, 90 * s), 10 * s, rgba("FFD86A"), rgba("D0902A"), rgba("7A4A10"))
    canvas.paint(rgba("5A3410"), ellipse_mask(canvas, (42 * s, 56 * s, 54 * s, 68 * s)))
    return canvas.result()


def spinner(size=96):
    canvas = Canvas(size, size)
    c = size / 2
    for i in range(8):
        a = math.radians(i * 45 - 90)
        x, y = c + 32 * math.cos(a), c + 32 * math.sin(a)
        canvas.paint((255, 255, 255, 60 + i * 24), ellipse_mask(canvas, (x - 8, y - 8, x + 8, y + 8)))
    return canvas.result()


BUNDLE_COLOURS = {1: ("8FD8FF", "3A8ED8"), 2: ("B8F08A", "4CAF3A"), 3: ("FFB8E0", "D0508A"), 4: ("FFE38A", "E09A20")}


def gift_box(colours, size=160):
    """A wrapped present: the bundle picture of a big shop cell."""
    canvas = Canvas(size, size)
    s = size / 160
    canvas.paint((40, 20, 0, 90), blurred(rounded_mask(canvas, (22 * s, 60 * s, 142 * s, 152 * s), 12 * s), canvas.s(3)))
    bevel_box(canvas, (20 * s, 62 * s, 140 * s, 148 * s), 12 * s, rgba(colours[0]), rgba(colours[1]), rgba("5A3A1A"), False)
    bevel_box(canvas, (12 * s, 40 * s, 148 * s, 72 * s), 10 * s, rgba(colours[0]), rgba(colours[1]), rgba("5A3A1A"), False)
    canvas.paint(rgba("E8322E"), polygon_mask(canvas, [(70 * s, 40 * s), (90 * s, 40 * s), (90 * s, 148 * s), (70 * s, 148 * s)]))
    for sign in (-1, 1):
        canvas.paint(rgba("E8322E"), ellipse_mask(canvas, (80 * s + sign * 26 * s - 22 * s, 14 * s,
                                                           80 * s + sign * 26 * s + 22 * s, 44 * s)))
    canvas.paint(rgba("FFD86A"), ellipse_mask(canvas, (70 * s, 26 * s, 90 * s, 46 * s)))
    return canvas.result()


def discount_badge(size=112):
    canvas = Canvas(size, size)
    c = size / 2
    canvas.paint((60, 0, 0, 90), blurred(polygon_mask(canvas, star_points(c + 2, c + 3, c - 4, c - 16, 12)), canvas.s(2)))
    canvas.paint(rgba("B8201E"), polygon_mask(canvas, star_points(c, c, c - 4, c - 16, 12)))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("FF6A5A"), rgba("E0302A")),
                 polygon_mask(canvas, star_points(c, c, c - 9, c - 20, 12)))
    return canvas.result()


def shop_background(width=720, height=1560):
    canvas = Canvas(width, height, scale=1)
    canvas.paint(vertical_gradient(canvas.image.size, rgba("FFE9B8"), rgba("F2C98A")), canvas.mask().point(lambda _: 255))
    for i in range(0, height, 48):
        canvas.paint((255, 255, 255, 26), rounded_mask(canvas, (0, i, width, i + 20), 0))
    return canvas.result()


def header_bar(width=720, height=150):
    canvas = Canvas(width, height, scale=2)
    canvas.paint((60, 20, 0, 100), blurred(rounded_mask(canvas, (0, 0, width, height - 4), 0), canvas.s(4)))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("F0605A"), rgba("B82A28")), rounded_mask(canvas, (0, 0, width, height - 12), 0))
    canvas.paint(rgba("FFD86A"), rounded_mask(canvas, (0, height - 16, width, height - 10), 0))
    return canvas.result()


def asset_pill(width=160, height=64):
    canvas = Canvas(width, height)
    canvas.paint((40, 20, 0, 200), rounded_mask(canvas, (2, 2, width - 2, height - 2), height / 2 - 2))
    return canvas.result()


def glow_ring(size=660):
    canvas = Canvas(size, size, scale=1)
    ring = ImageChops.subtract(ellipse_mask(canvas, (6, 6, size - 6, size - 6)),
                               ellipse_mask(canvas, (40, 40, size - 40, size - 40)))
    canvas.paint((255, 240, 150, 200), blurred(ring, 10))
    return canvas.result()


def burst(size=220):
    canvas = Canvas(size, size)
    glow_flash(canvas, (255, 230, 120, 150), 30, (255, 250, 200, 230), 6, 0.35, 8)
    return canvas.result()


def info_button(size=84):
    canvas = Canvas(size, size)
    canvas.paint((0, 20, 60, 110), blurred(ellipse_mask(canvas, (6, 9, size - 4, size - 1)), canvas.s(2)))
    canvas.paint(rgba("17467E"), ellipse_mask(canvas, (4, 4, size - 6, size - 6)))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("6CC8FF"), rgba("2A7FD8")),
                 ellipse_mask(canvas, (9, 9, size - 11, size - 11)))
    canvas.paint((255, 255, 255, 255), glyph_mask(canvas, "?", LATIN_FONT, 46, (size / 2 - 1, size / 2 - 2)))
    return canvas.result()


def tips_arrow(size=40):
    canvas = Canvas(size, size)
    canvas.paint(rgba("5A3A1A", 235), polygon_mask(canvas, [(0, 0), (size, 0), (size / 2, size * 0.8)]))
    return canvas.result()


def tips_box(width=440, height=190):
    canvas = Canvas(width, height, scale=2)
    canvas.paint((0, 0, 0, 80), blurred(rounded_mask(canvas, (4, 8, width - 2, height - 2), 24), canvas.s(3)))
    canvas.paint(rgba("5A3A1A", 235), rounded_mask(canvas, (2, 2, width - 4, height - 6), 24))
    return canvas.result()


def sprites():
    """(file name under Sprites/Meta, image) for every sprite of the module."""
    out = [(f"frame_{w}x{h}", frame(w, h)) for w, h in FRAME_SIZES]
    out.append(("toast_box", toast_box()))
    for colour in BUTTON_COLOURS:
        for w, h in BUTTON_SIZES:
            out.append((f"btn_{colour}_{w}x{h}", button(w, h, colour)))
    out += [("btn_close", close_button()), ("star_on", star(True)), ("star_off", star(False)),
            ("shop_cell", shop_cell()), ("shop_cell_gold", shop_cell(colour=("FFF4C8", "F2D27A"))),
            ("no_ads", no_ads_icon()), ("wheel", wheel()), ("wheel_hub", wheel_hub()),
            ("rank_cell", league_cell(False)), ("rank_cell_top", league_cell(True)), ("rank_cell_me", own_cell()),
            ("medal_1", medal(1)), ("medal_2", medal(2)), ("medal_3", medal(3)), ("gold_tree", gold_tree()),
            ("gold_tree_small", gold_tree(72)), ("book_frame", book_frame()), ("lock", lock_icon()),
            ("spinner", spinner()), ("discount", discount_badge()), ("shop_bg", shop_background()),
            ("header_bar", header_bar()), ("wheel_glow", glow_ring()), ("burst", burst()),
            ("btn_info", info_button()), ("rule_row", shop_cell(560, 96)),
            ("rank_top_card", shop_cell(200, 290, ("FFF4C8", "F2D27A"))), ("tips_arrow", tips_arrow()),
            ("tips_box", tips_box()), ("rank_panel", shop_cell(680, 1240, ("FFF8E6", "F1E2C0"))), ("asset_pill", asset_pill()), ("shop_cell_spread", shop_cell(640, 96))]
    for number, colours in BUNDLE_COLOURS.items():
        out.append((f"gift_{number}", gift_box(colours)))
        out.append((f"shop_big_bg_{number}", shop_cell(640, 300, (mix(rgba(colours[0]), (255, 255, 255, 255), 0.7),
                                                                   mix(rgba(colours[0]), (255, 255, 255, 255), 0.35)))))
    return out + league_sprites()


def rank_up_arrow(width=72, height=96):
    """The green arrow beside the player's row while the list travels up."""
    canvas = Canvas(width, height)
    c = width / 2
    points = [(c, 4), (width - 4, 44), (c + 14, 44), (c + 14, height - 6), (c - 14, height - 6), (c - 14, 44), (4, 44)]
    canvas.paint((0, 40, 0, 110), blurred(polygon_mask(canvas, [(x + 2, y + 4) for x, y in points]), canvas.s(2)))
    canvas.paint(rgba("1D5E24"), polygon_mask(canvas, points))
    inner = [(c, 12), (width - 14, 40), (c + 9, 40), (c + 9, height - 11), (c - 9, height - 11), (c - 9, 40), (14, 40)]
    canvas.paint(vertical_gradient(canvas.image.size, rgba("B8F08A"), rgba("3FAF3A")), polygon_mask(canvas, inner))
    return canvas.result()


def rank_row_glow(width=660, height=150):
    """A golden glow around the player's row when it arrives at its new place."""
    canvas = Canvas(width, height, scale=2)
    ring = ImageChops.subtract(rounded_mask(canvas, (8, 8, width - 8, height - 8), 40),
                               rounded_mask(canvas, (24, 24, width - 24, height - 24), 28))
    canvas.paint((255, 214, 90, 230), blurred(ring, canvas.s(5)))
    canvas.paint((255, 245, 190, 255), ImageChops.subtract(rounded_mask(canvas, (18, 18, width - 18, height - 18), 32),
                                                           rounded_mask(canvas, (22, 22, width - 22, height - 22), 29)))
    return canvas.result()


def rank_place(place, size=250):
    """The glow and rays behind a top cell whose place the player takes: gold, silver or bronze."""
    colours = {1: (255, 222, 90), 2: (225, 232, 240), 3: (240, 170, 110)}[place]
    canvas = Canvas(size, size)
    c = size / 2
    for i in range(12):
        a = math.radians(i * 30)
        b = math.radians(i * 30 + 9)
        canvas.paint(colours + (120,), polygon_mask(canvas, [(c, c), (c + c * math.cos(a), c + c * math.sin(a)),
                                                              (c + c * math.cos(b), c + c * math.sin(b))]))
    canvas.paint(colours + (150,), blurred(ellipse_mask(canvas, (c - 80, c - 80, c + 80, c + 80)), canvas.s(10)))
    for dx, dy, r in ((-70, -86, 9), (76, -70, 7), (-84, 60, 6), (88, 78, 8)):
        canvas.paint((255, 255, 240, 255), polygon_mask(canvas, star_points(c + dx, c + dy, r * 1.8, r * 0.6, 4)))
    return canvas.result()


def add_tree_bg(width=160, height=64):
    canvas = Canvas(width, height)
    canvas.paint((60, 30, 0, 90), blurred(rounded_mask(canvas, (4, 8, width - 2, height - 2), 28), canvas.s(2)))
    canvas.paint((255, 250, 225, 235), rounded_mask(canvas, (2, 2, width - 4, height - 6), 28))
    rim = ImageChops.subtract(rounded_mask(canvas, (2, 2, width - 4, height - 6), 28),
                              rounded_mask(canvas, (5, 5, width - 7, height - 9), 25))
    canvas.paint(rgba("E0A020"), rim)
    return canvas.result()


def gold_leaf(size=72):
    """What flies from a golden-tree tile to the counter: a gold leaf with a coin."""
    canvas = Canvas(size, size)
    s = size / 72
    leaf = [(10 * s, 62 * s), (14 * s, 30 * s), (34 * s, 10 * s), (62 * s, 8 * s), (58 * s, 36 * s), (38 * s, 58 * s)]
    canvas.paint((255, 220, 80, 120), blurred(polygon_mask(canvas, leaf), canvas.s(4)))
    canvas.paint(rgba("A07010"), polygon_mask(canvas, leaf))
    inner = [(x * 0.86 + 5 * s, y * 0.86 + 5 * s) for x, y in leaf]
    canvas.paint(vertical_gradient(canvas.image.size, rgba("FFF08A"), rgba("F0B020")), polygon_mask(canvas, inner))
    from PIL import ImageDraw
    vein = canvas.mask()
    ImageDraw.Draw(vein).line([canvas.s(14 * s), canvas.s(58 * s), canvas.s(56 * s), canvas.s(14 * s)], fill=255,
                              width=canvas.s(3 * s))
    canvas.paint(rgba("C78516"), vein)
    draw_coin(canvas, 50 * s, 52 * s, 13 * s)
    return canvas.result()


def gold_sparkle(size=180):
    """The burst where a flying leaf lands on the counter."""
    canvas = Canvas(size, size)
    c = size / 2
    glow_flash(canvas, (255, 230, 120, 170), 40, (255, 248, 200, 240), 12, 0.22, 8)
    for i in range(8):
        a = math.radians(i * 45 + 22)
        x, y = c + (c - 22) * math.cos(a), c + (c - 22) * math.sin(a)
        draw_coin(canvas, x, y, 7)
    return canvas.result()


def gold_tree_counter(width=230, height=90):
    """The counter's box at the top of the level: a dark pill with a gold rim."""
    canvas = Canvas(width, height, scale=2)
    canvas.paint((0, 0, 0, 90), blurred(rounded_mask(canvas, (4, 8, width - 2, height - 2), height / 2 - 4), canvas.s(3)))
    canvas.paint(rgba("E0A020"), rounded_mask(canvas, (2, 2, width - 4, height - 6), height / 2 - 5))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("6A4A1C", 240), rgba("3A2410", 240)),
                 rounded_mask(canvas, (6, 6, width - 8, height - 10), height / 2 - 9))
    canvas.paint((255, 255, 255, 40), rounded_mask(canvas, (16, 10, width - 18, height * 0.4), 18))
    return canvas.result()


def league_sprites():
    """The rank-change dialog's effects and the in-level counter with its flying leaf and landing burst."""
    return [("rank_up_arrow", rank_up_arrow()), ("rank_row_glow", rank_row_glow()), ("rank_place_1", rank_place(1)),
            ("rank_place_2", rank_place(2)), ("rank_place_3", rank_place(3)), ("add_tree_bg", add_tree_bg()),
            ("gold_leaf", gold_leaf()), ("gold_sparkle", gold_sparkle()), ("gold_tree_counter", gold_tree_counter())]


def shop_item_icons():
    """(name under ImageAtlas/Shop, image): the shop header's item pictures, by item id."""
    from ui import coin_icon, hint_icon, shuffle_icon, undo_icon
    return [("shop_dj_1", hint_icon(72)), ("shop_dj_2", shuffle_icon(72)), ("shop_dj_3", undo_icon(72)),
            ("shop_dj_4", coin_icon(72))]

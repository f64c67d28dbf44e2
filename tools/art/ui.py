"""UI sprites: dock bar, button base, panel frame, coin, power-up and award icons."""

import math

from PIL import ImageChops, ImageDraw

from artlib import (LATIN_FONT, Canvas, blurred, ellipse_mask, glyph_mask, mix, polygon_mask, rgba, rounded_mask,
                    shifted, vertical_gradient)

DOCK_SLOTS = 7


def bevel_box(canvas, box, radius, top, bottom, rim, shadow=True):
    if shadow:
        canvas.paint((20, 20, 30, 110), blurred(rounded_mask(canvas, (box[0] + 2, box[1] + 5, box[2] + 2, box[3] + 5),
                                                              radius), canvas.s(3)))
    outer = rounded_mask(canvas, box, radius)
    canvas.paint(rim, outer)
    inner_box = (box[0] + 3, box[1] + 3, box[2] - 3, box[3] - 3)
    inner = rounded_mask(canvas, inner_box, max(1, radius - 3))
    canvas.paint(vertical_gradient(canvas.image.size, top, bottom), inner)
    highlight = ImageChops.subtract(inner, shifted(inner, 0, canvas.s(3)))
    canvas.paint((255, 255, 255, 120), blurred(highlight, canvas.s(1)))
    return inner


def frame_line(canvas, box, radius, colour):
    """A thin rounded line inside a dialog's body, 4 units wide."""
    line = ImageChops.subtract(rounded_mask(canvas, box, radius),
                               rounded_mask(canvas, (box[0] + 4, box[1] + 4, box[2] - 4, box[3] - 4), radius - 3))
    canvas.paint(colour, line)


def title_ribbon(canvas, ribbon, radius, shadow, band, top, bottom, gloss_alpha, gloss_inset):
    """A dialog's title band: its dropped shadow, a dark band, a gradient face 4 units in and a gloss along the top.
    gloss_inset: the gloss's distance from the band's sides, from its top, and the gloss's bottom from its top."""
    x0, y0, x1, y1 = ribbon
    canvas.paint(shadow, blurred(rounded_mask(canvas, (x0 + 2, y0 + 6, x1 + 2, y1 + 6), radius), canvas.s(3)))
    canvas.paint(band, rounded_mask(canvas, ribbon, radius))
    face = rounded_mask(canvas, (x0 + 4, y0 + 4, x1 - 4, y1 - 4), radius - 4)
    canvas.paint(vertical_gradient(canvas.image.size, top, bottom), face)
    side, gloss_top, gloss_bottom = gloss_inset
    canvas.paint((255, 255, 255, gloss_alpha), rounded_mask(canvas, (x0 + side, y0 + gloss_top, x1 - side,
                                                                      y0 + gloss_bottom), 14))


def dock_bar():
    """A wooden tray with seven recessed slots; slots are 96x120 at a 100 px pitch."""
    width, height = 720, 156
    canvas = Canvas(width, height, scale=2)
    bevel_box(canvas, (4, 4, width - 6, height - 10), 26, rgba("B8793E"), rgba("8A5426"), rgba("5A3415"))
    pitch, slot_w, slot_h = 100, 92, 118
    left = (width - 2 - pitch * (DOCK_SLOTS - 1) - slot_w) / 2
    for i in range(DOCK_SLOTS):
        x0 = left + i * pitch
        y0 = (height - 6 - slot_h) / 2
        well = rounded_mask(canvas, (x0, y0, x0 + slot_w, y0 + slot_h), 12)
        canvas.paint(vertical_gradient(canvas.image.size, rgba("4A2A10"), rgba("6E4220")), well)
        inner_shadow = ImageChops.subtract(well, shifted(well, 0, canvas.s(4)))
        canvas.paint((20, 10, 0, 160), blurred(inner_shadow, canvas.s(1.5)))
        lip = ImageChops.subtract(shifted(well, 0, canvas.s(2)), well)
        canvas.paint((255, 220, 170, 110), lip)
    return canvas.result()


def button_base():
    """A green button, even enough to stretch by its middle."""
    canvas = Canvas(320, 112)
    bevel_box(canvas, (6, 4, 314, 100), 34, rgba("7CD35C"), rgba("2F9A3A"), rgba("1D5E24"))
    gloss = rounded_mask(canvas, (18, 10, 302, 46), 20)
    canvas.paint((255, 255, 255, 70), gloss)
    return canvas.result()


def panel_frame():
    """An ivory panel with a gold border and corner studs, for nine-slice stretching."""
    width, height = 600, 720
    canvas = Canvas(width, height, scale=2)
    bevel_box(canvas, (8, 8, width - 10, height - 12), 44, rgba("FFF8E6"), rgba("F1E2C0"), rgba("B88A2A"))
    line = ImageChops.subtract(rounded_mask(canvas, (26, 26, width - 28, height - 30), 30),
                               rounded_mask(canvas, (30, 30, width - 32, height - 34), 27))
    canvas.paint(rgba("D8B35A"), line)
    for x, y in ((30, 30), (width - 32, 30), (30, height - 34), (width - 32, height - 34)):
        canvas.paint(rgba("B88A2A"), ellipse_mask(canvas, (x - 9, y - 9, x + 9, y + 9)))
        canvas.paint(rgba("FFE38A"), ellipse_mask(canvas, (x - 5, y - 6, x + 3, y + 2)))
    return canvas.result()


def draw_coin(canvas, cx, cy, r):
    canvas.paint((60, 40, 0, 100), blurred(ellipse_mask(canvas, (cx - r + 2, cy - r + 4, cx + r + 2, cy + r + 4)),
                                           canvas.s(2)))
    canvas.paint(rgba("A66F10"), ellipse_mask(canvas, (cx - r, cy - r, cx + r, cy + r)))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("FFE27A"), rgba("E39B1C")),
                 ellipse_mask(canvas, (cx - r * 0.9, cy - r * 0.9, cx + r * 0.9, cy + r * 0.9)))
    ring = ImageChops.subtract(ellipse_mask(canvas, (cx - r * 0.72, cy - r * 0.72, cx + r * 0.72, cy + r * 0.72)),
                               ellipse_mask(canvas, (cx - r * 0.64, cy - r * 0.64, cx + r * 0.64, cy + r * 0.64)))
    canvas.paint(rgba("C78516"), ring)
    h = r * 0.22
    canvas.paint(rgba("A66F10"), polygon_mask(canvas, [(cx - h, cy - h), (cx + h, cy - h), (cx + h, cy + h),
                                                       (cx - h, cy + h)]))
    canvas.paint((255, 255, 255, 150), blurred(ellipse_mask(canvas, (cx - r * 0.6, cy - r * 0.75, cx - r * 0.05,
                                                                     cy - r * 0.35)), canvas.s(1.5)))


def coin_icon(size=96):
    canvas = Canvas(size, size)
    draw_coin(canvas, size / 2 - 1, size / 2 - 2, size * 0.42)
    return canvas.result()


def coin_pile(level):
    """Shop coin icons, one coin more per level, up to a heap."""
    size = 160
    canvas = Canvas(size, size)
    positions = [(80, 96), (56, 106), (104, 106), (80, 70), (40, 80), (120, 80), (80, 46)]
    if level >= 6:
        canvas.paint((255, 230, 120, 150), blurred(ellipse_mask(canvas, (26, 30, 134, 136)), canvas.s(8)))
    count = min(level, len(positions))
    for x, y in sorted(positions[:count], key=lambda p: p[1]):
        draw_coin(canvas, x, y, 30 if level <= 2 else 27)
    return canvas.result()


def badge(canvas, size, top, bottom):
    r = size / 2 - 6
    c = size / 2
    canvas.paint((20, 20, 40, 110), blurred(ellipse_mask(canvas, (c - r + 2, c - r + 5, c + r + 2, c + r + 5)),
                                            canvas.s(3)))
    canvas.paint(mix(bottom, (0, 0, 0, 255), 0.35), ellipse_mask(canvas, (c - r, c - r, c + r, c + r)))
    canvas.paint(vertical_gradient(canvas.image.size, top, bottom),
                 ellipse_mask(canvas, (c - r + 4, c - r + 4, c + r - 4, c + r - 4)))
    canvas.paint((255, 255, 255, 70), ellipse_mask(canvas, (c - r * 0.7, c - r * 0.85, c + r * 0.7, c - r * 0.1)))


def line_mask(canvas, points, width):
    mask = canvas.mask()
    ImageDraw.Draw(mask).line(canvas.pts(points), fill=255, width=canvas.s(width), joint="curve")
    for x, y in (points[0], points[-1]):
        ImageDraw.Draw(mask).ellipse(canvas.box((x - width / 2, y - width / 2, x + width / 2, y + width / 2)),
                                     fill=255)
    return mask


def arc_points(cx, cy, r, start, end, steps=40):
    return [(cx + math.cos(math.radians(start + (end - start) * i / steps)) * r,
             cy + math.sin(math.radians(start + (end - start) * i / steps)) * r) for i in range(steps + 1)]


def arrow_head(canvas, tip, angle, size, colour):
    a = math.radians(angle)
    left = (tip[0] - math.cos(a - 0.6) * size, tip[1] - math.sin(a - 0.6) * size)
    right = (tip[0] - math.cos(a + 0.6) * size, tip[1] - math.sin(a + 0.6) * size)
    canvas.paint(colour, polygon_mask(canvas, [tip, left, right]))


WHITE = (255, 255, 255, 255)


def hint_icon(size=128):
    canvas = Canvas(size, size)
    badge(canvas, size, rgba("FFD45A"), rgba("F08A1C"))
    c = size / 2
    bulb = ellipse_mask(canvas, (c - 24, c - 36, c + 24, c + 12))
    neck = polygon_mask(canvas, [(c - 14, c + 2), (c + 14, c + 2), (c + 11, c + 20), (c - 11, c + 20)])
    canvas.paint((120, 60, 0, 90), shifted(ImageChops.lighter(bulb, neck), canvas.s(2), canvas.s(3)))
    canvas.paint(WHITE, ImageChops.lighter(bulb, neck))
    for y in (c + 22, c + 29):
        canvas.paint(rgba("7A5A2A"), rounded_mask(canvas, (c - 11, y - 2.5, c + 11, y + 2.5), 2))
    canvas.paint(rgba("FFE9A0"), ellipse_mask(canvas, (c - 14, c - 28, c - 2, c - 14)))
    return canvas.result()


def shuffle_icon(size=128):
    canvas = Canvas(size, size)
    badge(canvas, size, rgba("7FD0FF"), rgba("2A7CD8"))
    c = size / 2
    paths = [[(c - 32, c - 16), (c - 10, c - 16), (c + 10, c + 16), (c + 26, c + 16)],
             [(c - 32, c + 16), (c - 10, c + 16), (c + 10, c - 16), (c + 26, c - 16)]]
    for path in paths:
        mask = line_mask(canvas, path, 8)
        canvas.paint((0, 40, 100, 90), shifted(mask, canvas.s(2), canvas.s(3)))
        canvas.paint(WHITE, mask)
        arrow_head(canvas, (path[-1][0] + 12, path[-1][1]), 0, 18, WHITE)
    return canvas.result()


def undo_icon(size=128):
    canvas = Canvas(size, size)
    badge(canvas, size, rgba("C59BFF"), rgba("7A45D6"))
    c = size / 2
    pts = arc_points(c + 2, c + 4, 24, -150, 140)
    mask = line_mask(canvas, pts, 9)
    canvas.paint((40, 0, 80, 90), shifted(mask, canvas.s(2), canvas.s(3)))
    canvas.paint(WHITE, mask)
    start = pts[0]
    arrow_head(canvas, (start[0] - 6, start[1] + 12), 110, 20, WHITE)
    return canvas.result()


def extra_slot_icon(size=128):
    canvas = Canvas(size, size)
    badge(canvas, size, rgba("8BE07A"), rgba("2E9A46"))
    c = size / 2
    tile = rounded_mask(canvas, (c - 26, c - 32, c + 14, c + 22), 6)
    canvas.paint((0, 60, 20, 90), shifted(tile, canvas.s(2), canvas.s(3)))
    canvas.paint(rgba("FFF8E6"), tile)
    canvas.paint(rgba("D9CBA7"), ImageChops.subtract(rounded_mask(canvas, (c - 26, c - 32, c + 14, c + 26), 6), tile))
    plus = glyph_mask(canvas, "+", LATIN_FONT, 48, (c + 22, c + 20), stroke=1.5)
    canvas.paint((0, 60, 20, 120), shifted(plus, canvas.s(2), canvas.s(3)))
    canvas.paint(rgba("FFE04A"), plus)
    return canvas.result()


AVATAR_COLOURS = ["F28C8C", "8CC8F2", "A8E08C", "F2C86E", "C8A0F0", "7ED8C8", "F2A0CF", "B8B8D8", "F0B080",
                  "90D0F8", "D8E070", "E89898"]
SKIN = ["F6D2B4", "E8B896", "C68E66", "8E5E3E"]
HAIR = ["3A2A1E", "6A4028", "1E1E28", "B07838", "D8B060", "7A2E2E"]


def avatar(number, size=128):
    """A round portrait for player and robot pictures, varied by its number."""
    canvas = Canvas(size, size)
    c = size / 2
    back = rgba(AVATAR_COLOURS[(number - 1) % len(AVATAR_COLOURS)])
    badge(canvas, size, mix(back, WHITE, 0.35), back)
    skin = rgba(SKIN[number % len(SKIN)])
    hair = rgba(HAIR[(number * 5) % len(HAIR)])
    clip = ellipse_mask(canvas, (10, 10, size - 10, size - 10))
    shoulders = ImageChops.multiply(ellipse_mask(canvas, (c - 40, c + 26, c + 40, c + 90)), clip)
    canvas.paint(rgba(AVATAR_COLOURS[(number + 5) % len(AVATAR_COLOURS)]), shoulders)
    canvas.paint(skin, polygon_mask(canvas, [(c - 8, c + 12), (c + 8, c + 12), (c + 8, c + 32), (c - 8, c + 32)]))
    long_hair = number % 2 == 0
    if long_hair:
        canvas.paint(hair, rounded_mask(canvas, (c - 30, c - 34, c + 30, c + 26), 24))
    canvas.paint(skin, ellipse_mask(canvas, (c - 24, c - 30, c + 24, c + 20)))
    canvas.paint(hair, ImageChops.subtract(ellipse_mask(canvas, (c - 27, c - 38, c + 27, c + 8)),
                                           ellipse_mask(canvas, (c - 24 + (number % 3) * 4, c - 20, c + 30,
                                                                 c + 30))))
    for ex in (c - 10, c + 10):
        canvas.paint(rgba("2A2A38"), ellipse_mask(canvas, (ex - 3.5, c - 6, ex + 3.5, c + 2)))
    smile = canvas.mask()
    ImageDraw.Draw(smile).arc(canvas.box((c - 10, c - 2, c + 10, c + 12)), 20, 160, fill=255, width=canvas.s(2.5))
    canvas.paint(rgba("A0404A"), smile)
    for cx in (c - 16, c + 16):
        canvas.paint(rgba("F08080", 90), ellipse_mask(canvas, (cx - 5, c + 2, cx + 5, c + 9)))
    return canvas.result()


def sprites():
    """(file name, picture) of every UI sprite."""
    return [("dock_bar", dock_bar()), ("button_base", button_base()), ("panel_frame", panel_frame()),
            ("coin", coin_icon()), ("powerup_hint", hint_icon()), ("powerup_shuffle", shuffle_icon()),
            ("powerup_undo", undo_icon()), ("powerup_extra_slot", extra_slot_icon())]

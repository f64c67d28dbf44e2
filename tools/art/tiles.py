"""Tile bodies and faces: the ivory tile with its jade back, and every kind's symbol."""

import math

from PIL import ImageChops, ImageDraw

from artlib import (CJK_FONT, LATIN_FONT, Canvas, blurred, ellipse_mask, glyph_mask, mix, polygon_mask, rgba,
                    rounded_mask, shifted, vertical_gradient)

W, H = 128, 160  # face size in pixels
RADIUS = 14
FACE = (4, 2, 122, 146)  # the top face
SIDE = (4, 6, 122, 151)  # ivory thickness below the face
BACK = (4, 11, 122, 156)  # jade backing layer
SHADOW = (8, 15, 126, 159)
CX, CY = (FACE[0] + FACE[2]) / 2, (FACE[1] + FACE[3]) / 2  # centre of the face

IVORY_TOP = rgba("FFFDF3")
IVORY_BOTTOM = rgba("F1E8D0")
IVORY_SIDE = rgba("D9CBA7")
JADE = rgba("1E8C6E")
JADE_DARK = rgba("0F5A46")

NAVY = rgba("1D2C6E")
RED = rgba("C8202B")
GREEN = rgba("1E7D3A")
BLUE = rgba("1F56A8")
BLACK = rgba("1A1F33")


def body(canvas, face_top=IVORY_TOP, face_bottom=IVORY_BOTTOM, side=IVORY_SIDE, back=JADE, back_dark=JADE_DARK):
    """Shadow, jade back, ivory side and a bevelled face; returns the face mask."""
    shadow = blurred(rounded_mask(canvas, SHADOW, RADIUS), canvas.s(2.5))
    canvas.paint((40, 30, 20, 120), shadow)
    back_mask = rounded_mask(canvas, BACK, RADIUS)
    canvas.paint(vertical_gradient(canvas.image.size, back, back_dark), back_mask)
    canvas.paint(side, rounded_mask(canvas, SIDE, RADIUS))
    face = rounded_mask(canvas, FACE, RADIUS)
    canvas.paint(vertical_gradient(canvas.image.size, face_top, face_bottom), face)
    # Bevel: a bright rim on the upper left, a darker one on the lower right.
    inner = rounded_mask(canvas, (FACE[0] + 3, FACE[1] + 3, FACE[2] - 3, FACE[3] - 3), RADIUS - 3)
    rim = ImageChops.subtract(face, inner)
    canvas.paint((255, 255, 255, 200), blurred(ImageChops.multiply(rim, shifted(face, canvas.s(2), canvas.s(2))),
                                                canvas.s(0.6)))
    canvas.paint((150, 120, 70, 90), blurred(ImageChops.subtract(face, shifted(face, -canvas.s(2), -canvas.s(2))),
                                             canvas.s(0.8)))
    return face


def tile_back():
    canvas = Canvas(W, H)
    body(canvas)
    return canvas.result()


# ---------------------------------------------------------------------------
# Symbols

NUMERALS = "一二三四五六七八九"


def engraved(canvas, mask, colour):
    """Ink with a faint light edge below, as if cut into the face."""
    canvas.paint((255, 255, 255, 150), shifted(mask, canvas.s(0.8), canvas.s(1)))
    canvas.paint(colour, mask)


def character(canvas, n):
    engraved(canvas, glyph_mask(canvas, NUMERALS[n - 1], CJK_FONT, 50, (CX, 44), stroke=0.6), NAVY)
    engraved(canvas, glyph_mask(canvas, "萬", CJK_FONT, 58, (CX, 104), stroke=0.8), RED)


def stick(canvas, x, y, length, colour, angle=0.0, width=11):
    """A bamboo stick centred on (x, y): a rounded stem with three joints."""
    dark = mix(colour, (0, 0, 0, 255), 0.45)
    light = mix(colour, (255, 255, 255, 255), 0.45)
    dx, dy = math.sin(math.radians(angle)), -math.cos(math.radians(angle))
    nx, ny = -dy, dx

    def quad(half_w, t0, t1):
        a = (x + dx * t0, y + dy * t0)
        b = (x + dx * t1, y + dy * t1)
        return [(a[0] + nx * half_w, a[1] + ny * half_w), (b[0] + nx * half_w, b[1] + ny * half_w),
                (b[0] - nx * half_w, b[1] - ny * half_w), (a[0] - nx * half_w, a[1] - ny * half_w)]

    half = length / 2
    draw_mask = polygon_mask(canvas, quad(width / 2, -half, half))
    canvas.paint(dark, draw_mask)
    canvas.paint(colour, polygon_mask(canvas, quad(width / 2 - 1.6, -half + 1.5, half - 1.5)))
    canvas.paint(light, polygon_mask(canvas, quad(1.2, -half + 3, half - 3)))
    for t in (-half + 2, 0, half - 2):
        canvas.paint(dark, polygon_mask(canvas, quad(width / 2 + 1.2, t - 1.5, t + 1.5)))
        canvas.paint(light, polygon_mask(canvas, quad(width / 2 - 1.5, t - 0.4, t + 0.4)))


BAMBOO = rgba("1F8A45")
BAMBOO_RED = rgba("C62A2A")
BAMBOO_BLUE = rgba("2457A6")


def bamboo(canvas, n):
    g, r, b = BAMBOO, BAMBOO_RED, BAMBOO_BLUE
    cols3 = (CX - 30, CX, CX + 30)
    cols2 = (CX - 18, CX + 18)
    layouts = {
        2: [(CX, 45, g), (CX, 103, b)],
        3: [(CX, 45, g), (cols2[0], 103, b), (cols2[1], 103, b)],
        4: [(cols2[0], 45, b), (cols2[1], 45, g), (cols2[0], 103, g), (cols2[1], 103, b)],
        5: [(CX - 30, 45, g), (CX + 30, 45, b), (CX, 74, r), (CX - 30, 103, b), (CX + 30, 103, g)],
        6: [(x, 45, g) for x in cols3] + [(x, 103, b) for x in cols3],
        7: [(CX, 30, r)] + [(x, 74, g) for x in cols3] + [(x, 118, b) for x in cols3],
        9: [(x, y, r if x == CX else (g if y != 74 else b)) for y in (30, 74, 118) for x in cols3],
    }
    if n == 8:
        # Two rows of four, the inner sticks leaning into an M and a W.
        for row, y in ((0, 45), (1, 103)):
            colour = g if row == 0 else b
            for i, x in enumerate((CX - 39, CX - 14, CX + 14, CX + 39)):
                lean = 0 if i in (0, 3) else (18 if (i == 1) == (row == 0) else -18)
                stick(canvas, x, y, 46, colour, angle=lean, width=10)
        return
    length, width = (40, 11) if n in (7, 9) else ((52, 15) if n <= 4 else (48, 13))
    for x, y, colour in layouts[n]:
        stick(canvas, x, y, length, colour, width=width)


def bird(canvas):
    """The one of bamboo: a perched bird with a fanned tail."""
    green, dark = rgba("1F7A3C"), rgba("155C2C")
    for angle, colour in ((118, rgba("2458A8")), (132, rgba("1F7A3C")), (146, rgba("2458A8")), (104, dark)):
        leaf(canvas, CX - 4, 90, 52, 15, angle, colour)
    for angle in (118, 132, 146):
        a = math.radians(angle)
        x, y = CX - 4 + math.cos(a) * 46, 90 + math.sin(a) * 46
        canvas.paint(rgba("C82A2A"), ellipse_mask(canvas, (x - 4.5, y - 4.5, x + 4.5, y + 4.5)))
    canvas.paint(green, ellipse_mask(canvas, (CX - 24, 52, CX + 22, 100)))  # body
    canvas.paint(rgba("E9C64A"), ellipse_mask(canvas, (CX - 6, 62, CX + 18, 98)))  # breast
    leaf(canvas, CX - 20, 62, 40, 18, 38, dark)  # wing
    for k in range(3):
        leaf(canvas, CX - 18 + k * 3, 66 + k * 6, 28 - k * 4, 4, 38, rgba("7BC47F"))
    canvas.paint(green, ellipse_mask(canvas, (CX + 2, 30, CX + 32, 60)))  # head
    for tip in ((CX + 12, 18), (CX + 20, 16), (CX + 27, 22)):
        leaf(canvas, CX + 16, 34, math.dist((CX + 16, 34), tip), 6,
             math.degrees(math.atan2(tip[1] - 34, tip[0] - CX - 16)), rgba("C82A2A"))
    canvas.paint(rgba("E8A020"), polygon_mask(canvas, [(CX + 30, 41), (CX + 44, 47), (CX + 30, 52)]))  # beak
    canvas.paint((255, 255, 255, 255), ellipse_mask(canvas, (CX + 17, 38, CX + 25, 46)))
    canvas.paint(BLACK, ellipse_mask(canvas, (CX + 19, 40, CX + 24, 45)))
    branch(canvas, [(CX - 42, 108), (CX - 4, 102), (CX + 42, 98)], 4, rgba("6B4423"))  # perch
    branch(canvas, [(CX - 2, 96), (CX - 4, 103)], 2.2, rgba("E8A020"))
    branch(canvas, [(CX + 8, 95), (CX + 8, 101)], 2.2, rgba("E8A020"))


def coin(canvas, x, y, r, colour):
    """A dotted coin: coloured rim, white ring, dotted band and a small centre."""
    dark = mix(colour, (0, 0, 0, 255), 0.35)
    canvas.paint(dark, ellipse_mask(canvas, (x - r, y - r, x + r, y + r)))
    canvas.paint(colour, ellipse_mask(canvas, (x - r + 1.2, y - r + 1.2, x + r - 1.2, y + r - 1.2)))
    w = r * 0.72
    canvas.paint(IVORY_TOP, ellipse_mask(canvas, (x - w, y - w, x + w, y + w)))
    dots = 8 if r < 18 else 12
    for k in range(dots):
        a = 2 * math.pi * k / dots
        px, py, d = x + math.cos(a) * r * 0.52, y + math.sin(a) * r * 0.52, max(1.2, r * 0.1)
        canvas.paint(colour, ellipse_mask(canvas, (px - d, py - d, px + d, py + d)))
    c = r * 0.28
    canvas.paint(dark, ellipse_mask(canvas, (x - c, y - c, x + c, y + c)))
    c2 = r * 0.12
    canvas.paint(IVORY_TOP, ellipse_mask(canvas, (x - c2, y - c2, x + c2, y + c2)))


def big_coin(canvas):
    """The one of circles: a large coin with a petal ring."""
    x, y, r = CX, CY, 46
    coin(canvas, x, y, r, BLUE)
    for k in range(12):
        a = 2 * math.pi * k / 12 + math.pi / 12
        px, py = x + math.cos(a) * r * 0.86, y + math.sin(a) * r * 0.86
        canvas.paint(rgba("E9C64A"), ellipse_mask(canvas, (px - 2.6, py - 2.6, px + 2.6, py + 2.6)))
    canvas.paint(RED, ellipse_mask(canvas, (x - 9, y - 9, x + 9, y + 9)))
    canvas.paint(IVORY_TOP, ellipse_mask(canvas, (x - 3.5, y - 3.5, x + 3.5, y + 3.5)))


def circles(canvas, n):
    b, g, r = BLUE, GREEN, RED
    c2 = (CX - 22, CX + 22)
    c3 = (CX - 32, CX, CX + 32)
    layouts = {
        2: [(CX, 46, 24, g), (CX, 104, 24, b)],
        3: [(CX - 30, 34, 18, b), (CX, 74, 18, r), (CX + 30, 114, 18, g)],
        4: [(c2[0], 48, 20, b), (c2[1], 48, 20, g), (c2[0], 100, 20, g), (c2[1], 100, 20, b)],
        5: [(CX - 31, 36, 17, b), (CX + 31, 36, 17, g), (CX, 74, 17, r), (CX - 31, 112, 17, g),
            (CX + 31, 112, 17, b)],
        6: [(c2[0], 32, 16, g), (c2[1], 32, 16, g)] + [(x, y, 16, r) for y in (78, 114) for x in c2],
        7: [(CX - 32, 26, 13, g), (CX, 40, 13, g), (CX + 32, 54, 13, g)] +
           [(x, y, 15, r) for y in (86, 120) for x in c2],
        8: [(x, y, 13.5, b) for y in (30, 60, 90, 120) for x in c2],
        9: [(x, y, 15, col) for y, col in ((32, b), (74, r), (116, g)) for x in c3],
    }
    for x, y, radius, colour in layouts[n]:
        coin(canvas, x, y, radius, colour)


WINDS = "東南西北"
DRAGONS = [("中", RED), ("發", GREEN)]


def big_glyph(canvas, text, colour, size=86, stroke=1.2):
    engraved(canvas, glyph_mask(canvas, text, CJK_FONT, size, (CX, CY), stroke=stroke), colour)


def white_dragon(canvas):
    outer = rounded_mask(canvas, (CX - 40, CY - 52, CX + 40, CY + 52), 6)
    inner = rounded_mask(canvas, (CX - 33, CY - 45, CX + 33, CY + 45), 4)
    canvas.paint(BLUE, ImageChops.subtract(outer, inner))
    outer2 = rounded_mask(canvas, (CX - 28, CY - 40, CX + 28, CY + 40), 3)
    inner2 = rounded_mask(canvas, (CX - 25, CY - 37, CX + 25, CY + 37), 2)
    canvas.paint(BLUE, ImageChops.subtract(outer2, inner2))


# ---------------------------------------------------------------------------
# Flowers and seasons: a character, a corner number and a small motif.

def petal_flower(canvas, x, y, r, petal, centre, petals=5):
    for k in range(petals):
        a = 2 * math.pi * k / petals - math.pi / 2
        px, py = x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55
        canvas.paint(petal, ellipse_mask(canvas, (px - r * 0.5, py - r * 0.5, px + r * 0.5, py + r * 0.5)))
    canvas.paint(centre, ellipse_mask(canvas, (x - r * 0.25, y - r * 0.25, x + r * 0.25, y + r * 0.25)))


def branch(canvas, points, width, colour):
    mask = canvas.mask()
    ImageDraw.Draw(mask).line(canvas.pts(points), fill=255, width=canvas.s(width), joint="curve")
    canvas.paint(colour, mask)


def leaf(canvas, x, y, length, width, angle, colour):
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy, dx
    pts = []
    for i in range(13):
        t = i / 12
        half = math.sin(math.pi * t) * width / 2
        pts.append((x + dx * length * t + nx * half, y + dy * length * t + ny * half))
    for i in range(12, -1, -1):
        t = i / 12
        half = math.sin(math.pi * t) * width / 2
        pts.append((x + dx * length * t - nx * half, y + dy * length * t - ny * half))
    canvas.paint(colour, polygon_mask(canvas, pts))


def motif_plum(canvas):
    brown = rgba("6B3F22")
    branch(canvas, [(CX - 38, 138), (CX - 12, 112), (CX + 6, 100), (CX + 34, 84)], 4, brown)
    branch(canvas, [(CX - 12, 112), (CX - 18, 90)], 3, brown)
    for x, y, r in ((CX + 30, 84, 15), (CX - 18, 88, 13), (CX + 2, 110, 14), (CX - 30, 128, 10)):
        petal_flower(canvas, x, y, r, rgba("E8668A"), rgba("F7D24A"))


def motif_orchid(canvas):
    green = rgba("2E8B3E")
    for x, angle, length in ((CX - 8, -120, 58), (CX - 2, -70, 56), (CX + 4, -150, 46), (CX + 6, -40, 44)):
        leaf(canvas, x, 138, length, 9, angle, green)
    petal_flower(canvas, CX + 22, 96, 22, rgba("9A55C0"), rgba("F3E15A"), petals=5)
    petal_flower(canvas, CX - 24, 104, 16, rgba("B67AD6"), rgba("F3E15A"), petals=5)


def motif_chrysanthemum(canvas):
    x, y = CX, 104
    for ring, (r, colour) in enumerate(((36, rgba("E08A1E")), (26, rgba("F2B531")), (15, rgba("F8D75A")))):
        for k in range(16):
            a = 2 * math.pi * (k + ring * 0.5) / 16
            leaf(canvas, x, y, r, 8 - ring, math.degrees(a), colour)
    canvas.paint(rgba("B5651D"), ellipse_mask(canvas, (x - 5, y - 5, x + 5, y + 5)))


def motif_bamboo(canvas):
    stick(canvas, CX - 12, 104, 64, BAMBOO, angle=-6, width=9)
    stick(canvas, CX + 14, 110, 52, rgba("3AA356"), angle=8, width=8)
    for x, y, angle in ((CX - 8, 80, -30), (CX - 8, 80, 200), (CX + 18, 92, -10), (CX + 18, 92, 230)):
        leaf(canvas, x, y, 30, 8, angle, rgba("2A7F3A"))


def motif_spring(canvas):
    brown = rgba("7A4A28")
    branch(canvas, [(CX, 140), (CX, 108)], 6, brown)
    branch(canvas, [(CX, 116), (CX - 18, 100)], 3, brown)
    branch(canvas, [(CX, 112), (CX + 20, 98)], 3, brown)
    for x, y, r in ((CX - 22, 92, 16), (CX + 22, 92, 16), (CX, 84, 18), (CX - 8, 100, 13), (CX + 10, 102, 12)):
        canvas.paint(rgba("F4A3BD"), ellipse_mask(canvas, (x - r, y - r, x + r, y + r)))
    for x, y in ((CX - 22, 88), (CX + 18, 94), (CX + 2, 80), (CX - 6, 104)):
        petal_flower(canvas, x, y, 9, rgba("FFFFFF"), rgba("E8668A"))


def motif_summer(canvas):
    x, y = CX, 100
    orange = rgba("EE7B1E")
    for k in range(12):
        a = 2 * math.pi * k / 12
        tip = (x + math.cos(a) * 30, y + math.sin(a) * 30)
        left = (x + math.cos(a - 0.18) * 18, y + math.sin(a - 0.18) * 18)
        right = (x + math.cos(a + 0.18) * 18, y + math.sin(a + 0.18) * 18)
        canvas.paint(orange, polygon_mask(canvas, [left, tip, right]))
    canvas.paint(rgba("F6B11E"), ellipse_mask(canvas, (x - 18, y - 18, x + 18, y + 18)))
    canvas.paint(rgba("FBD65A"), ellipse_mask(canvas, (x - 11, y - 13, x + 7, y + 5)))
    wave = [(CX - 44 + i * 4, 136 + 3 * math.sin(i * 0.9)) for i in range(23)]
    branch(canvas, wave, 3, rgba("2F78C4"))


def motif_autumn(canvas):
    x, y = CX, 100
    points = []
    for k in range(10):
        a = -math.pi / 2 + 2 * math.pi * k / 10
        r = 32 if k % 2 == 0 else 14
        if k in (4, 6):
            r = 22
        points.append((x + math.cos(a) * r, y + math.sin(a) * r))
    canvas.paint(rgba("D4471F"), polygon_mask(canvas, points))
    canvas.paint(rgba("E98B2A"), polygon_mask(canvas, [(x, y - 24), (x + 10, y), (x, y + 6), (x - 10, y)]))
    branch(canvas, [(x, y - 20), (x, y + 36)], 2.4, rgba("7A3A16"))
    branch(canvas, [(x, y + 2), (x - 18, y - 12)], 1.6, rgba("7A3A16"))
    branch(canvas, [(x, y + 2), (x + 18, y - 12)], 1.6, rgba("7A3A16"))


def motif_winter(canvas):
    x, y = CX, 100
    blue = rgba("2F7CC8")
    for k in range(6):
        a = math.pi / 2 + k * math.pi / 3
        tip = (x + math.cos(a) * 32, y + math.sin(a) * 32)
        branch(canvas, [(x, y), tip], 3.2, blue)
        for t, side in ((0.55, 10), (0.8, 7)):
            base = (x + math.cos(a) * 32 * t, y + math.sin(a) * 32 * t)
            for turn in (-0.8, 0.8):
                end = (base[0] + math.cos(a + turn) * side, base[1] + math.sin(a + turn) * side)
                branch(canvas, [base, end], 2.2, blue)
    canvas.paint(rgba("9CC8EE"), ellipse_mask(canvas, (x - 5, y - 5, x + 5, y + 5)))


FLOWERS = [("梅", "plum", motif_plum, rgba("C23B6A")), ("蘭", "orchid", motif_orchid, rgba("7B3FA0")),
           ("菊", "chrysanthemum", motif_chrysanthemum, rgba("C0661A")),
           ("竹", "bamboo", motif_bamboo, rgba("1F7A3C"))]
SEASONS = [("春", "spring", motif_spring, rgba("C23B6A")), ("夏", "summer", motif_summer, rgba("C8501A")),
           ("秋", "autumn", motif_autumn, rgba("A8361A")), ("冬", "winter", motif_winter, rgba("1F56A8"))]


def bonus(canvas, number, glyph, motif, colour, number_colour):
    engraved(canvas, glyph_mask(canvas, glyph, CJK_FONT, 40, (CX + 14, 34), stroke=0.6), colour)
    engraved(canvas, glyph_mask(canvas, str(number), LATIN_FONT, 20, (FACE[0] + 18, FACE[1] + 20)), number_colour)
    motif(canvas)


# ---------------------------------------------------------------------------
# The gold-tree event's kind

GOLD = rgba("E0A826")
GOLD_DARK = rgba("9A6A12")
GOLD_LIGHT = rgba("FFE38A")


def gold_coin(canvas, x, y, r):
    canvas.paint(GOLD_DARK, ellipse_mask(canvas, (x - r, y - r, x + r, y + r)))
    canvas.paint(GOLD, ellipse_mask(canvas, (x - r + 1.2, y - r + 1.2, x + r - 1.2, y + r - 1.2)))
    canvas.paint(GOLD_LIGHT, ellipse_mask(canvas, (x - r * 0.6, y - r * 0.7, x + r * 0.1, y - r * 0.1)))
    h = r * 0.28
    canvas.paint(GOLD_DARK, polygon_mask(canvas, [(x - h, y - h), (x + h, y - h), (x + h, y + h), (x - h, y + h)]))


def gold_tree(canvas, cx, cy, scale=1.0, coins=True):
    """A tree with a gold trunk and a crown of coins, centred on (cx, cy)."""
    def p(x, y):
        return (cx + x * scale, cy + y * scale)

    trunk = [p(-7, 56), p(-4, 10), p(-16, -6), p(-12, -9), p(-1, 2), p(0, -14), p(4, -14), p(5, 3), p(16, -8),
             p(19, -5), p(6, 12), p(8, 56)]
    canvas.paint(GOLD_DARK, polygon_mask(canvas, trunk))
    canvas.paint(GOLD, polygon_mask(canvas, [p(-4, 54), p(-1, 10), p(2, 10), p(4, 54)]))
    crown = [(0, -34, 22), (-24, -20, 17), (24, -20, 17), (-14, -44, 15), (14, -44, 15), (0, -12, 16)]
    for x, y, r in crown:
        canvas.paint(rgba("C98F18", 235), ellipse_mask(canvas, (*p(x - r, y - r), *p(x + r, y + r))))
    if coins:
        for x, y in ((0, -36), (-22, -22), (22, -22), (-12, -48), (12, -48), (-8, -16), (10, -14), (0, -56)):
            gold_coin(canvas, *p(x, y), 7.5 * scale)
    canvas.paint(GOLD_DARK, polygon_mask(canvas, [p(-26, 56), p(26, 56), p(20, 62), p(-20, 62)]))


def golden_face(canvas):
    glow = ellipse_mask(canvas, (CX - 50, CY - 60, CX + 50, CY + 50))
    canvas.paint(rgba("FFE9A0", 170), blurred(glow, canvas.s(10)))
    gold_tree(canvas, CX, CY + 4, 1.05)


# ---------------------------------------------------------------------------
# Kinds, in database order

def kinds():
    """(index, collection id, name, draw function) for every tile kind."""
    out = []

    def add(collection, name, draw, **body_args):
        out.append((len(out), collection, name, draw, body_args))

    for n in range(1, 10):
        add(1, f"character_{n}", lambda c, n=n: character(c, n))
    for n in range(1, 10):
        add(2, f"bamboo_{n}", bird if n == 1 else (lambda c, n=n: bamboo(c, n)))
    for n in range(1, 10):
        add(3, f"circle_{n}", big_coin if n == 1 else (lambda c, n=n: circles(c, n)))
    for name, glyph in zip(("east", "south", "west", "north"), WINDS):
        add(4, f"wind_{name}", lambda c, g=glyph: big_glyph(c, g, BLACK))
    add(4, "dragon_red", lambda c: big_glyph(c, "中", RED, size=90, stroke=1.6))
    add(4, "dragon_green", lambda c: big_glyph(c, "發", GREEN, size=84, stroke=1.0))
    add(4, "dragon_white", white_dragon)
    add(100, "golden_tree", golden_face, face_top=rgba("FFF6D6"), face_bottom=rgba("F3D98E"),
        side=rgba("D8B460"), back=rgba("C08A1C"), back_dark=rgba("7E5610"))
    for i, (glyph, name, motif, colour) in enumerate(FLOWERS):
        add(5, f"flower_{name}", lambda c, i=i, g=glyph, m=motif, col=colour: bonus(c, i + 1, g, m, col, RED))
    for i, (glyph, name, motif, colour) in enumerate(SEASONS):
        add(5, f"season_{name}", lambda c, i=i, g=glyph, m=motif, col=colour: bonus(c, i + 1, g, m, col, BLUE))
    return out


def face(draw, body_args):
    canvas = Canvas(W, H)
    body(canvas, **body_args)
    draw(canvas)
    return canvas.result()

"""Level backgrounds: one soft landscape per picture of each chapter, portrait 720x1560."""

import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from artlib import Canvas, blurred, ellipse_mask, gradient_stops, mix, polygon_mask, rgba

BG_W, BG_H = 720, 1560

# Skies by picture: (top, middle, horizon) colours, sun colour, night flag.
SKIES = [
    (("6FBDEB", "B5E1F4", "F4EFD9"), "FFF6D0", False),  # day
    (("E9A7C0", "F7CDBE", "FFEFD3"), "FFE2B0", False),  # dawn
    (("4E438E", "D9766C", "F7BE78"), "FFD27A", False),  # sunset
    (("2C6887", "68AEB3", "D8EAD1"), "F4F8E8", False),  # teal evening
    (("0E1634", "243466", "565A8C"), "F2F0DA", True),   # night
    (("AFC2C0", "D8E2D8", "F0EDE0"), "FFFFFF", False),  # mist
]

# Chapter looks: land colours far to near, the terrain style and the landmarks drawn on the middle ground.
CHAPTERS = {
    1: ("china", ("7FA89A", "4F8A6E", "2F6A4E"), "karst", ("pagoda",), "pine"),
    2: ("japan", ("8C9FC0", "5F7FA0", "3C5A6E"), "cone", ("torii",), "blossom"),
    3: ("korea", ("93AFA0", "668F78", "3E6A52"), "rolling", ("hall",), "pine"),
    4: ("thailand", ("A3B48C", "6E9A62", "3F7443"), "rolling", ("stupa",), "palm"),
    5: ("india", ("C4A88C", "A07E62", "6E5440"), "flat", ("palace",), "palm"),
    6: ("egypt", ("E2C08C", "CFA06A", "A87846"), "dunes", ("pyramid",), "palm"),
    7: ("greece", ("9DB7D2", "6F97BE", "DCD6C8"), "sea", ("temple",), "cypress"),
    8: ("italy", ("A9B58C", "7E9A64", "587A45"), "rolling", ("campanile",), "cypress"),
    9: ("france", ("A7A9C8", "8C86B8", "6A5E94"), "flat", ("lattice",), "lavender"),
    10: ("england", ("9DB394", "6F9A6A", "477A48"), "rolling", ("clocktower",), "oak"),
    11: ("peru", ("A0A8B8", "7A8C78", "566E4C"), "jagged", ("terraces",), "pine"),
}


def sky(picture):
    (top, middle, horizon), sun, night = SKIES[(picture - 1) % len(SKIES)]
    return rgba(top), rgba(middle), rgba(horizon), rgba(sun), night


def ridge(rng, base, amplitude, style, count=48):
    """Points of a skyline from the left edge to the right edge."""
    phases = [rng.uniform(0, 2 * math.pi) for _ in range(4)]
    freqs = [rng.uniform(0.6, 1.2), rng.uniform(1.8, 2.8), rng.uniform(4, 6), rng.uniform(9, 13)]
    points = []
    for i in range(count + 1):
        t = i / count
        x = -20 + t * (BG_W + 40)
        wave = sum(math.sin(2 * math.pi * f * t + p) / (k + 1) for k, (f, p) in enumerate(zip(freqs, phases)))
        if style == "karst":
            wave = abs(math.sin(2 * math.pi * freqs[1] * t + phases[0])) ** 0.5 * 1.6 - 0.6 + 0.2 * wave
        elif style == "jagged":
            wave = wave + 0.5 * abs(math.sin(2 * math.pi * freqs[2] * t + phases[1]))
        elif style == "dunes":
            wave = 0.6 * math.sin(2 * math.pi * freqs[0] * t + phases[0]) + 0.15 * wave
        elif style in ("flat", "sea"):
            wave *= 0.25
        points.append((x, base - amplitude * wave))
    return points


def land(canvas, points, colour, blur=1.2):
    shape = points + [(BG_W + 20, BG_H + 20), (-20, BG_H + 20)]
    canvas.paint(colour, blurred(polygon_mask(canvas, shape), blur))


# ---------------------------------------------------------------------------
# Landmarks: silhouettes standing on (x, y) with a scale s.

def pagoda(canvas, x, y, s, colour):
    tiers = 5
    shapes = []
    top = y
    for i in range(tiers):
        w = (46 - i * 6) * s
        h = 26 * s
        shapes.append([(x - w * 0.7, top), (x + w * 0.7, top), (x + w * 0.7, top - h), (x - w * 0.7, top - h)])
        roof_y = top - h
        shapes.append([(x - w * 1.25, roof_y + 4 * s), (x - w, roof_y - 2 * s), (x - w * 0.6, roof_y - 10 * s),
                       (x + w * 0.6, roof_y - 10 * s), (x + w, roof_y - 2 * s), (x + w * 1.25, roof_y + 4 * s)])
        top = roof_y - 10 * s
    shapes.append([(x - 2 * s, top), (x + 2 * s, top), (x + 1 * s, top - 34 * s), (x - 1 * s, top - 34 * s)])
    for shape in shapes:
        canvas.paint(colour, blurred(polygon_mask(canvas, shape), 0.8))


def torii(canvas, x, y, s, colour):
    for px in (x - 38 * s, x + 38 * s):
        canvas.paint(colour, polygon_mask(canvas, [(px - 5 * s, y), (px + 5 * s, y), (px + 4 * s, y - 120 * s),
                                                   (px - 4 * s, y - 120 * s)]))
    canvas.paint(colour, polygon_mask(canvas, [(x - 50 * s, y - 96 * s), (x + 50 * s, y - 96 * s),
                                               (x + 50 * s, y - 104 * s), (x - 50 * s, y - 104 * s)]))
    canvas.paint(colour, polygon_mask(canvas, [(x - 66 * s, y - 124 * s), (x - 56 * s, y - 136 * s),
                                               (x + 56 * s, y - 136 * s), (x + 66 * s, y - 124 * s),
                                               (x + 60 * s, y - 120 * s), (x - 60 * s, y - 120 * s)]))


def hall(canvas, x, y, s, colour):
    canvas.paint(colour, polygon_mask(canvas, [(x - 70 * s, y), (x + 70 * s, y), (x + 70 * s, y - 40 * s),
                                               (x - 70 * s, y - 40 * s)]))
    roof = [(x - 110 * s, y - 34 * s)]
    for i in range(21):
        t = i / 20
        roof.append((x - 100 * s + 200 * s * t, y - 54 * s - 18 * s * math.sin(math.pi * t) ** 0.3))
    roof.append((x + 110 * s, y - 34 * s))
    canvas.paint(colour, blurred(polygon_mask(canvas, roof), 0.8))
    canvas.paint(colour, polygon_mask(canvas, [(x - 60 * s, y - 70 * s), (x + 60 * s, y - 70 * s),
                                               (x + 40 * s, y - 92 * s), (x - 40 * s, y - 92 * s)]))


def stupa(canvas, x, y, s, colour):
    canvas.paint(colour, polygon_mask(canvas, [(x - 60 * s, y), (x + 60 * s, y), (x + 50 * s, y - 20 * s),
                                               (x - 50 * s, y - 20 * s)]))
    canvas.paint(colour, ellipse_mask(canvas, (x - 42 * s, y - 100 * s, x + 42 * s, y - 10 * s)))
    spire = [(x - 14 * s, y - 80 * s), (x + 14 * s, y - 80 * s), (x, y - 220 * s)]
    canvas.paint(colour, blurred(polygon_mask(canvas, spire), 0.8))
    for i in range(5):
        ry = y - (100 + i * 18) * s
        w = (16 - i * 2.5) * s
        canvas.paint(colour, ellipse_mask(canvas, (x - w, ry - 6 * s, x + w, ry + 6 * s)))


def palace(canvas, x, y, s, colour):
    canvas.paint(colour, polygon_mask(canvas, [(x - 90 * s, y), (x + 90 * s, y), (x + 90 * s, y - 70 * s),
                                               (x - 90 * s, y - 70 * s)]))
    left = []
    for i in range(25):
        t = i / 24
        half = 40 * s * (1 - t) ** 0.8 * (1 + 0.6 * math.sin(math.pi * t))
        left.append((x - half, y - 70 * s - 100 * s * t))
    dome = left + [(2 * x - px, py) for px, py in reversed(left)]
    canvas.paint(colour, blurred(polygon_mask(canvas, dome), 0.8))
    for mx in (x - 110 * s, x + 110 * s):
        canvas.paint(colour, polygon_mask(canvas, [(mx - 8 * s, y), (mx + 8 * s, y), (mx + 6 * s, y - 150 * s),
                                                   (mx - 6 * s, y - 150 * s)]))
        canvas.paint(colour, ellipse_mask(canvas, (mx - 11 * s, y - 172 * s, mx + 11 * s, y - 146 * s)))


def pyramid(canvas, x, y, s, colour):
    light = mix(colour, (255, 240, 210, 255), 0.25)
    canvas.paint(colour, polygon_mask(canvas, [(x - 130 * s, y), (x + 130 * s, y), (x, y - 120 * s)]))
    canvas.paint(light, polygon_mask(canvas, [(x - 130 * s, y), (x - 10 * s, y), (x, y - 120 * s)]))


def temple(canvas, x, y, s, colour):
    canvas.paint(colour, polygon_mask(canvas, [(x - 120 * s, y), (x + 120 * s, y), (x + 110 * s, y - 14 * s),
                                               (x - 110 * s, y - 14 * s)]))
    for i in range(7):
        cx = x - 96 * s + i * 32 * s
        canvas.paint(colour, polygon_mask(canvas, [(cx - 8 * s, y - 14 * s), (cx + 8 * s, y - 14 * s),
                                                   (cx + 7 * s, y - 104 * s), (cx - 7 * s, y - 104 * s)]))
    canvas.paint(colour, polygon_mask(canvas, [(x - 116 * s, y - 104 * s), (x + 116 * s, y - 104 * s),
                                               (x + 116 * s, y - 120 * s), (x - 116 * s, y - 120 * s)]))
    canvas.paint(colour, blurred(polygon_mask(canvas, [(x - 120 * s, y - 120 * s), (x + 120 * s, y - 120 * s),
                                                       (x, y - 160 * s)]), 0.8))


def campanile(canvas, x, y, s, colour):
    canvas.paint(colour, polygon_mask(canvas, [(x - 20 * s, y), (x + 20 * s, y), (x + 18 * s, y - 200 * s),
                                               (x - 18 * s, y - 200 * s)]))
    canvas.paint(colour, polygon_mask(canvas, [(x - 24 * s, y - 200 * s), (x + 24 * s, y - 200 * s),
                                               (x, y - 240 * s)]))
    canvas.paint(colour, polygon_mask(canvas, [(x + 30 * s, y), (x + 110 * s, y), (x + 110 * s, y - 50 * s),
                                               (x + 70 * s, y - 80 * s), (x + 30 * s, y - 50 * s)]))


def lattice(canvas, x, y, s, colour):
    outline = []
    for i in range(31):
        t = i / 30
        half = 70 * s * (1 - t) ** 2.2 + 4 * s
        outline.append((x - half, y - 330 * s * t))
    right = [(2 * x - px, py) for px, py in reversed(outline)]
    body = outline + right
    mask = polygon_mask(canvas, body)
    arch = ellipse_mask(canvas, (x - 40 * s, y - 50 * s, x + 40 * s, y + 30 * s))
    mask = ImageChops.subtract(mask, arch)
    for level in (0.18, 0.42):
        half = 70 * s * (1 - level) ** 2.2 + 10 * s
        yy = y - 330 * s * level
        mask = ImageChops.lighter(mask, polygon_mask(canvas, [(x - half, yy), (x + half, yy),
                                                              (x + half, yy - 8 * s), (x - half, yy - 8 * s)]))
    canvas.paint(colour, blurred(mask, 0.8))


def clocktower(canvas, x, y, s, colour):
    canvas.paint(colour, polygon_mask(canvas, [(x - 24 * s, y), (x + 24 * s, y), (x + 24 * s, y - 220 * s),
                                               (x - 24 * s, y - 220 * s)]))
    canvas.paint(colour, polygon_mask(canvas, [(x - 30 * s, y - 220 * s), (x + 30 * s, y - 220 * s),
                                               (x + 30 * s, y - 240 * s), (x - 30 * s, y - 240 * s)]))
    canvas.paint(colour, blurred(polygon_mask(canvas, [(x - 26 * s, y - 240 * s), (x + 26 * s, y - 240 * s),
                                                       (x, y - 310 * s)]), 0.8))
    face = mix(colour, (255, 250, 230, 255), 0.35)
    canvas.paint(face, ellipse_mask(canvas, (x - 16 * s, y - 212 * s, x + 16 * s, y - 180 * s)))
    wall = [(x + 40 * s, y), (x + 170 * s, y), (x + 170 * s, y - 60 * s)]
    for i in range(6):
        bx = x + 170 * s - i * 22 * s
        wall += [(bx, y - 70 * s), (bx - 11 * s, y - 70 * s), (bx - 11 * s, y - 60 * s), (bx - 22 * s, y - 60 * s)]
    wall.append((x + 40 * s, y - 60 * s))
    canvas.paint(colour, polygon_mask(canvas, wall))


def terraces(canvas, x, y, s, colour):
    for i in range(6):
        w = (180 - i * 26) * s
        top = y - i * 22 * s
        canvas.paint(mix(colour, (255, 255, 255, 255), 0.06 * (i % 2)),
                     polygon_mask(canvas, [(x - w, top), (x + w, top), (x + w - 10 * s, top - 22 * s),
                                           (x - w + 10 * s, top - 22 * s)]))
    for i in range(3):
        hx = x - 40 * s + i * 40 * s
        ty = y - 132 * s
        canvas.paint(colour, polygon_mask(canvas, [(hx - 14 * s, ty), (hx + 14 * s, ty), (hx + 14 * s, ty - 20 * s),
                                                   (hx, ty - 34 * s), (hx - 14 * s, ty - 20 * s)]))


LANDMARKS = {"pagoda": pagoda, "torii": torii, "hall": hall, "stupa": stupa, "palace": palace, "pyramid": pyramid,
             "temple": temple, "campanile": campanile, "lattice": lattice, "clocktower": clocktower,
             "terraces": terraces}


# ---------------------------------------------------------------------------
# Foreground plants

def tree(canvas, kind, x, y, s, colour, rng):
    trunk = mix(colour, (40, 25, 15, 255), 0.5)
    if kind == "pine":
        canvas.paint(trunk, polygon_mask(canvas, [(x - 4 * s, y), (x + 4 * s, y), (x + 3 * s, y - 60 * s),
                                                  (x - 3 * s, y - 60 * s)]))
        for i in range(4):
            w, ty = (46 - i * 9) * s, y - (30 + i * 22) * s
            canvas.paint(colour, blurred(polygon_mask(canvas, [(x - w, ty), (x + w, ty), (x, ty - 36 * s)]), 0.8))
    elif kind == "palm":
        top = (x + 18 * s, y - 130 * s)
        stem = [(x - 5 * s, y), (x + 5 * s, y), (top[0] + 3 * s, top[1]), (top[0] - 3 * s, top[1])]
        canvas.paint(trunk, polygon_mask(canvas, stem))
        for a in range(0, 360, 45):
            r = math.radians(a + rng.uniform(-10, 10))
            end = (top[0] + math.cos(r) * 60 * s, top[1] + math.sin(r) * 28 * s + 18 * s)
            mid = ((top[0] + end[0]) / 2, (top[1] + end[1]) / 2 - 10 * s)
            canvas.paint(colour, blurred(polygon_mask(canvas, [top, mid, end, (mid[0], mid[1] + 8 * s)]), 0.8))
    elif kind == "cypress":
        canvas.paint(colour, blurred(ellipse_mask(canvas, (x - 14 * s, y - 150 * s, x + 14 * s, y + 4 * s)), 1))
    elif kind == "blossom":
        canvas.paint(trunk, polygon_mask(canvas, [(x - 5 * s, y), (x + 5 * s, y), (x + 2 * s, y - 70 * s),
                                                  (x - 2 * s, y - 70 * s)]))
        pink = rgba("F2A6C0", 235)
        for _ in range(9):
            px, py, r = x + rng.uniform(-50, 50) * s, y - rng.uniform(60, 120) * s, rng.uniform(18, 30) * s
            canvas.paint(pink, blurred(ellipse_mask(canvas, (px - r, py - r, px + r, py + r)), 2))
    elif kind == "oak":
        canvas.paint(trunk, polygon_mask(canvas, [(x - 6 * s, y), (x + 6 * s, y), (x + 4 * s, y - 60 * s),
                                                  (x - 4 * s, y - 60 * s)]))
        for _ in range(6):
            px, py, r = x + rng.uniform(-36, 36) * s, y - rng.uniform(60, 110) * s, rng.uniform(22, 32) * s
            canvas.paint(colour, blurred(ellipse_mask(canvas, (px - r, py - r, px + r, py + r)), 1.5))
    elif kind == "lavender":
        for row in range(5):
            ry = y - row * 26 * s
            mask = canvas.mask()
            draw = ImageDraw.Draw(mask)
            for k in range(-2, 3):
                draw.line(canvas.pts([(BG_W / 2 + k * 50 * (row + 1) * s, BG_H), (x + k * 30 * s, ry)]), fill=255,
                          width=max(2, int(6 * s)))
            canvas.paint(rgba("9C7CC8", 120), blurred(mask, 2))


def clouds(canvas, rng, colour, count):
    for _ in range(count):
        cx, cy = rng.uniform(-60, BG_W + 60), rng.uniform(120, 700)
        w = rng.uniform(220, 400)
        mask = canvas.mask()
        draw = ImageDraw.Draw(mask)
        for k in range(5):
            px = cx - w / 2 + k * w / 4
            r = w * rng.uniform(0.14, 0.24)
            draw.ellipse((px - r, cy - r * 0.9, px + r, cy + r * 0.5), fill=255)
        canvas.paint(colour, blurred(mask, 24))


def stars(canvas, rng):
    mask = canvas.mask()
    draw = ImageDraw.Draw(mask)
    for _ in range(140):
        x, y, r = rng.uniform(0, BG_W), rng.uniform(0, 900), rng.choice((0.8, 1.0, 1.4, 2.0))
        draw.ellipse((x - r, y - r, x + r, y + r), fill=rng.randint(120, 255))
    canvas.paint((255, 255, 240, 255), blurred(mask, 0.5))


def background(chapter, picture):
    """The picture "bg_<chapter>_<picture>" as an RGB image."""
    _name, land_colours, style, landmarks, plant = CHAPTERS[chapter]
    rng = random.Random(chapter * 100 + picture)
    top, middle, horizon, sun, night = sky(picture)
    canvas = Canvas(BG_W, BG_H, scale=1)
    canvas.image = gradient_stops((BG_W, BG_H), [(0, top), (0.45, middle), (0.72, horizon), (1, horizon)])
    far, mid, near = (rgba(c) for c in land_colours)
    if night:
        far, mid, near = (mix(c, rgba("1A2148"), 0.55) for c in (far, mid, near))
        stars(canvas, rng)
    elif picture in (2, 3):
        far, mid, near = (mix(c, rgba("C06A5A"), 0.18) for c in (far, mid, near))
    # Sun or moon with a glow.
    sx, sy = rng.uniform(140, BG_W - 140), rng.uniform(260, 480)
    canvas.paint(mix(sun, (255, 255, 255, 0), 0.1)[:3] + (110,), blurred(ellipse_mask(canvas, (sx - 150, sy - 150,
                                                                                               sx + 150, sy + 150)),
                                                                         60))
    canvas.paint(sun, blurred(ellipse_mask(canvas, (sx - 52, sy - 52, sx + 52, sy + 52)), 2))
    clouds(canvas, rng, (255, 255, 255, 60 if night else 130), 4)
    # Far range, with a snowy cone for the cone style.
    haze = mix(far, horizon, 0.45)
    if style == "cone":
        peak_x = rng.uniform(220, 500)
        cone = [(peak_x - 420, 1120), (peak_x - 60, 760), (peak_x + 60, 760), (peak_x + 420, 1120)]
        land(canvas, cone, haze, 2)
        snow = [(peak_x - 60, 760), (peak_x + 60, 760), (peak_x + 120, 830), (peak_x + 70, 815), (peak_x + 30, 845),
                (peak_x - 20, 818), (peak_x - 70, 850), (peak_x - 120, 830)]
        canvas.paint(mix(horizon, (255, 255, 255, 255), 0.7), blurred(polygon_mask(canvas, snow), 2))
        land(canvas, ridge(rng, 1100, 30, "rolling"), mix(far, horizon, 0.3), 2)
    else:
        amplitude = {"karst": 170, "jagged": 150, "dunes": 40, "sea": 20, "flat": 30}.get(style, 80)
        land(canvas, ridge(rng, 1000, amplitude, style), haze, 3)
    if style == "sea":
        canvas.paint(mix(rgba("4E8FC4"), horizon, 0.35), polygon_mask(canvas, [(0, 1080), (BG_W, 1080),
                                                                               (BG_W, BG_H), (0, BG_H)]))
        glints = canvas.mask()
        draw = ImageDraw.Draw(glints)
        for _ in range(40):
            x, y = rng.uniform(0, BG_W), rng.uniform(1090, 1300)
            draw.line((x, y, x + rng.uniform(20, 60), y), fill=200, width=2)
        canvas.paint((255, 255, 255, 150), blurred(glints, 1))
    # Middle ground with the chapter's landmark.
    mid_base = 1170 + rng.uniform(-20, 20)
    mid_colour = mix(mid, horizon, 0.25)
    landmark = LANDMARKS[landmarks[0]]
    lx = rng.choice((170, 250, 470, 550)) + rng.uniform(-20, 20)
    landmark(canvas, lx, mid_base + 10, rng.uniform(0.9, 1.15), mix(mid_colour, rgba("202030"), 0.25))
    if landmarks[0] == "pyramid":
        pyramid(canvas, BG_W - lx + rng.uniform(-40, 40), mid_base + 20, 0.6, mix(mid_colour, rgba("202030"), 0.15))
    land(canvas, ridge(rng, mid_base + 30, 26 if style != "karst" else 50, "rolling"), mid_colour, 1.5)
    # Near ground and plants.
    near_base = 1360 + rng.uniform(-20, 20)
    for _ in range(rng.randint(2, 4)):
        tx = rng.choice((rng.uniform(20, 220), rng.uniform(500, 700)))
        tree(canvas, plant, tx, near_base + 20, rng.uniform(0.8, 1.3), mix(near, rgba("101810"), 0.2), rng)
    land(canvas, ridge(rng, near_base, 24, "rolling"), near, 1.5)
    if plant == "lavender":
        tree(canvas, plant, BG_W / 2, near_base + 60, 1.0, near, rng)
    # A light haze behind the board so tiles read clearly, and a soft vignette.
    haze_mask = blurred(ellipse_mask(canvas, (-80, 260, BG_W + 80, 1380)), 120)
    canvas.paint((255, 255, 255, 30 if night else 45), haze_mask)
    vignette = ImageChops.invert(blurred(ellipse_mask(canvas, (-200, -150, BG_W + 200, BG_H + 150)), 140))
    canvas.paint((10, 10, 30, 110), vignette)
    return canvas.image.convert("RGB").filter(ImageFilter.SMOOTH)


def thumbnail(image, size=(240, 320)):
    """The middle band of a background, for the story book's picture cells."""
    w, h = image.size
    crop_h = w * size[1] // size[0]
    top = max(0, min(h - crop_h, int(h * 0.62) - crop_h // 2))
    return image.crop((0, top, w, top + crop_h)).resize(size, Image.LANCZOS)

"""Main menu art: the menu background with its gate, the door leaves, the play button, the side buttons'
base, the coin bar, the head frame, the level map's paths, its level nodes and its start cap."""

import math

from PIL import ImageDraw

import login
import meta
from artlib import LATIN_FONT, Canvas, blurred, ellipse_mask, glyph_mask, rgba, rounded_mask, vertical_gradient
from ui import badge, bevel_box

CHUNK_SIZE = (720, 1000)
LEVEL_STEP = 200
LEVELS_PER_CHUNK = 5


def map_points(template):
    """The level nodes of a chunk template, centre-relative (x right, y up), lowest first."""
    phase = (0.0, 2.1, 4.2)[template % 3]
    return [(round(160 * math.sin(phase + i * 1.25)), -330 + i * LEVEL_STEP) for i in range(LEVELS_PER_CHUNK)]


def background():
    """The login's evening sky with a lacquered gate at the foot of the screen, the door into the level."""
    image = login.background().convert("RGBA")
    canvas = Canvas(720, 1560, scale=1)
    canvas.image = image
    canvas.paint((20, 10, 10, 120), blurred(rounded_mask(canvas, (150, 1090, 570, 1560), 30), 18))
    canvas.paint(rgba("6A1A14"), rounded_mask(canvas, (170, 1100, 550, 1560), 24))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("C8402E"), rgba("8A2418")),
                 rounded_mask(canvas, (184, 1114, 536, 1560), 18))
    canvas.paint(rgba("2A0E0A"), rounded_mask(canvas, (206, 1150, 514, 1560), 10))
    roof = canvas.mask()
    ImageDraw.Draw(roof).polygon([(120, 1110), (360, 1020), (600, 1110), (560, 1130), (160, 1130)], fill=255)
    canvas.paint(rgba("3A2A22"), roof)
    canvas.paint(rgba("E8B84A"), rounded_mask(canvas, (300, 1060, 420, 1100), 8))
    return canvas.image.convert("RGB")


def door_leaf():
    """One leaf of the gate's door, red lacquer with rows of gold studs."""
    canvas = Canvas(154, 410)
    bevel_box(canvas, (2, 2, 152, 408), 6, rgba("D0442E"), rgba("8E2216"), rgba("5A140C"), shadow=False)
    for row in range(5):
        for col in range(3):
            x, y = 34 + col * 43, 50 + row * 78
            canvas.paint(rgba("F4CE62"), ellipse_mask(canvas, (x - 8, y - 8, x + 8, y + 8)))
            canvas.paint((255, 255, 255, 110), ellipse_mask(canvas, (x - 5, y - 6, x + 2, y - 1)))
    return canvas.result()


def side_button():
    canvas = Canvas(128, 128)
    badge(canvas, 128, rgba("FFE38A"), rgba("E09A20"))
    return canvas.result()


def coin_bar():
    canvas = Canvas(260, 76)
    canvas.paint((40, 20, 0, 190), rounded_mask(canvas, (4, 6, 256, 72), 32))
    canvas.paint(rgba("E8C060", 200), rounded_mask(canvas, (4, 6, 256, 10), 4))
    return canvas.result()


def head_frame():
    canvas = Canvas(124, 124)
    canvas.paint((20, 20, 40, 110), blurred(ellipse_mask(canvas, (6, 10, 122, 124)), canvas.s(3)))
    canvas.paint(rgba("B88A2A"), ellipse_mask(canvas, (4, 4, 120, 120)))
    canvas.paint(rgba("FFF8E6"), ellipse_mask(canvas, (10, 10, 114, 114)))
    return canvas.result()


def map_path(template):
    """A chunk's stepping-stone path through its level nodes, on a clear ground so the menu shows through."""
    width, height = CHUNK_SIZE
    canvas = Canvas(width, height, scale=2)
    points = [(width / 2 + x, height / 2 - y) for x, y in map_points(template)]
    ends = [(width / 2 + map_points(template - 1)[-1][0], points[0][1] + LEVEL_STEP),
            (width / 2 + map_points(template + 1)[0][0], points[-1][1] - LEVEL_STEP)]
    track = [ends[0]] + points + [ends[1]]
    fine = []
    for (x0, y0), (x1, y1) in zip(track, track[1:]):
        for k in range(24):
            t = k / 24
            s = t * t * (3 - 2 * t)
            fine.append((x0 + (x1 - x0) * s, y0 + (y1 - y0) * t))
    fine.append(track[-1])
    shadow = canvas.mask()
    stones = canvas.mask()
    for i, (x, y) in enumerate(fine[::3]):
        r = 15 if i % 2 else 12
        ImageDraw.Draw(shadow).ellipse(canvas.box((x - r + 2, y - r * 0.7 + 5, x + r + 2, y + r * 0.7 + 5)), fill=255)
        ImageDraw.Draw(stones).ellipse(canvas.box((x - r, y - r * 0.7, x + r, y + r * 0.7)), fill=255)
    canvas.paint((30, 20, 20, 90), blurred(shadow, canvas.s(2)))
    canvas.paint(rgba("F3E2BE", 235), stones)
    return canvas.result()


def level_node(state):
    """A level node: done (green with a star), current (gold), locked (grey with a padlock)."""
    colours = {"done": ("9BE27A", "3E9A3A"), "current": ("FFE38A", "F0862A"), "locked": ("D8D8D8", "8A8A8A")}
    top, bottom = colours[state]
    canvas = Canvas(120, 120)
    badge(canvas, 120, rgba(top), rgba(bottom))
    if state == "current":
        ring = ellipse_mask(canvas, (2, 2, 118, 118))
        inner = ellipse_mask(canvas, (8, 8, 112, 112))
        from PIL import ImageChops
        canvas.paint(rgba("FFFFFF", 220), ImageChops.subtract(ring, inner))
    if state == "locked":
        canvas.paint(rgba("5E5E5E"), rounded_mask(canvas, (44, 64, 76, 90), 5))
        ring = ellipse_mask(canvas, (48, 46, 72, 72))
        hole = ellipse_mask(canvas, (53, 51, 67, 67))
        from PIL import ImageChops
        canvas.paint(rgba("5E5E5E"), ImageChops.subtract(ring, hole))
    return canvas.result()


def start_cap():
    """The plaque under level 1: the start of the map."""
    canvas = Canvas(360, 140)
    bevel_box(canvas, (6, 20, 354, 132), 30, rgba("C8402E"), rgba("8A2418"), rgba("5A140C"))
    canvas.paint(rgba("F4CE62"), glyph_mask(canvas, "START", LATIN_FONT, 46, (180, 76)))
    return canvas.result()


def sprites():
    """(name under Sprites/Menu, picture) of every menu sprite but the background."""
    result = [("door_leaf.png", door_leaf()), ("play_btn.png", meta.button(460, 150, "green")),
              ("side_btn.png", side_button()), ("coin_bar.png", coin_bar()), ("head_frame.png", head_frame()),
              ("start_cap.png", start_cap())]
    result += [(f"node_{state}.png", level_node(state)) for state in ("done", "current", "locked")]
    result += [(f"map_path_{i}.png", map_path(i)) for i in range(3)]
    return result


def write(out):
    """Writes the menu art; answers the pictures for the contact sheet."""
    pictures = out.pngs("Sprites/Menu/", sprites(), ext="")
    bg = background()
    out.jpg("Sprites/Menu/menu_bg.jpg", bg)
    pictures.append(bg.convert("RGBA"))
    return pictures

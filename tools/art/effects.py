"""Tile effect looks: hidden face, crate, ice stages, link chain and golden tree stages."""

import math
import random

from PIL import ImageChops, ImageDraw

from artlib import (LATIN_FONT, Canvas, blurred, ellipse_mask, glyph_mask, mix, polygon_mask, rgba, rounded_mask,
                    shifted, vertical_gradient)
from tiles import FACE, H, JADE_DARK, RADIUS, W, body, gold_tree

ICE_STAGES = 3
GOLDEN_TREE_STAGES = 3


def unknown():
    """A face-down tile: the jade back on top, with a question mark."""
    canvas = Canvas(W, H)
    body(canvas, face_top=rgba("2FA383"), face_bottom=rgba("187A5E"), side=JADE_DARK, back=rgba("0C4A3A"),
         back_dark=rgba("073126"))
    cx, cy = (FACE[0] + FACE[2]) / 2, (FACE[1] + FACE[3]) / 2
    inner = rounded_mask(canvas, (FACE[0] + 9, FACE[1] + 9, FACE[2] - 9, FACE[3] - 9), RADIUS - 6)
    inner_line = ImageChops.subtract(inner, rounded_mask(canvas, (FACE[0] + 11, FACE[1] + 11, FACE[2] - 11,
                                                                  FACE[3] - 11), RADIUS - 7))
    canvas.paint(rgba("BDE8D6", 150), inner_line)
    mark = glyph_mask(canvas, "?", LATIN_FONT, 86, (cx, cy), stroke=0.5)
    canvas.paint((0, 40, 30, 140), blurred(shifted(mark, canvas.s(2), canvas.s(3)), canvas.s(1.5)))
    canvas.paint(rgba("FFF6DC"), mark)
    return canvas.result()


def crate():
    """A wooden crate in the shape of a tile, drawn in place of the whole tile."""
    canvas = Canvas(W, H)
    rng = random.Random(2)
    outer = (FACE[0], FACE[1], FACE[2], FACE[3] + 8)
    shadow = blurred(rounded_mask(canvas, (outer[0] + 4, outer[1] + 6, outer[2] + 4, outer[3] + 4), 8), canvas.s(2.5))
    canvas.paint((30, 20, 10, 130), shadow)
    crate_mask = rounded_mask(canvas, outer, 8)
    canvas.paint(rgba("7A4A22"), crate_mask)
    # Planks with grain between the frame boards.
    frame = 12
    plank_top, plank_bottom = outer[1] + frame, outer[3] - frame
    count = 4
    step = (plank_bottom - plank_top) / count
    for i in range(count):
        y0, y1 = plank_top + i * step + 1, plank_top + (i + 1) * step - 1
        tone = mix(rgba("C98B4B"), rgba("B07538"), rng.random())
        box = (outer[0] + frame - 2, y0, outer[2] - frame + 2, y1)
        canvas.paint(vertical_gradient(canvas.image.size, mix(tone, (255, 240, 210, 255), 0.15), tone),
                     rounded_mask(canvas, box, 1.5))
        grain = canvas.mask()
        draw = ImageDraw.Draw(grain)
        for _ in range(3):
            gy = rng.uniform(y0 + 2, y1 - 2)
            pts = [(x, gy + 1.2 * math.sin(x / rng.uniform(10, 18) + rng.random() * 6))
                   for x in range(int(box[0]) + 2, int(box[2]) - 2, 3)]
            draw.line(canvas.pts(pts), fill=255, width=canvas.s(0.7))
        canvas.paint(rgba("8A5428", 110), grain)
    # Frame boards and a diagonal brace.
    frame_mask = ImageChops.subtract(crate_mask, rounded_mask(canvas, (outer[0] + frame, outer[1] + frame,
                                                                       outer[2] - frame, outer[3] - frame), 2))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("A8682E"), rgba("8A5222")), frame_mask)
    brace = [(outer[0] + frame, outer[3] - frame - 8), (outer[0] + frame + 8, outer[3] - frame),
             (outer[2] - frame, outer[1] + frame + 8), (outer[2] - frame - 8, outer[1] + frame)]
    canvas.paint((60, 30, 10, 120), blurred(shifted(polygon_mask(canvas, brace), canvas.s(1.5), canvas.s(2)),
                                            canvas.s(1)))
    canvas.paint(rgba("A8682E"), polygon_mask(canvas, brace))
    edge = canvas.mask()
    ImageDraw.Draw(edge).rounded_rectangle(canvas.box(outer), radius=canvas.s(8), outline=255, width=canvas.s(2))
    canvas.paint(rgba("4E2C12"), edge)
    for x in (outer[0] + 6, outer[2] - 6):
        for y in (outer[1] + 6, outer[3] - 6, (outer[1] + outer[3]) / 2):
            canvas.paint(rgba("3A3A3A"), ellipse_mask(canvas, (x - 2.6, y - 2.6, x + 2.6, y + 2.6)))
            canvas.paint(rgba("B8B8B8"), ellipse_mask(canvas, (x - 1.6, y - 1.9, x + 0.6, y + 0.1)))
    return canvas.result()


def crack_lines(canvas, rng, count, origin_box, length):
    mask = canvas.mask()
    draw = ImageDraw.Draw(mask)
    for _ in range(count):
        x, y = rng.uniform(origin_box[0], origin_box[2]), rng.uniform(origin_box[1], origin_box[3])
        for _ in range(rng.randint(3, 5)):
            angle = rng.uniform(0, 2 * math.pi)
            pts = [(x, y)]
            px, py = x, y
            for _ in range(rng.randint(2, 4)):
                angle += rng.uniform(-0.5, 0.5)
                step = rng.uniform(length * 0.3, length * 0.6)
                px, py = px + math.cos(angle) * step, py + math.sin(angle) * step
                pts.append((px, py))
            draw.line(canvas.pts(pts), fill=255, width=canvas.s(1.1), joint="curve")
    return mask


def ice(stage):
    """Stage 0 is the whole block; every later stage is thinner and more cracked."""
    canvas = Canvas(W, H)
    rng = random.Random(100 + stage)
    shape = (FACE[0] - 2, FACE[1] - 1, FACE[2] + 2, FACE[3] + 6)
    block = rounded_mask(canvas, shape, RADIUS + 2)
    alpha = (175, 135, 95)[stage]
    canvas.paint(vertical_gradient(canvas.image.size, rgba("E6F7FF", alpha), rgba("8CCBF0", alpha)), block)
    # Frost at the rim, stronger on a fresh block.
    inner = rounded_mask(canvas, (shape[0] + 8, shape[1] + 8, shape[2] - 8, shape[3] - 8), RADIUS)
    frost = blurred(ImageChops.subtract(block, inner), canvas.s(4))
    canvas.paint((255, 255, 255, (200, 150, 110)[stage]), ImageChops.multiply(frost, block))
    # Diagonal glints.
    for x0, w in ((20, 14), (46, 6), (88, 10)):
        glint = polygon_mask(canvas, [(x0, shape[1]), (x0 + w, shape[1]), (x0 + w - 60, shape[3]),
                                      (x0 - 60, shape[3])])
        canvas.paint((255, 255, 255, (90, 70, 50)[stage]), ImageChops.multiply(glint, inner))
    # Frost speckles.
    speck = canvas.mask()
    draw = ImageDraw.Draw(speck)
    for _ in range((90, 55, 30)[stage]):
        x, y, r = rng.uniform(shape[0], shape[2]), rng.uniform(shape[1], shape[3]), rng.uniform(0.6, 1.8)
        draw.ellipse(canvas.box((x - r, y - r, x + r, y + r)), fill=255)
    canvas.paint((255, 255, 255, 160), ImageChops.multiply(speck, block))
    if stage > 0:
        cracks = crack_lines(canvas, rng, stage * 2, (30, 40, 98, 110), 34)
        canvas.paint((255, 255, 255, 230), ImageChops.multiply(cracks, block))
        canvas.paint((40, 110, 160, 160), ImageChops.multiply(shifted(cracks, canvas.s(1), canvas.s(1)), block))
    edge = canvas.mask()
    ImageDraw.Draw(edge).rounded_rectangle(canvas.box(shape), radius=canvas.s(RADIUS + 2), outline=255,
                                           width=canvas.s(2))
    canvas.paint((255, 255, 255, 220), edge)
    return canvas.result()


def link():
    """A horizontal chain, drawn centred between two neighbouring tiles."""
    width, height = 128, 64
    canvas = Canvas(width, height)
    steel, dark, light = rgba("8E98A6"), rgba("3E4652"), rgba("E6ECF2")
    cy = height / 2
    count = 5
    span = 25
    start = width / 2 - span * (count - 1) / 2
    for i in range(count):
        x = start + i * span
        upright = i % 2 == 1
        rx, ry = (10, 17) if upright else (18, 11)
        thick = 5.2
        ring_box = (x - rx, cy - ry, x + rx, cy + ry)
        hole_box = (x - rx + thick, cy - ry + thick, x + rx - thick, cy + ry - thick)
        ring = ImageChops.subtract(ellipse_mask(canvas, ring_box), ellipse_mask(canvas, hole_box))
        canvas.paint((0, 0, 0, 110), blurred(shifted(ring, canvas.s(1.5), canvas.s(2)), canvas.s(1.2)))
        canvas.paint(dark, ring)
        inner_ring = ImageChops.subtract(
            ellipse_mask(canvas, (ring_box[0] + 1, ring_box[1] + 1, ring_box[2] - 1, ring_box[3] - 1)),
            ellipse_mask(canvas, (hole_box[0] - 1, hole_box[1] - 1, hole_box[2] + 1, hole_box[3] + 1)))
        canvas.paint(steel, inner_ring)
        glint = ImageChops.multiply(inner_ring, ellipse_mask(canvas, (x - rx, cy - ry, x + rx * 0.2, cy)))
        canvas.paint(light, glint)
    return canvas.result()


def golden_tree(stage):
    """A gold glow round the tile with a tree badge; later stages fade and lose coins."""
    canvas = Canvas(W, H)
    strength = (1.0, 0.7, 0.45)[stage]
    rim = rounded_mask(canvas, (FACE[0] - 3, FACE[1] - 3, FACE[2] + 3, FACE[3] + 9), RADIUS + 3)
    hole = rounded_mask(canvas, (FACE[0] + 5, FACE[1] + 5, FACE[2] - 5, FACE[3] - 3), RADIUS - 3)
    glow = blurred(ImageChops.subtract(rim, hole), canvas.s(3))
    canvas.paint((255, 205, 60, int(230 * strength)), glow)
    edge = canvas.mask()
    ImageDraw.Draw(edge).rounded_rectangle(canvas.box((FACE[0], FACE[1], FACE[2], FACE[3] + 5)),
                                           radius=canvas.s(RADIUS), outline=255, width=canvas.s(2.5))
    canvas.paint((230, 170, 30, int(255 * strength)), edge)
    # The badge in the upper right corner.
    bx, by, br = FACE[2] - 20, FACE[1] + 20, 20
    canvas.paint((255, 225, 120, int(200 * strength)), blurred(ellipse_mask(canvas, (bx - br - 4, by - br - 4,
                                                                                       bx + br + 4, by + br + 4)),
                                                                 canvas.s(3)))
    canvas.paint(rgba("FFF3C4"), ellipse_mask(canvas, (bx - br, by - br, bx + br, by + br)))
    ring = ImageChops.subtract(ellipse_mask(canvas, (bx - br, by - br, bx + br, by + br)),
                               ellipse_mask(canvas, (bx - br + 2, by - br + 2, bx + br - 2, by + br - 2)))
    canvas.paint(rgba("C8901C"), ring)
    gold_tree(canvas, bx, by + 3, 0.28, coins=stage == 0)
    # Sparkles, fewer as the tree is worn down.
    rng = random.Random(50 + stage)
    for _ in range((6, 4, 2)[stage]):
        x, y = rng.uniform(FACE[0] + 4, FACE[2] - 4), rng.choice((rng.uniform(FACE[1], FACE[1] + 20),
                                                                  rng.uniform(FACE[3] - 20, FACE[3] + 4)))
        r = rng.uniform(3, 5.5)
        q = r * 0.25
        star = polygon_mask(canvas, [(x, y - r), (x + q, y - q), (x + r, y), (x + q, y + q), (x, y + r), (x - q, y + q),
                                     (x - r, y), (x - q, y - q)])
        canvas.paint((255, 250, 220, 240), star)
    return canvas.result()


def looks():
    """(file name, type name, stage, picture) of every effect look."""
    out = [("unknown", "Unknown", 0, unknown()), ("crate", "Crate", 0, crate())]
    out += [(f"ice_{s}", "Ice", s, ice(s)) for s in range(ICE_STAGES)]
    out.append(("link", "Link", 0, link()))
    out += [(f"golden_tree_{s}", "GoldenTree", s, golden_tree(s)) for s in range(GOLDEN_TREE_STAGES)]
    return out

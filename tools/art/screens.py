"""In-level screens' sprites: the guide mask's round hole and the power-up purchase panel's preview plate."""

from PIL import ImageChops

from artlib import Canvas, blurred, ellipse_mask, rgba
from ui import bevel_box

FOLDER = "Sprites/UI/Game/"


def round_hole(size=256):
    """White with a clear disc that touches the sides: tinted, it dims a square all but its inscribed circle."""
    canvas = Canvas(size, size)
    full = canvas.mask()
    full.paste(255, (0, 0) + full.size)
    canvas.paint((255, 255, 255, 255), ImageChops.subtract(full, ellipse_mask(canvas, (0, 0, size, size))))
    return canvas.result()


def preview_plate(size=220):
    """A soft round plate with a warm glow that the power-up's icon sits on."""
    canvas = Canvas(size, size, scale=2)
    c = size / 2
    canvas.paint((255, 226, 120, 120), blurred(ellipse_mask(canvas, (8, 8, size - 8, size - 8)), canvas.s(10)))
    bevel_box(canvas, (24, 24, size - 24, size - 24), c - 24, rgba("FFF7E4"), rgba("F0D9A8"), rgba("B07A36"))
    canvas.paint((255, 255, 255, 90), ellipse_mask(canvas, (44, 36, size - 44, c)))
    return canvas.result()


def sprites():
    return [("guide_round_hole", round_hole()), ("pu_preview_plate", preview_plate())]


def write(out):
    """Writes the module's sprites and answers their images."""
    return out.pngs(FOLDER, sprites())

"""Settings and debug-tool art: the settings frame, the music and sound switches (on and off), the switch
card with its highlight, the text-input box and the list rows of the debug dialogs."""

from PIL import ImageChops, ImageDraw

from artlib import Canvas, blurred, ellipse_mask, polygon_mask, rgba, rounded_mask, vertical_gradient
from meta import frame
from ui import bevel_box

ICON = 150
# Disc colours (top, bottom, rim) of a switch that is on, and of one that is off.
ON = ("8EE06A", "2F9A3A", "1D5E24")
OFF = ("D2D2D2", "8E8E8E", "5A5A5A")


def _disc(canvas, colours):
    top, bottom, rim = colours
    canvas.paint((20, 20, 30, 110), blurred(ellipse_mask(canvas, (10, 16, ICON - 6, ICON - 2)), canvas.s(4)))
    canvas.paint(rgba(rim), ellipse_mask(canvas, (6, 6, ICON - 6, ICON - 6)))
    canvas.paint(vertical_gradient(canvas.image.size, rgba(top), rgba(bottom)),
                 ellipse_mask(canvas, (12, 12, ICON - 12, ICON - 12)))
    canvas.paint((255, 255, 255, 70), ellipse_mask(canvas, (30, 18, ICON - 30, 62)))


def _note(canvas):
    """Two beamed eighth notes."""
    mask = canvas.mask()
    draw = ImageDraw.Draw(mask)
    for cx in (56, 96):
        draw.ellipse(canvas.box((cx - 17, 92, cx + 5, 112)), fill=255)
        draw.rectangle(canvas.box((cx - 1, 44, cx + 5, 104)), fill=255)
    draw.polygon(canvas.pts([(55, 40), (101, 30), (101, 44), (55, 54)]), fill=255)
    return mask


def _speaker(canvas):
    """A speaker with two sound waves."""
    mask = polygon_mask(canvas, [(36, 60), (54, 60), (78, 38), (78, 112), (54, 90), (36, 90)])
    draw = ImageDraw.Draw(mask)
    for r in (18, 32):
        draw.arc(canvas.box((84 - r, 75 - r, 84 + r, 75 + r)), -50, 50, fill=255, width=canvas.s(7))
    return mask


def _slash(canvas):
    mask = canvas.mask()
    ImageDraw.Draw(mask).line(canvas.pts([(40, 40), (110, 110)]), fill=255, width=canvas.s(12))
    return mask


def switch_icon(symbol, on):
    canvas = Canvas(ICON, ICON)
    _disc(canvas, ON if on else OFF)
    mark = symbol(canvas)
    canvas.paint((0, 40, 0, 90) if on else (30, 30, 30, 90), blurred(mark, canvas.s(2)))
    canvas.paint((255, 255, 255, 255), mark)
    if not on:
        slash = _slash(canvas)
        canvas.paint((255, 255, 255, 255), blurred(slash, canvas.s(1)))
        inner = canvas.mask()
        ImageDraw.Draw(inner).line(canvas.pts([(40, 40), (110, 110)]), fill=255, width=canvas.s(7))
        canvas.paint(rgba("D0302C"), inner)
    return canvas.result()


def switch_card():
    canvas = Canvas(250, 230)
    bevel_box(canvas, (6, 6, 244, 222), 30, rgba("FFFDF4"), rgba("F3E5C6"), rgba("D8B878"))
    return canvas.result()


def switch_selection():
    canvas = Canvas(250, 230)
    ring = ImageChops.subtract(rounded_mask(canvas, (2, 2, 248, 228), 34), rounded_mask(canvas, (9, 9, 241, 221), 28))
    canvas.paint(rgba("FFE38A"), blurred(ring, canvas.s(2)))
    return canvas.result()


def input_box(width=300, height=76):
    canvas = Canvas(width, height)
    canvas.paint(rgba("C9A86A"), rounded_mask(canvas, (2, 2, width - 2, height - 2), 18))
    canvas.paint(vertical_gradient(canvas.image.size, rgba("F2E8D2"), rgba("FFFDF6")),
                 rounded_mask(canvas, (5, 5, width - 5, height - 5), 15))
    return canvas.result()


def list_row(width=520, height=70):
    canvas = Canvas(width, height)
    bevel_box(canvas, (3, 3, width - 3, height - 5), 16, rgba("FFFFFF"), rgba("F1E6CC"), rgba("D8C08A"), shadow=False)
    return canvas.result()


def list_box(width=540, height=200):
    canvas = Canvas(width, height, scale=2)
    canvas.paint(rgba("D8C08A"), rounded_mask(canvas, (0, 0, width, height), 20))
    canvas.paint(rgba("F6ECD6"), rounded_mask(canvas, (4, 4, width - 4, height - 4), 17))
    return canvas.result()



def sprites():
    """(file name under Sprites/Settings, image) for every sprite of the module."""
    return [("settings_frame", frame(620, 900)),
            ("music_on", switch_icon(_note, True)), ("music_off", switch_icon(_note, False)),
            ("sound_on", switch_icon(_speaker, True)), ("sound_off", switch_icon(_speaker, False)),
            ("switch_bg", switch_card()), ("switch_select", switch_selection()),
            ("input_box", input_box()), ("list_row", list_row()), ("list_box", list_box())]


def write(out):
    """Writes the settings art; answers the pictures for the contact sheet."""
    return out.pngs("Sprites/Settings/", sprites())

"""In-level page sprites: top bar, power-up slot, count badge, price pill, ad mark, grey cover, exit and settings
buttons, the side offer's panel and count-down bar."""

import math

from PIL import ImageDraw

from artlib import Canvas, ellipse_mask, polygon_mask, rgba, rounded_mask
from ui import bevel_box


def top_bar():
    canvas = Canvas(720, 136, scale=2)
    bevel_box(canvas, (4, 4, 716, 126), 30, rgba("3C5A7A"), rgba("22364F"), rgba("C9A45C"))
    return canvas.result()


def slot():
    canvas = Canvas(120, 120)
    bevel_box(canvas, (4, 4, 116, 112), 28, rgba("FFF7E4"), rgba("F0D9A8"), rgba("B07A36"))
    return canvas.result()


def gray_cover():
    canvas = Canvas(120, 120)
    canvas.paint((70, 70, 80, 150), rounded_mask(canvas, (4, 4, 116, 112), 28))
    return canvas.result()


def glow():
    canvas = Canvas(150, 150)
    for i in range(12):
        r = 72 - i * 3
        canvas.paint((255, 236, 120, 22), ellipse_mask(canvas, (75 - r, 75 - r, 75 + r, 75 + r)))
    return canvas.result()


def badge():
    canvas = Canvas(48, 48)
    canvas.paint(rgba("FFFFFF"), ellipse_mask(canvas, (1, 1, 47, 47)))
    canvas.paint(rgba("E5413B"), ellipse_mask(canvas, (4, 4, 44, 44)))
    return canvas.result()


def pill(width, height, top, bottom, rim):
    canvas = Canvas(width, height)
    bevel_box(canvas, (2, 2, width - 2, height - 4), (height - 6) // 2, rgba(top), rgba(bottom), rgba(rim), False)
    return canvas.result()


def ad_mark():
    canvas = Canvas(44, 30)
    canvas.paint(rgba("FFFFFF"), rounded_mask(canvas, (1, 1, 43, 29), 7))
    canvas.paint(rgba("E5413B"), rounded_mask(canvas, (3, 3, 41, 27), 6))
    canvas.paint(rgba("FFFFFF"), polygon_mask(canvas, [(17, 8), (17, 22), (29, 15)]))
    return canvas.result()


def round_button(symbol):
    canvas = Canvas(88, 88)
    bevel_box(canvas, (4, 4, 84, 82), 38, rgba("FFC94A"), rgba("E58A1F"), rgba("8A4A12"))
    layer = canvas.mask()
    draw = ImageDraw.Draw(layer)
    w = canvas.s(7)
    if symbol == "exit":
        draw.line(canvas.pts([(50, 26), (34, 43), (50, 60)]), fill=255, width=w, joint="curve")
        draw.line(canvas.pts([(36, 43), (62, 43)]), fill=255, width=w)
    else:
        c = canvas.s(44)
        for k in range(8):
            a = k * math.pi / 4
            draw.line([(c + math.cos(a) * canvas.s(12), c + math.sin(a) * canvas.s(12)),
                       (c + math.cos(a) * canvas.s(24), c + math.sin(a) * canvas.s(24))], fill=255, width=canvas.s(9))
        draw.ellipse(canvas.box((26, 26, 62, 62)), fill=255)
        draw.ellipse(canvas.box((36, 36, 52, 52)), fill=0)
    canvas.paint(rgba("FFFFFF"), layer)
    return canvas.result()


def offer_panel():
    canvas = Canvas(168, 220)
    bevel_box(canvas, (4, 4, 164, 212), 26, rgba("7FD3FF"), rgba("2F86D9"), rgba("1B4E8A"))
    return canvas.result()


def sprites():
    """(file name under Sprites/UI/Game, image) for every sprite of the module."""
    return [("top_bar", top_bar()), ("pu_slot", slot()), ("pu_gray", gray_cover()), ("pu_glow", glow()),
            ("badge_red", badge()), ("price_pill", pill(104, 38, "5A7EA8", "34557F", "1E3350")),
            ("coin_pill", pill(170, 64, "2C4460", "1B2C40", "C9A45C")), ("ad_mark", ad_mark()),
            ("btn_exit", round_button("exit")), ("btn_settings", round_button("settings")),
            ("offer_panel", offer_panel()), ("bar_back", pill(136, 22, "1B2C40", "1B2C40", "0E1826")),
            ("bar_fill", pill(130, 16, "9CF06A", "3FB83A", "2B7A27"))]

#!/usr/bin/python3
"""Writes the in-level page's view assets: its content, the power-up bar's button template, the power-up purchase
panel and the power-up reward row.

    /usr/bin/python3 tools/views/game_views.py
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "GameRes", "Prefabs", "Game")
UI = "Assets/GameRes/Sprites/UI/"
GAME = "Assets/GameRes/Sprites/UI/Game/"
META = "Assets/GameRes/Sprites/Meta/"


def rect(pos=(0, 0), size=(100, 100), anchor=None):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if anchor == "stretch":
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]})
    return r


def image(sprite=None, color=None, raycast=False, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size, color="#FFFFFFFF", bold=True, align=4):
    return {"type": "Text", "text": value, "fontSize": size, "fontStyle": 1 if bold else 0, "alignment": align,
            "color": color, "raycastTarget": False, "bestFit": True, "bestFitMinSize": 12, "bestFitMaxSize": size}


def node(name, components, children=(), active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def button(name, pos, size, sprite, children=(), active=True):
    return node(name, [rect(pos, size), image(sprite, raycast=True), {"type": "Button"}], children, active)


def pu_button():
    return node("PUButton", [rect((0, 0), (128, 128)), image(None, "#FFFFFF00", raycast=True), {"type": "Button"},
                             {"type": "PUUIBehavior"}], [
        node("Effect", [rect((0, 0), (150, 150)), image(GAME + "pu_glow.png")], active=False),
        node("Bg", [rect((0, 0), (120, 120)), image(GAME + "pu_slot.png")]),
        node("Icon", [rect((0, 6), (96, 96)), image(UI + "powerup_hint.png", preserveAspect=True)]),
        node("EffIcon", [rect((0, 4), (92, 92)), image(UI + "powerup_hint.png", "#FFFFFF99", preserveAspect=True)],
             active=False),
        node("Gray", [rect((0, 0), (120, 120)), image(GAME + "pu_gray.png")], active=False),
        node("Lock", [rect((0, 0), (64, 72)), image(META + "lock.png", preserveAspect=True)], active=False),
        node("Amount", [rect((44, 44), (48, 48)), image(GAME + "badge_red.png")], [
            node("AmountText", [rect((0, 1), (44, 40)), text("0", 28)]),
        ]),
        node("Purchase", [rect((0, -46), (104, 38)), image(GAME + "price_pill.png")], [
            node("Coin", [rect((0, 0), (104, 38))], [
                node("CoinIcon", [rect((-32, 0), (30, 30)), image(UI + "coin.png", preserveAspect=True)]),
                node("PriceText", [rect((14, 0), (64, 34)), text("160", 26)]),
            ]),
            node("Ad", [rect((0, 0), (104, 38))], [
                node("AdIcon", [rect((0, 0), (44, 30)), image(GAME + "ad_mark.png", preserveAspect=True)]),
            ], active=False),
        ], active=False),
    ])


def top_bar():
    return node("TopBar", [rect((0, 692), (720, 136)), image(GAME + "top_bar.png")], [
        button("ExitBtn", (-300, -4), (88, 88), GAME + "btn_exit.png"),
        node("Level", [rect((-140, 0), (200, 80)), text("Level 1", 42, "#FFF4D6FF"), {"type": "UILevelNumberText"}]),
        node("Coins", [rect((118, -4), (250, 76))]),
        button("SettingBtn", (300, -4), (88, 88), GAME + "btn_settings.png"),
    ])


def ad_effect():
    return node("AdEffect", [rect((-268, 240), (168, 220))], [
        node("Panel", [rect((0, 0), (168, 220)), image(GAME + "offer_panel.png")]),
        node("Character", [rect((0, 34), (110, 110)), image(UI + "powerup_hint.png", preserveAspect=True)]),
        node("Free", [rect((0, -40), (150, 40)), text("FREE", 30, "#FFF6A8FF"), {"type": "LocalizedText", "term": "UI_SideFree"}]),
        node("Bar", [rect((0, -82), (136, 22)), image(GAME + "bar_back.png")], [
            node("AdBarFill", [rect((0, 0), (130, 16)),
                               image(GAME + "bar_fill.png", imageType=3, fillMethod=0, fillAmount=0)]),
        ]),
        node("OfferBtn", [rect((0, 0), (168, 220)), image(None, "#FFFFFF00", raycast=True), {"type": "Button"}]),
    ], active=False)


def guide():
    return node("Guide", [rect(anchor="stretch")], [
        node("Shade", [rect(anchor="stretch"), image(None, "#00000099", raycast=True)]),
        node("Panel", [rect((0, 120), (600, 360)), image(UI + "panel_frame.png")], [
            node("Title", [rect((0, 110), (520, 70)), text("Careful!", 46, "#5A3A1AFF"), {"type": "LocalizedText",
                                                                                       "term": "GuideTitle"}]),
            node("Message", [rect((0, 10), (520, 130)), text("Only two slots are left in the tray.", 32,
                                                             "#5A3A1AFF", bold=False), {"type": "LocalizedText",
                                                                                        "term": "GuideMessage"}]),
        ]),
        button("OkBtn", (0, -110), (260, 96), META + "btn_green_260x96.png", [
            node("Label", [rect((0, 4), (220, 70)), text("OK", 40), {"type": "LocalizedText", "term": "GuideOk"}]),
        ]),
    ], active=False)


def ui_game():
    safe = node("SafeArea", [rect(anchor="stretch")], [
        top_bar(),
        node("PowerUps", [rect((0, -706), (720, 130)), {"type": "PUUIController"}], [
            node("Container", [rect((0, 0), (600, 130)),
                               {"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": 4,
                                "childControlWidth": False, "childControlHeight": False,
                                "childForceExpandWidth": False, "childForceExpandHeight": False}]),
            node("FloatingText", [rect((0, 120), (500, 60)), text("", 34)], active=False),
        ]),
        ad_effect(),
        node("CellCount", [rect((0, 560), (700, 60)), text("", 22, "#3A3A3AFF", bold=False)], active=False),
        node("Debug", [rect((0, 610), (720, 40))], [
            node("DebugLevel", [rect((-250, 0), (200, 36)), text("", 22, "#3A3A3AFF", bold=False)]),
            button("DebugCompleteBtn", (-110, 0), (120, 40), META + "btn_blue_220x84.png", [
                node("Label", [rect((0, 0), (110, 34)), text("Hints", 22)]),
            ], active=False),
            button("DebugPrevBtn", (20, 0), (120, 40), META + "btn_blue_220x84.png", [
                node("Label", [rect((0, 0), (110, 34)), text("Prev", 22)]),
            ], active=False),
            button("DebugReloadBtn", (150, 0), (120, 40), META + "btn_blue_220x84.png", [
                node("Label", [rect((0, 0), (110, 34)), text("Reload", 22)]),
            ], active=False),
            button("DebugNextBtn", (280, 0), (120, 40), META + "btn_orange_220x84.png", [
                node("Label", [rect((0, 0), (110, 34)), text("Next", 22)]),
            ], active=False),
        ]),
    ])
    return node("UIGameContent", [rect(anchor="stretch")], [safe, guide()])


def purchase_panel():
    """A pop-up over a dark backdrop (a tap on it closes): the power-up's preview, description, amount and price."""
    frame = node("Frame", [rect((0, 40), (620, 640)), image(META + "frame_620x640.png")], [
        node("Title", [rect((0, 262), (520, 70)), text("Get More", 46),
                       {"type": "LocalizedText", "term": "PU_PurchaseTitle"}]),
        node("Preview", [rect((0, 110), (220, 220)), image(GAME + "pu_preview_plate.png")], [
            node("Icon", [rect((0, 4), (150, 150)), image(UI + "powerup_hint.png", preserveAspect=True)]),
            node("Amount", [rect((74, -78), (110, 56)), text("x1", 40, "#7A3E10FF")]),
        ]),
        node("Description", [rect((0, -70), (540, 110)), text("", 32, "#5A3A1AFF", bold=False)]),
        button("BuyBtn", (0, -210), (320, 104), META + "btn_green_320x104.png", [
            node("CoinIcon", [rect((-84, 4), (58, 58)), image(UI + "coin.png", preserveAspect=True)]),
            node("Price", [rect((30, 4), (170, 70)), text("160", 44)]),
        ]),
        button("CloseBtn", (282, 300), (84, 84), META + "btn_close.png"),
    ])
    safe = node("SafeArea", [rect(anchor="stretch")], [frame])
    backdrop = node("Backdrop", [rect(anchor="stretch"), image(None, "#000000B4", raycast=True), {"type": "Button"}])
    return node("PUUIPurchasePanel", [rect(anchor="stretch"), {"type": "PUUIPurchasePanel"}], [backdrop, safe],
                active=False)


def reward_entry(name, x, sprite):
    return node(name, [rect((x, 0), (150, 190))], [
        node(name + "Icon", [rect((0, 20), (120, 120)), image(sprite, preserveAspect=True)]),
        node(name + "Amount", [rect((0, -70), (150, 50)), text("x1", 36, "#FFF4D6FF")]),
        node(name + "Floating", [rect((0, 60), (150, 50)), text("+1", 40, "#FFE45AFF")], active=False),
    ])


def pu_reward():
    """A row of the three owned power-ups, each with its icon, amount and a floating "+n" for a grant."""
    return node("PUReward", [rect((0, 0), (560, 200)), {"type": "PUReward"}], [
        node("Bg", [rect((0, -10), (580, 230)), image(META + "toast_box.png")]),
        reward_entry("Hint", -180, UI + "powerup_hint.png"),
        reward_entry("Shuffle", 0, UI + "powerup_shuffle.png"),
        reward_entry("Undo", 180, UI + "powerup_undo.png"),
    ])


# Bound elements in binding order: (path below the root, kind of tools/views/kinds.tsv).
UI_GAME_ELEMENTS = [
    ("SafeArea", "layout-node"), ("SafeArea/TopBar/ExitBtn", "plain-button"),
    ("SafeArea/TopBar/SettingBtn", "plain-button"), ("SafeArea/TopBar/Level", "text"),
    ("SafeArea/TopBar/Coins", "layout-node"), ("SafeArea/PowerUps", "layout-node"),
    ("SafeArea/CellCount", "text"), ("SafeArea/Debug/DebugLevel", "text"),
    ("SafeArea/Debug/DebugNextBtn", "plain-button"), ("SafeArea/Debug/DebugCompleteBtn", "plain-button"),
    ("SafeArea/Debug/DebugPrevBtn", "plain-button"), ("SafeArea/Debug/DebugReloadBtn", "plain-button"), ("SafeArea/AdEffect", "layout-node"),
    ("SafeArea/AdEffect/OfferBtn", "plain-button"), ("SafeArea/AdEffect/Bar/AdBarFill", "image"),
    ("SafeArea/AdEffect/Character", "image"), ("Guide", "layout-node"), ("Guide/OkBtn", "plain-button"),
    ("SafeArea/TopBar", "layout-node"), ("Guide/Shade", "image"), ("SafeArea/PowerUps/Container", "layout-node"),
    ("SafeArea/PowerUps/FloatingText", "text"),
]
PU_BUTTON_ELEMENTS = [
    ("Bg", "image"), ("Icon", "image"), ("EffIcon", "image"), ("Effect", "image"), ("Gray", "image"),
    ("Lock", "image"), ("Amount", "layout-node"), ("Amount/AmountText", "text"), ("Purchase", "layout-node"),
    ("Purchase/Coin", "layout-node"), ("Purchase/Coin/PriceText", "text"), ("Purchase/Ad", "layout-node"),
]
PURCHASE_PANEL_ELEMENTS = [
    ("SafeArea", "layout-node"), ("SafeArea/Frame/Preview/Icon", "image"),
    ("SafeArea/Frame/Description", "text"), ("SafeArea/Frame/BuyBtn/Price", "text"),
    ("SafeArea/Frame/Preview/Amount", "text"), ("SafeArea/Frame/BuyBtn", "plain-button"),
    ("SafeArea/Frame/CloseBtn", "plain-button"), ("Backdrop", "plain-button"),
]
PU_REWARD_ELEMENTS = [
    (f"{entry}/{entry}{part}", kind) for entry in ("Hint", "Shuffle", "Undo")
    for part, kind in (("Icon", "image"), ("Amount", "text"), ("Floating", "text"))
]
TABLE = os.path.join(ROOT, "tools", "views", "tables", "ingame", "Game.tsv")


def component_types():
    types = {}
    with open(os.path.join(ROOT, "tools", "views", "kinds.tsv"), encoding="utf-8") as file:
        for line in file:
            if line.strip() and not line.startswith("#"):
                parts = line.rstrip("\n").split("\t")
                types[parts[0]] = parts[3]
    return types


def bind(tree, elements, types):
    """Adds the widget behaviour with its element list; answers the view's table lines."""
    tree["components"].append({"type": "UIWidgetBehaviour", "m_OpElementList": [
        {"m_Target": path, "m_ComponentList": [types[kind]]} for path, kind in elements]})
    cls = "UIGame" if tree["name"] == "UIGameContent" else tree["name"]
    lines = [f"view\t{cls}Base\twidget\tGame"]
    for index, (path, kind) in enumerate(elements):
        name = path.rsplit("/", 1)[-1]
        lines.append(f"field\t{name}\t{kind}\t{index}\t0")
    return lines


def main():
    os.makedirs(OUT, exist_ok=True)
    types = component_types()
    tables = []
    for name, tree, elements in (("UIGame", ui_game(), UI_GAME_ELEMENTS),
                                 ("PUButton", pu_button(), PU_BUTTON_ELEMENTS),
                                 ("PUUIPurchasePanel", purchase_panel(), PURCHASE_PANEL_ELEMENTS),
                                 ("PUReward", pu_reward(), PU_REWARD_ELEMENTS)):
        tables.append(bind(tree, elements, types))
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8", newline="\n") as file:
            json.dump(tree, file, ensure_ascii=False, indent=1)
            file.write("\n")
    os.makedirs(os.path.dirname(TABLE), exist_ok=True)
    with open(TABLE, "w", encoding="utf-8", newline="\n") as file:
        file.write("# View bindings of the in-level page's views, folder Game.\n")
        file.write("# Written by tools/views/game_views.py; edit that, not this.\n")
        for lines in tables:
            file.write("\n" + "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

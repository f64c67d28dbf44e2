"""The level-end views: the coin panel and difficulty badge widgets (embedded by the pages that hold them), the
level-failed page, the level-entry tip and the guide mask. Read by levelend_views.py."""

from meta_view_defs import BROWN, FULL, WHITE, View, button, fill, img, label, n, reorder, root, txt, widget

LE = "Assets/GameRes/Sprites/LevelEnd/"
FOLDER = "Game"


def sprite(name):
    return LE + name + ".png"


def _under(base, path):
    return f"{base}/{path}" if base else path


# ---- coin panel ------------------------------------------------------------------------------------

def coin_panel_node(base="", name="CoinPanel", in_game=False):
    """The coin panel's tree; base is the path from the enclosing asset's root to this node ("" for its own asset)."""
    behaviour = {"type": "CoinPanelBehaviour", "m_text": _under(base, "coinText"),
                 "redObj": _under(base, "shopBtn/redObj"), "skeleton": _under(base, "skeleton"),
                 "flyStartNode": _under(base, "flyStartNode"), "button": _under(base, "shopBtn"),
                 "shopIcon": _under(base, "shopBtn/shopIcon"), "bInGame": in_game}
    shop = n("shopBtn", 96, 0, 76, 76, [img(color="#00000000", raycast=True), {"type": "TButton", "transition": 0}], [
        n("shopIcon", 0, 2, 68, 68, [img(sprite("shop_plus"))], bind=[("shopIcon", "layout-node")]),
        n("redObj", 26, 26, 30, 30, [img(sprite("red_dot"))], bind=[("redObj", "layout-node")])],
        bind=[("shopBtn", "button")])
    kids = [fill("Bg", [img(sprite("coin_panel"))]),
            n("skeleton", -96, 0, 200, 200, [img(sprite("coin_burst")), {"type": "UISkeletonView"}], active=False,
              bind=[("skeleton", "skeleton-view")]),
            n("Coin", -96, 2, 84, 84, [img(sprite("coin"))]),
            n("flyStartNode", -96, 2, 10, 10, bind=[("flyStartNode", "layout-node")]),
            label("coinText", "0", 6, 0, 130, 56, 38, WHITE, bind=[("coinText", "rich-text")], style=1),
            shop]
    return n(name, 0, 0, 250, 76, [behaviour], kids)


def coin_panel(base="", name="CoinPanel", in_game=False, extra_bind=None):
    """(view, embedded copy): the coin panel's own asset and a copy to place at base inside a page."""
    view, _ = widget("CoinPanel", FOLDER, coin_panel_node(), order=["coinText", "shopBtn", "shopIcon", "redObj",
                                                                    "skeleton", "flyStartNode"])
    _, embedded = widget("CoinPanel", FOLDER, coin_panel_node(base, name, in_game), extra_bind=extra_bind,
                         order=["coinText", "shopBtn", "shopIcon", "redObj", "skeleton", "flyStartNode"])
    return view, embedded


# ---- difficulty badge ------------------------------------------------------------------------------

def difficulty_show_node(base="", name="DifficultyShow"):
    behaviour = {"type": "DifficultyShow", "frameImage": _under(base, "frameImage"),
                 "hardText": _under(base, "hardText")}
    kids = [fill("frameImage", [img(sprite("difficulty_badge"), color="#F24E4EFF")], bind=[("frameImage", "image")]),
            label("hardText", "Hard", 0, 1, 170, 46, 32, WHITE, bind=[("hardText", "rich-text")], style=1)]
    return n(name, 0, 0, 220, 64, [behaviour], kids)


def difficulty_show(base="", name="DifficultyShow", extra_bind=None):
    view, _ = widget("DifficultyShow", FOLDER, difficulty_show_node())
    _, embedded = widget("DifficultyShow", FOLDER, difficulty_show_node(base, name), extra_bind=extra_bind)
    return view, embedded


def views():
    return [coin_panel()[0], difficulty_show()[0]]

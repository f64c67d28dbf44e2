"""The level-end views: the coin panel and difficulty badge widgets (embedded by the pages that hold them), the
level-failed page, the level-entry tip and the guide mask. Read by levelend_views.py."""

from meta_view_defs import BROWN, GOLD, FULL, WHITE, View, button, fill, img, label, n, reorder, root, txt, widget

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




# ---- level-failed page -----------------------------------------------------------------------------

def game_over():
    ring_back = n("CountDown", 0, 35, 170, 170, [img(sprite("countdown_back"))], [
        n("timeCountBar", 0, 0, 170, 170, [dict(img(sprite("countdown_ring")), imageType=3, fillMethod=4,
                                                fillOrigin=2, fillAmount=1.0, fillClockwise=False)],
          bind=[("timeCountBar", "image")]),
        label("timeCountLb", "5", 0, 2, 120, 100, 72, WHITE, bind=[("timeCountLb", "rich-text")], style=1)])
    revive = button("reviveButton", "", 0, -205, 320, 104, colour="orange", children=[
        n("Video", -96, 2, 56, 56, [img(sprite("video"))]),
        label("Label", "Revive", 30, 2, 200, 80, 42, WHITE, term="UI_Revive", style=1)])
    replay = button("replayButton", "Replay", 0, -325, 320, 104, colour="green", term="UI_Replay", size=42)
    body = [label("Title", "Level Failed", 0, 361, 420, 64, 44, WHITE, term="UI_LevelFailed", style=1),
            n("Heart", 0, 250, 150, 150, [img(sprite("broken_heart"))]),
            label("Reason", "The tray is full!", 0, 152, 520, 50, 34, BROWN, term="UI_TrayFull", style=1),
            ring_back,
            label("passRateDescLb", "", 0, -95, 540, 80, 30, BROWN, bind=[("passRateDescLb", "rich-text")]),
            revive, replay]
    failed = n("levelFailed", 0, 0, 620, 820, [img(sprite("failed_frame"), raycast=True)], body,
               bind=[("levelFailed", "layout-node")])
    fade = fill("backgroundFade", [img(color="#14081CB4", raycast=True), {"type": "CanvasGroup"}],
                bind=[("backgroundFade", "fade-group")])
    safe = fill("safeArea", [], [failed], bind=[("safeArea", "layout-node")])
    node = root("UIGameOver", [fade, safe])
    view = View("UIGameOver", FOLDER, node, {}, kind="widget")
    reorder(view, ["safeArea", "levelFailed", "backgroundFade", "replayButton", "reviveButton", "timeCountLb",
                   "timeCountBar", "passRateDescLb"])
    return view


def net_show_node(base="", name="UIGameOverNetShow"):
    """The network notice a page embeds at base: a weak or lost network mark and its text."""
    behaviour = {"type": "UIGameOverNetShow", "leakNetObj": _under(base, "leakNetObj"),
                 "noNetObj": _under(base, "noNetObj"), "hintLb": _under(base, "hintLb")}
    kids = [n("Bg", 0, 0, 560, 80, [img("toast_box")]),
            n("leakNetObj", -236, 0, 56, 56, [img(sprite("net_weak"))]),
            n("noNetObj", -236, 0, 56, 56, [img(sprite("net_lost"))]),
            label("hintLb", "No network connection.", 30, 0, 440, 60, 28, WHITE, align=3)]
    return n(name, 0, 0, 560, 80, [behaviour], kids)


def tile_hint_node(name="tileHintNode"):
    """The idle hint's node with its three markers (world sprites that follow the hinted tiles)."""
    markers = [{"name": f"eff{i}", "active": False,
                "components": [{"type": "SpriteRenderer", "sprite": sprite("hint_marker"), "sortingOrder": 50}]}
               for i in range(3)]
    return {"name": name, "components": [{"type": "TileHint"}], "children": markers}


# ---- level-entry tip ---------------------------------------------------------------------------------

def tips_dlg_node(base="", name="UITipsDlg"):
    """The level-entry tip's tree; base is the path from the enclosing asset's root to this node."""
    behaviour = {"type": "UITipsDlg",
                 "bgList": [_under(base, f"tintGroupNode/bg{k}") for k in range(1, 4)],
                 "lbList": [_under(base, f"tintGroupNode/bg{k}/lb{k}") for k in range(1, 4)],
                 "tintGroupNode": _under(base, "tintGroupNode")}
    bgs = [n(f"bg{k}", 0, 0, 600, 150, [img(sprite(f"tip_bg_{k}"))], [
        label(f"lb{k}", "Only 35% of players have passed this level!", 0, 2, 440, 96, 30, WHITE,
              bind=[(f"lb{k}", "rich-text")], style=1)], bind=[(f"bg{k}", "layout-node")], active=(k == 1))
           for k in range(1, 4)]
    group = n("tintGroupNode", 0, 0, 600, 150, [{"type": "CanvasGroup", "blocksRaycasts": False}], bgs,
              active=False, bind=[("tintGroupNode", "fade-group")])
    return n(name, 0, 0, 600, 150, [behaviour], [group])


def tips_dlg(base="", name="UITipsDlg", extra_bind=None):
    order = ["tintGroupNode", "bg1", "bg2", "bg3", "lb1", "lb2", "lb3"]
    view, _ = widget("UITipsDlg", FOLDER, tips_dlg_node(), order=order)
    _, embedded = widget("UITipsDlg", FOLDER, tips_dlg_node(base, name), extra_bind=extra_bind, order=order)
    return view, embedded


# ---- guide mask ----------------------------------------------------------------------------------------

def guide_mask():
    """The full-screen dimming image with its two hole drivers; it never takes a touch."""
    node = fill("GuideMask", [img(color="#00000000", raycast=True), {"type": "CircleGuide"}, {"type": "RectGuide"},
                              {"type": "GuideController"}, {"type": "GuideUI"}], bind=[("guideMask", "image")])
    node["components"][0].update({"anchoredPosition": [0, 0]})
    view = View("GuideMask", FOLDER, node, {}, kind="widget")
    return view


# ---- encouragement -----------------------------------------------------------------------------------

def encourage_effect():
    """The praise and challenge effects, instantiated by the game scene's EncouragePlayEffect node."""
    praise = n("godHandEffect", 0, 200, 600, 360, [], [
        n("ghSkeleton", 0, 0, 360, 360, [img(sprite("praise_rays")), {"type": "UISkeletonView"}],
          bind=[("ghSkeleton", "skeleton-view")]),
        label("ghText", "Brilliant move!", 0, 0, 560, 100, 64, GOLD, bind=[("ghText", "rich-text")],
              term="UI_BrilliantMove", style=1)], active=False, bind=[("godHandEffect", "layout-node")])
    challenge = n("challengeEffect", 0, 200, 600, 150, [], [
        n("clgSkeleton", 0, 0, 560, 150, [img(sprite("challenge_banner")), {"type": "UISkeletonView"}],
          bind=[("clgSkeleton", "skeleton-view")]),
        label("Word", "Challenge!", 0, 2, 440, 90, 58, WHITE, term="UI_Challenge", style=1)], active=False,
        bind=[("challengeEffect", "layout-node")])
    node = root("EncouragePlayEffect", [praise, challenge])
    view = View("EncouragePlayEffect", FOLDER, node, {}, kind="widget")
    reorder(view, ["godHandEffect", "challengeEffect", "ghSkeleton", "clgSkeleton", "ghText"])
    return view


def views():
    return [coin_panel()[0], difficulty_show()[0], game_over(), tips_dlg()[0], guide_mask(), encourage_effect()]

"""The main menu's view and its level map's chunk templates: node trees and bound elements, read by
menu_views.py (the helpers are those of meta_view_defs.py)."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "art"))

import levelend_view_defs  # noqa: E402
import menu as menu_art  # noqa: E402
from meta_view_defs import BROWN, WHITE, GOLD, View, fill, img, label, n, root, txt  # noqa: E402

MENU = "Assets/GameRes/Sprites/Menu/"
META = "Assets/GameRes/Sprites/Meta/"
FULL_PAGE = {"m_PanelType": 0, "m_HasBg": False, "m_BgShowType": 0, "m_BgClickEventType": 0, "m_Thickness": 10}
NODE_COLOURS = {"reachedText": "#7A3A00FF", "reachedCircle": "#FFFFFFFF", "openedText": "#FFFFFFFF",
                "openedCircle": "#FFFFFFFF", "closedText": "#00000000", "closedCircle": "#FFFFFFFF"}


def menu_img(name, raycast=False):
    return img(MENU + name, raycast=raycast)


def side_button(name, field, x, y, icon, text, term):
    return n(name, x, y, 112, 112, [menu_img("side_btn.png", True), {"type": "TButton", "transition": 0}],
             [n("Icon", 0, 4, 78, 78, [img(META + icon)]),
              label("Label", text, 0, -64, 150, 34, 22, WHITE, term=term, style=1)],
             bind=[(field, "button")])


def gold_tree_count(path):
    """The gold-tree event's count-down badge under its button: the time left, the no-network mark, a rank label."""
    badge = {"type": "UIGoldTreeCount", "timeText": path + "/Time", "noNetSp": path + "/NoNet",
             "rankLb": path + "/Rank"}
    return n("goldActivityCount", 0, -100, 150, 40, [img(META + "asset_pill.png"), badge], active=False, children=[
        label("Time", "", 0, 0, 140, 34, 22, WHITE, style=1),
        n("NoNet", 62, 16, 28, 28, [img("Assets/GameRes/Sprites/LevelEnd/net_lost.png")], active=False),
        label("Rank", "", 0, 30, 140, 30, 20, GOLD, style=1)])


def level_node(index, x, y):
    behaviour = dict({"type": "MapLevelBehavior", "reachedSprite": MENU + "node_current.png",
                      "openedSprite": MENU + "node_done.png", "closedSprite": MENU + "node_locked.png"},
                     **NODE_COLOURS)
    return n(f"Level{index}", x, y, 120, 120, [behaviour], [
        n("Circle", 0, 0, 120, 120, [menu_img("node_locked.png")]),
        n("Label", 0, 2, 110, 60, txt(str(index + 1), 40, WHITE, 4, 1)),
        n("Button", 0, 0, 120, 120, [img(color="#00000000", raycast=True), {"type": "Button", "transition": 0}])])


def chunk(template):
    width, height = menu_art.CHUNK_SIZE
    levels = [level_node(i, x, y) for i, (x, y) in enumerate(menu_art.map_points(template))]
    cap = n("Bottom", 0, -height / 2 + 52, 280, 104, [menu_img("start_cap.png")])
    return n(f"Chunk{template}", 0, 0, width, height,
             [img(MENU + f"map_path_{template}.png"), {"type": "MapChunkBehavior"}], [cap] + levels)


def level_map():
    templates = n("Templates", 0, 0, 0, 0, children=[chunk(i) for i in range(3)], anchors=([0, 0], [1, 1]))
    # Between the title and the gate; the map's own rectangle is its view, clipped.
    behaviour = {"type": "MapBehavior", "adjustForWideScreenes": False, "currentLevelVerticalOffset": 0.4,
                 "firstChunkMaxLevelVerticalOffset": 0.2, "lastLevelVerticalOffset": 0.7}
    return n("Map", 0, 40, 0, 580, [{"type": "RectMask2D"}, behaviour],
                children=[templates, fill("Content")], anchors=([0, 0.5], [1, 0.5]))


def door():
    leaves = [n("DoorLeft", -77, -575, 154, 410, [menu_img("door_leaf.png")], pivot=[0, 0.5]),
              n("DoorRight", 77, -575, 154, 410, [menu_img("door_leaf.png")], pivot=[1, 0.5])]
    leaves[0]["components"][0]["anchoredPosition"] = [-154, -575]
    leaves[1]["components"][0]["anchoredPosition"] = [154, -575]
    return fill("bgSkeleton", [menu_img("menu_bg.jpg"), {"type": "UISkeletonView", "duration": 0.6}], leaves,
                bind=[("bgSkeleton", "skeleton-view")])


def play_button():
    normal = n("normalLevelObj", 0, 4, 420, 100, bind=[("normalLevelObj", "layout-node")], children=[
        label("normalLevelText", "Level 1", 0, 0, 420, 90, 56, WHITE, bind=[("normalLevelText", "rich-text")], style=1)])
    endless = n("infinitLevelObj", 0, 4, 420, 100, active=False, bind=[("infinitLevelObj", "layout-node")], children=[
        label("infinitLevelText", "Level 1", 0, 0, 420, 90, 56, WHITE, bind=[("infinitLevelText", "rich-text")], style=1)])
    return n("playButton", 0, -520, 460, 150, [menu_img("play_btn.png", True), {"type": "TButton", "transition": 0}],
             [normal, endless], bind=[("playButton", "button")])


def menu_view():
    _, coins = levelend_view_defs.coin_panel("safeArea/buttonGroup/coinsPanel", "coinsPanel",
                                             extra_bind=[("coinsPanel", "layout-node")])
    coins["components"][0]["anchoredPosition"] = [-210, 716]
    head = n("userHeadBtn", 286, 712, 116, 116, [menu_img("head_frame.png", True), {"type": "TButton", "transition": 0},
                                                 {"type": "MainMenuHead",
                                                  "headIcon": "safeArea/buttonGroup/userHeadBtn/Icon"}],
             [n("Icon", 0, 0, 96, 96, [img("Assets/GameRes/ImageAtlas/UserInfo/Avatar_1.png")])],
             bind=[("userHeadBtn", "button")])
    sides = [side_button("noAdsButton", "noAdsButton", -278, 380, "no_ads.png", "No Ads", "UI_NoAds"),
             side_button("dailyGiftButton", "dailyGiftButton", -278, 220, "wheel.png", "Wheel", "UI_MenuWheel"),
             side_button("goldActivityButton", "goldActivityButton", -278, 60, "gold_tree_small.png", "Gold Tree", "UI_MenuGoldTree")]
    sides[2]["children"].append(gold_tree_count("safeArea/buttonGroup/goldActivityButton/goldActivityCount"))
    book = n("StoryBookBtn", 278, 380, 112, 112, [menu_img("side_btn.png", True), {"type": "Button", "transition": 0},
                                                 {"type": "PhotoPanelButton"}],
             [n("Icon", 0, 4, 70, 84, [img(META + "book_frame.png")]),
              label("Label", "Story", 0, -64, 150, 34, 22, WHITE, term="UI_MenuStory", style=1)])
    hint = n("infinitHintObj", 0, -418, 300, 56, [img(META + "asset_pill.png")], active=False,
             bind=[("infinitHintObj", "layout-node")],
             children=[label("Text", "Endless", 0, 0, 280, 48, 30, GOLD, term="UI_MenuEndless", style=1)])
    wins = n("totalWinNode", 0, 250, 420, 64, [img(META + "asset_pill.png")], bind=[("totalWinNode", "layout-node")],
             children=[label("totalWinText", "Total wins: 0", 0, 0, 400, 54, 32, WHITE, bind=[("totalWinText", "rich-text")])])
    _, difficulty = levelend_view_defs.difficulty_show("safeArea/buttonGroup/difficultyShow", "difficultyShow",
                                                       extra_bind=[("difficultyShow", "layout-node")])
    difficulty["components"][0]["anchoredPosition"] = [0, -400]
    group = fill("buttonGroup", [{"type": "CanvasGroup"}],
                 [coins, head] + sides + [book, wins, difficulty, hint, play_button()],
                 bind=[("buttonGroup", "fade-group")])
    safe = fill("safeArea", children=[group], bind=[("safeArea", "layout-node")])
    title = n("titleSkeleton", 0, 520, 520, 330, [img("Assets/GameRes/Sprites/Login/logo.png"),
                                          {"type": "UISkeletonView", "duration": 0.6}],
              bind=[("titleSkeleton", "skeleton-view")])
    tree = root("UIMainMenuView", [door(), level_map(), title, safe])
    return View("UIMainMenuView", "MainMenu", tree, FULL_PAGE)


def views():
    return [menu_view()]

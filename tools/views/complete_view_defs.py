"""The level-complete page's views: the page content, the level-pass node and the ad award reel."""

from meta_view_defs import BROWN, GOLD, WHITE, View, fill, img, label, n, reorder, txt, widget

SP = "Assets/GameRes/Sprites/Complete/"
META = "Assets/GameRes/Sprites/Meta/"
AWARD = "Assets/GameRes/ImageAtlas/LevelAward/"
FOLDER = "Complete"
CELL_HEIGHT = 100
# The title stays between the banner's two stars (they sit 190 to 230 units either side of its centre).
TITLE_WIDTH = 350
# The level-pass tip ends short of the chest (which starts 205 units right of the bar's centre).
TIP_X, TIP_WIDTH = -20, 420


def sp(name):
    return img(SP + name + ".png")


def skeleton_view():
    return {"type": "UISkeletonView"}


def per_node():
    """The level-pass node: dots, the bar with its tip, the chest and the award preview."""
    dots = n("dots", -70, 60, 420, 30, [{"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": 4,
                                       "childForceExpandWidth": False, "childForceExpandHeight": False}],
             [n("dot", 0, 0, 26, 26, [sp("dot")], bind=[("dot", "image")])], bind=[("dots", "layout-node")])
    bar_fill = dict(sp("bar_fill"), imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)
    pro_bg = n("proBgNode", -70, 10, 460, 120, children=[
        n("barBg", 0, 20, 440, 40, [sp("bar_bg")]),
        n("barComp", 0, 20, 440, 40, [bar_fill], bind=[("barComp", "image")]),
        label("progressUILb", "Pass 3 more levels to open the chest", TIP_X, -36, TIP_WIDTH, 44, 28, BROWN,
              bind=[("progressUILb", "rich-text")])], bind=[("proBgNode", "layout-node")])
    chest = n("animGraphicChange", 220, 12, 170, 150, [sp("chest_closed")], [
        fill("skeleton", [skeleton_view()], bind=[("skeleton", "skeleton-view")]),
        label("skeletonNumLb", "x20", 0, -62, 160, 44, 34, WHITE, style=1, bind=[("skeletonNumLb", "rich-text")],
              active=False)], bind=[("animGraphicChange", "image")])
    button = n("btnNode", 220, 12, 170, 150, [img(color="#00000000", raycast=True), {"type": "TButton", "transition": 0}],
               bind=[("btnNode", "button")], active=False)
    preview = n("previewDlg", 150, 140, 210, 120, [sp("bubble")], [
        n("previewIcon", -40, 10, 64, 64, [img(AWARD + "item_4.png")], bind=[("previewIcon", "image")]),
        label("previewNumLb", "x20", 40, 10, 100, 50, 32, WHITE, style=1, bind=[("previewNumLb", "rich-text")])],
        bind=[("previewDlg", "layout-node")], active=False)
    cover = fill("touchCover", [img(color="#00000000", raycast=True)], bind=[("touchCover", "layout-node")],
                 active=False)
    root = n("UICompletePerNode", 0, 0, 640, 250, [sp("node_panel")], [
        label("Title", "Level Pass", -70, 98, 300, 40, 30, BROWN, style=1, term="UIComplete_LevelPass"),
        dots, pro_bg, chest, button, preview, cover])
    return widget("UICompletePerNode", FOLDER, root,
                  order=["dots", "dot", "barComp", "previewDlg", "previewIcon", "previewNumLb", "touchCover",
                         "proBgNode", "btnNode", "animGraphicChange", "skeleton", "skeletonNumLb", "progressUILb"])


def reel_cell(index, item, amount):
    # no image of its own: the reel fills the first image and label it finds in the cell
    return n(f"cell{index}", 0, -index * CELL_HEIGHT, 300, 96, [], [
        n("icon", -80, 0, 80, 80, [img(AWARD + f"item_{item}.png")]),
        label("num", f"X {amount}", 50, 0, 170, 70, 42, BROWN, style=1)], bind=[(f"cell{index}", "layout-node")])


def ad_award():
    """The award reel: three cells scrolling through a window, with the nice and lucky marks."""
    viewport = n("viewport", 0, 0, 320, CELL_HEIGHT, [{"type": "RectMask2D"}],
                 [reel_cell(0, 4, 20), reel_cell(1, 1, 1), reel_cell(2, 4, 50)], bind=[("viewport", "layout-node")])
    marks = [n("niceBg", 0, 0, 420, 210, [sp("mark_nice")], bind=[("niceBg", "layout-node")], active=False),
             n("luckyBg", 0, 0, 420, 210, [sp("mark_lucky")], bind=[("luckyBg", "layout-node")], active=False)]
    effects = [n("niceEffect", 0, 0, 420, 210, [sp("sparkle_nice")], [
                   label("Label", "Nice!", 0, -92, 300, 56, 40, GOLD, style=1, term="UIComplete_Nice")],
                 bind=[("niceEffect", "layout-node")], active=False),
               n("luckEffect", 0, 0, 420, 210, [sp("sparkle_lucky")], [
                   label("Label", "Lucky!", 0, -92, 300, 56, 40, GOLD, style=1, term="UIComplete_Lucky")],
                 bind=[("luckEffect", "layout-node")], active=False)]
    root = n("UICompleteAdAward", 0, 0, 420, 210, children=marks + [
        n("frame", 0, 0, 360, 150, [sp("reel_frame")]), n("plate", 0, 0, 300, 96, [sp("reel_cell")]),
        viewport] + effects + [
        label("Title", "Bonus", 0, 92, 300, 40, 30, WHITE, style=1, term="UIComplete_Bonus"),
        fill("nlAnimation", [{"type": "KeyframeAnimation"}], bind=[("nlAnimation", "animation-player")])])
    return widget("UICompleteAdAward", FOLDER, root,
                  order=["viewport", "cell0", "cell1", "cell2", "niceBg", "niceEffect", "luckyBg", "luckEffect",
                         "nlAnimation"])


def button(name, text, term, y, colour, children=()):
    kids = [fill("Label", txt(text, 42, WHITE, 4, 1, term))] + list(children)
    return n(name, 0, y, 320, 104, [img(META + f"btn_{colour}_320x104.png", raycast=True),
                                     {"type": "TButton", "transition": 0}], kids, bind=[(name, "button")])


def page():
    """The page content: result, coins, badge, level pass, reel and the two buttons."""
    per_view, per_node_ = per_node()
    reel_view, reel_node = ad_award()
    per_node_["name"], reel_node["name"] = "completePerNode", "completeAdAward"
    for node_, y in ((per_node_, 20), (reel_node, -250)):
        node_["components"][0]["anchoredPosition"] = [0, y]
    per_node_["_bind"] = [("completePerNode", "widget-slot")]
    reel_node["_bind"] = [("completeAdAward", "widget-slot")]
    per_node_["_order"], reel_node["_order"] = 1000, 1001
    ad_label = [fill("Label", txt("Claim", 42, WHITE, 4, 1, "UIComplete_Claim"))]
    ad_button = n("adAwardButton", 0, -430, 320, 104, [img(META + "btn_orange_320x104.png", raycast=True),
                                                       {"type": "TButton", "transition": 0}],
                  [n("Video", -110, 2, 64, 64, [sp("video_mark")])] + ad_label, bind=[("adAwardButton", "button")])
    ad_button["children"][1]["components"][0]["anchoredPosition"] = [26, 0]
    safe = fill("safeArea", children=[
        n("coinsPanelScalable", 150, 700, 300, 90, bind=[("coinsPanelScalable", "layout-node")]),
        n("difficultyShow", 0, 250, 240, 60, bind=[("difficultyShow", "layout-node")]),
        per_node_, reel_node, ad_button,
        button("nextLevelButton", "Next", "UIComplete_Next", -570, "green"),
        n("netShow", 0, -680, 600, 80, bind=[("netShow", "layout-node")]),
        n("coinAnim1", 220, 30, 240, 240, [sp("coin_burst"), skeleton_view()], bind=[("coinAnim1", "skeleton-view")],
          active=False),
        n("coinAnim2", 0, -250, 240, 240, [sp("coin_burst"), skeleton_view()], bind=[("coinAnim2", "skeleton-view")],
          active=False)], bind=[("safeArea", "layout-node")])
    result = n("resultSkel", 0, 440, 640, 190, [sp("result_banner"), skeleton_view()], [
        label("Title", "Level Complete!", 0, 22, TITLE_WIDTH, 70, 44, WHITE, style=1, term="UIComplete_Title")],
        bind=[("resultSkel", "skeleton-view")])
    root = fill("UICompletePage", children=[
        fill("Shade", [img(color="#000000D8", raycast=True)]),
        n("lightEff", 0, 440, 620, 620, [sp("light_rays")], bind=[("lightEff", "layout-node")], active=False),
        result, safe,
        fill("touchCover", [img(color="#00000000", raycast=True)], bind=[("touchCover", "layout-node")],
             active=False)])
    view = View("UICompletePage", FOLDER, root, {}, kind="widget")
    reorder(view, ["safeArea", "coinsPanelScalable", "nextLevelButton", "adAwardButton", "netShow", "resultSkel",
                   "lightEff", "touchCover", "difficultyShow", "coinAnim1", "coinAnim2", "completePerNode",
                   "completeAdAward"])
    return [view, per_view, reel_view]


def views():
    return page()

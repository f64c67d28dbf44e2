"""The dialogs' and meta features' views: node trees and bound elements, read by meta_views.py."""

BROWN = "#5A3A1AFF"
WHITE = "#FFFFFFFF"
GOLD = "#FFE38AFF"
META = "Assets/GameRes/Sprites/Meta/"

POPUP = {"m_PanelType": 1, "m_HasBg": True, "m_BgShowType": 1, "m_BgClickEventType": 1, "m_Thickness": 10,
         "m_AnimNode": "Frame"}
POPUP_CLOSE_ON_BG = dict(POPUP, m_BgClickEventType=4)
FULL = {"m_PanelType": 0, "m_HasBg": True, "m_BgShowType": 1, "m_BgClickEventType": 1, "m_Thickness": 10}
TOAST = {"m_PanelType": 3, "m_HasBg": False, "m_BgShowType": 0, "m_BgClickEventType": 0, "m_Thickness": 2}


class Element:
    def __init__(self, path, fields):
        self.path, self.fields = path, fields


class View:
    def __init__(self, cls, folder, root, behaviour, kind="panel"):
        self.cls, self.folder, self.kind, self.behaviour = cls, folder, kind, behaviour
        self.elements = []
        collect(root, "", self.elements)
        self.elements.sort(key=lambda e: e[0])
        self.elements = [Element(path, fields) for _, path, fields in self.elements]
        self.root = root


_order = [0]
_KINDS = {}


def kinds():
    if not _KINDS:
        import os
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "kinds.tsv")
        with open(path, encoding="utf-8") as file:
            for line in file:
                if line.startswith("#") or not line.strip():
                    continue
                parts = line.rstrip("\n").split("\t")
                _KINDS[parts[0]] = parts[3]
    return _KINDS


def behaviour_of(view):
    """The view's behaviour component with its element list."""
    elements = []
    for element in view.elements:
        keys, seen = [], {}
        for field, kind in element.fields:
            ctype = kinds()[kind]
            n_ = seen.get(ctype, 0)
            seen[ctype] = n_ + 1
            keys.append(ctype if n_ == 0 else f"{ctype}#{n_}")
        elements.append({"m_Target": element.path, "m_ComponentList": keys})
    behaviour = dict(view.behaviour)
    behaviour["type"] = "UIPanelBehaviour" if view.kind == "panel" else "UIWidgetBehaviour"
    behaviour["m_OpElementList"] = elements
    return behaviour


def widget(cls, folder, node, extra_bind=None, order=None):
    """A widget's view (written as its own asset) and a copy of its tree, behaviour included, to embed.
    extra_bind marks the embedded copy as an element of the enclosing view."""
    import copy
    view = View(cls, folder, node, {}, kind="widget")
    if order is not None:
        reorder(view, order)
    embedded = copy.deepcopy(node)
    behaviour = behaviour_of(view)
    behaviour["_self"] = [e["m_Target"] for e in behaviour["m_OpElementList"]]
    embedded["components"].append(behaviour)
    if extra_bind is not None:
        _order[0] += 1
        embedded["_bind"], embedded["_order"] = extra_bind, _order[0]
    return view, embedded


def collect(node, path, out):
    for component in node.get("components", []):
        if "_self" in component:  # a widget's element paths start at the asset's root
            for element, own in zip(component["m_OpElementList"], component["_self"]):
                element["m_Target"] = path + "/" + own if own else path
    bind = node.pop("_bind", None)
    if bind is not None:
        out.append((node.pop("_order"), path, bind))
    for child in node.get("children", []):
        collect(child, (path + "/" if path else "") + child["name"], out)


def n(name, x=0, y=0, w=100, h=100, comps=(), children=(), active=True, anchors=None, bind=None, pivot=None):
    rect = {"type": "RectTransform", "anchoredPosition": [x, y], "sizeDelta": [w, h]}
    if anchors is not None:
        rect["anchorMin"], rect["anchorMax"] = anchors
    if pivot is not None:
        rect["pivot"] = pivot
    node = {"name": name, "components": [rect] + list(comps)}
    if not active:
        node["active"] = False
    if children:
        node["children"] = list(children)
    if bind is not None:
        _order[0] += 1
        node["_bind"], node["_order"] = bind, _order[0]
    return node


def fill(name, comps=(), children=(), bind=None, active=True):
    return n(name, 0, 0, 0, 0, comps, children, active, anchors=([0, 0], [1, 1]), bind=bind)


def img(sprite=None, color=None, raycast=False):  # noqa: C901
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite if sprite.startswith("Assets/") else META + sprite + ".png"
    if color:
        c["color"] = color
    return c


def txt(text, size=34, color=BROWN, align=4, style=0, term=None, best=False):
    c = [{"type": "Text", "text": text, "fontSize": size, "fontStyle": style, "alignment": align, "color": color,
          "raycastTarget": False}]
    if best:
        c[0].update({"bestFit": True, "bestFitMinSize": 16, "bestFitMaxSize": size})
    if term:
        c.append({"type": "LocalizedText", "term": term})
    return c


def label(name, text, x=0, y=0, w=500, h=60, size=34, color=BROWN, bind=None, term=None, style=0, align=4,
          active=True):
    return n(name, x, y, w, h, txt(text, size, color, align, style, term, best=True), bind=bind, active=active)


def button(name, text, x, y, w=260, h=96, colour="green", kind="button", term=None, bind=True, size=38,
           children=(), active=True):
    control = {"type": "TButton" if kind == "button" else "Button", "transition": 0}
    kids = [fill("Label", txt(text, size, WHITE, 4, 1, term))] if text else []
    fields = [(name, kind)] if bind is True else bind
    return n(name, x, y, w, h, [img(f"btn_{colour}_{w}x{h}", raycast=True), control],
             kids + list(children), bind=fields, active=active)


def close_button(name, x, y, bind=True):
    return n(name, x, y, 84, 84, [img("btn_close", raycast=True), {"type": "TButton", "transition": 0}],
             bind=[(name, "button")] if bind else None)


def frame(w, h, title, term, children, title_bind=None):
    """A dialog frame of a drawn size with its ribbon title."""
    kids = [label(title_bind[0][0] if title_bind else "Title", title, 0, h / 2 - 49, w * 0.66, 60, 40, WHITE, bind=title_bind, term=term, style=1)]
    return n("Frame", 0, 0, w, h, [img(f"frame_{w}x{h}", raycast=True)], kids + list(children))


def root(name, children):
    return {"name": name, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                          "sizeDelta": [0, 0]}], "children": list(children)}


# ---- toast, message and confirm dialogs ---------------------------------------------------------

def alert_dlg():
    box = n("nineBg", 0, 0, 600, 96, [img("toast_box"), {"type": "CanvasGroup"}],
            [label("tipText", "Tip", 0, 4, 540, 70, 32, WHITE, bind=[("tipText", "rich-text")])],
            bind=[("nineBg", "layout-node"), ("nineBg", "fade-group")])
    return View("AlertDlg", "CommonUI", root("AlertDlg", [box]), TOAST)


def common_dlg():
    body = [label("descText", "Message", 0, 20, 520, 200, 34, bind=[("descText", "rich-text")]),
            button("sureButton", "OK", 0, -140, term="UI_OK")]
    return View("CommonDlg", "CommonUI",
                root("CommonDlg", [frame(600, 420, "Notice", "CommonDlg_1", body, [("titleText", "rich-text")])]),
                POPUP_CLOSE_ON_BG)


def common_dlg_two():
    body = [label("descText", "Are you sure?", 0, 40, 520, 200, 34, bind=[("descText", "rich-text")]),
            button("cancelButton", "Cancel", -140, -150, colour="grey", term="UI_Cancel"),
            button("sureButton", "OK", 140, -150, term="UI_OK"),
            close_button("closeButton", 270, 180)]
    return View("CommonDlgTwo", "CommonUI",
                root("CommonDlgTwo", [frame(600, 520, "Notice", "CommonDlg_1", body, [("titleText", "rich-text")])]),
                POPUP_CLOSE_ON_BG)


# ---- system prompts ----------------------------------------------------------------------------

def no_net_hint_dlg():
    body = [n("Icon", 0, 80, 200, 200, [img("no_ads")], active=False),
            label("Desc", "No network connection.\nCheck your network and try again.", 0, 70, 540, 150, 34,
                  term="UI_NoNetDesc"),
            button("noAdsBtn", "No Ads", -140, -170, colour="orange", term="UI_NoAds"),
            button("tryAainBtn", "Retry", 140, -170, term="UI_Retry"),
            n("loadingBg", 0, -50, 120, 120, [img(color="#00000000")], bind=[("loadingBg", "image")]),
            n("loadingSp", 0, -50, 96, 96, [img("spinner")], bind=[("loadingSp", "image")]),
            n("nineBg", 0, 0, 600, 520, bind=[("nineBg", "layout-node")])]
    return View("NoNetHintDlg", "CommonUI", root("NoNetHintDlg", [frame(600, 520, "No Network", "UI_NoNet", body)]),
                POPUP)


def three_button_prompt(cls, title, title_term, desc, desc_term, yes, yes_term, no, no_term):
    body = [label("Desc", desc, 0, 40, 520, 220, 34, term=desc_term),
            close_button("closeBtn", 270, 180),
            button("yesBtn", yes, 140, -150, term=yes_term),
            button("noBtn", no, -140, -150, colour="grey", term=no_term)]
    # binding order: closeBtn, yesBtn, noBtn
    return View(cls, "SystemFunc", root(cls, [frame(600, 520, title, title_term, body)]), POPUP)


def apply_notification_dlg():
    return three_button_prompt("UIApplyNotificationDlg", "Reminders", "UI_NotifyTitle",
                               "Allow notifications so we can remind you of your daily rewards.", "UI_NotifyDesc",
                               "Allow", "UI_Allow", "Not now", "UI_NotNow")


def quit_game_dlg():
    return three_button_prompt("UIQuitGameDlg", "Quit", "UI_QuitTitle", "Do you really want to leave the game?",
                               "UI_QuitDesc", "Quit", "UI_QuitYes", "Stay", "UI_QuitNo")


def rates_dlg():
    stars = [n(f"star{i}", -200 + (i - 1) * 100, 40, 96, 96, [img("star_on")], bind=[(f"star{i}", "image")])
             for i in range(1, 6)]
    star_slots = [n(f"StarOff{i}", -200 + (i - 1) * 100, 40, 96, 96, [img("star_off")]) for i in range(1, 6)]
    buttons = [n(f"starBtn{i}", -200 + (i - 1) * 100, 40, 96, 96,
                 [img(color="#00000000", raycast=True), {"type": "Button", "transition": 0}],
                 bind=[(f"starBtn{i}", "plain-button")]) for i in range(1, 6)]
    texts = ["Not good", "Could be better", "It's fine", "I like it", "I love it!"]
    labels = [label(f"rateLb{i}", texts[i - 1], 0, -60, 520, 60, 34, bind=[(f"rateLb{i}", "rich-text")],
                    term=f"UI_Rate{i}") for i in range(1, 6)]
    page1 = n("node1", 0, 0, 600, 640, children=[label("Ask", "Enjoying the game? Rate us!", 0, 170, 520, 80, 34,
                                                        term="UI_RateAsk")] + star_slots + stars + labels +
              [button("noBtn", "Later", -140, -200, colour="grey", term="UI_Later"),
               button("yesBtn", "Rate", 140, -200, term="UI_Rate")] + buttons,
              bind=[("node1", "layout-node")])
    placeholder = fill("Placeholder", txt("Tell us how we can do better", 30, "#9A8A70FF", 0, 0, "UI_FeedbackHint"))
    entered = fill("Text", txt("", 30, BROWN, 0))
    field = n("inputField", 0, 40, 520, 200, [img(color="#FFFFFFFF", raycast=True),
                                              {"type": "InputField", "textComponent": "Frame/node2/inputField/Text",
                                               "placeholder": "Frame/node2/inputField/Placeholder"}],
              [placeholder, entered], bind=[("inputField", "text-input")])
    page2 = n("node2", 0, 0, 600, 640, children=[label("Ask", "What could we do better?", 0, 190, 520, 60, 34,
                                                        term="UI_FeedbackAsk"), field,
                                                  button("submitBtn", "Submit", 0, -200, term="UI_Submit")],
              active=False, bind=[("node2", "layout-node")])
    # binding order: closeBtn, yesBtn, noBtn, node1, node2, rateLb1-5, star1-5, inputField, submitBtn, starBtn1-5
    body = [close_button("closeBtn", 280, 240), page1, page2]
    view = View("UIRatesDlg", "SystemFunc", root("UIRatesDlg", [frame(620, 640, "Rate Us", "UI_RateTitle", body)]),
                POPUP)
    order = ["closeBtn", "yesBtn", "noBtn", "node1", "node2"] + [f"rateLb{i}" for i in range(1, 6)] + \
            [f"star{i}" for i in range(1, 6)] + ["inputField", "submitBtn"] + [f"starBtn{i}" for i in range(1, 6)]
    reorder(view, order)
    return view


def reorder(view, order):
    by_name = {e.fields[0][0]: e for e in view.elements}
    assert set(by_name) == set(order), sorted(set(by_name) ^ set(order))
    view.elements = [by_name[name] for name in order]


def ad_break_dlg():
    content = n("bg", 0, 0, 600, 420, [img("frame_600x420")], [
        label("Title", "Ad Break", 0, 161, 396, 60, 40, WHITE, term="UI_AdBreakTitle", style=1),
        n("Icon", 0, 30, 120, 120, [img("spinner")]),
        label("text", "An ad break is coming...", 0, -100, 520, 100, 38, bind=[("text", "rich-text")],
              term="UI_AdBreak")], bind=[("bg", "image")])
    empty = fill("emptyButton", [img(color="#00000000", raycast=True), {"type": "TButton", "transition": 0}],
                 bind=[("emptyButton", "button")])
    view = View("UIAdBreakDlg", "TUI", root("UIAdBreakDlg", [n("Frame", 0, 0, 600, 420, children=[content]), empty]),
                POPUP)
    reorder(view, ["bg", "emptyButton", "text"])
    return view


def three_reorder(view):
    reorder(view, ["closeBtn", "yesBtn", "noBtn"])
    return view


# ---- no-ads offer ------------------------------------------------------------------------------

def no_ad_panel():
    body = [n("Pack", 0, 130, 200, 200, [img("no_ads")]),
            label("descLb", "Remove all forced ads for ever!\nBanners and ad breaks are gone.", 0, -20, 540, 120, 32,
                  bind=[("descLb", "rich-text")], term="UI_NoAdsDesc"),
            close_button("closeBtn", 280, 330),
            button("buyBtn", "", 0, -180, 320, 104, children=[
                label("priceText", "$2.99", 0, 2, 280, 80, 42, WHITE, bind=[("priceText", "rich-text")],
                      style=1)])]
    view = View("UIPackNoAdPanel", "TUIPack",
                root("UIPackNoAdPanel", [frame(620, 640, "No Ads", "UI_NoAds", body)]), POPUP)
    reorder(view, ["closeBtn", "buyBtn", "descLb", "priceText"])
    return view


def no_ad_get_dlg():
    body = [n("skeleton", 0, 60, 160, 160, [img("no_ads"), {"type": "UISkeletonView"}],
              bind=[("skeleton", "skeleton-view")]),
            label("Desc", "Ads removed. Enjoy the game!", 0, -60, 520, 80, 34, term="UI_NoAdsGot"),
            button("okBtn", "OK", 0, -170, term="UI_OK")]
    view = View("UIPackNoAdGetDlg", "TUIPack",
                root("UIPackNoAdGetDlg", [frame(600, 520, "Purchase Complete", "UI_BuyDone", body)]), POPUP)
    reorder(view, ["okBtn", "skeleton"])
    return view


# ---- shop purchase result and free coins ---------------------------------------------------------

def award_cell(name, x, y, bind):
    return n(name, x, y, 150, 150, children=[
        n("Icon", 0, 14, 96, 96, [img("Assets/GameRes/ImageAtlas/LevelAward/item_4.png")]),
        label("Count", "x1", 0, -52, 150, 44, 30, BROWN, style=1)], bind=bind)


def shop_get_dlg():
    bgs, cells = [], []
    spots = [(-90, 90), (90, 90), (-90, -110), (90, -110)]
    for i, (x, y) in enumerate(spots, start=1):
        bgs.append(n(f"cellBg{i}", x, y, 170, 180, [img("shop_cell_gold")], bind=[(f"cellBg{i}", "image")]))
    line1 = n("line1", 0, 90, 600, 200, bind=[("line1", "layout-node")],
              children=[award_cell(f"cell{i}", spots[i - 1][0], 0, [(f"cell{i}", "layout-node")]) for i in (1, 2)])
    line2 = n("line2", 0, -110, 600, 200, bind=[("line2", "layout-node")],
              children=[award_cell(f"cell{i}", spots[i - 1][0], 0, [(f"cell{i}", "layout-node")]) for i in (3, 4)])
    body = [n("Awards", 0, 20, 600, 420, children=bgs + [line1, line2]),
            button("okBtn", "Claim", 0, -290, term="UI_Claim")]
    view = View("UIShopGetDlg", "Shop", root("UIShopGetDlg", [frame(640, 760, "Rewards", "UI_Rewards", body)]),
                POPUP)
    reorder(view, ["okBtn"] + [f"cellBg{i}" for i in range(1, 5)] + ["line1", "line2"] +
            [f"cell{i}" for i in range(1, 5)])
    return view


def shop_free_coin_dlg():
    body = [n("Coins", 0, 90, 160, 160, [img("Assets/GameRes/ImageAtlas/ShopIcon/shop_jb_2.png")]),
            label("Desc", "Watch a short video to get 50 free coins!", 0, -40, 520, 100, 34, term="UI_FreeCoinDesc"),
            button("watchBtn", "Watch", 0, -170, colour="orange", term="UI_Watch"),
            close_button("closeBtn", 270, 180)]
    view = View("ShopFreeCoinDlg", "Shop", root("ShopFreeCoinDlg", [frame(600, 520, "Free Coins", "UI_FreeCoin", body)]),
                POPUP)
    reorder(view, ["watchBtn", "closeBtn"])
    return view


# ---- shop ----------------------------------------------------------------------------------------

RED = "#C2302EFF"


def discount(name="disacountNode", label_name="disNumLb", x=-250, y=40, binds=True):
    return n(name, x, y, 112, 112, [img("discount")], [
        label(label_name, "20%", 0, 4, 100, 50, 30, WHITE, bind=[(label_name, "rich-text")] if binds else None,
              style=1)], bind=[(name, "layout-node")] if binds else None)


def buy_button(x, y):
    return button("buyBtn", "", x, y, 220, 84, children=[
        label("priceText", "$0.99", 0, 2, 200, 64, 34, WHITE, bind=[("priceText", "rich-text")], style=1)])


def shop_cell_big():
    bgs = [n(f"cellBg{i}", 0, 0, 640, 300, [img(f"shop_big_bg_{i}")], bind=[(f"cellBg{i}", "image")],
             active=(i == 1)) for i in range(1, 5)]
    icons = [n(f"icon{i}", -220, 40, 160, 160, [img(f"gift_{i}")], bind=[(f"icon{i}", "image")], active=(i == 1))
             for i in range(1, 5)]
    cell = n("oriAwardCell", 0, 0, 100, 110, children=[
        n("Icon", 0, 14, 72, 72, [img("Assets/GameRes/ImageAtlas/LevelAward/item_1.png")]),
        label("Count", "x1", 0, -40, 100, 36, 28, BROWN, style=1)], bind=[("oriAwardCell", "layout-node")])
    con = n("conNode", 90, 30, 420, 120, [{"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": 4, "childForceExpandWidth": False, "childForceExpandHeight": False},
                                          {"type": "ContentSizeFitter", "horizontalFit": 2}],
            [cell], bind=[("conNode", "content-size-fitter")])
    kids = bgs + icons + [con, label("nameText", "Starter Pack", 90, 110, 400, 56, 38, BROWN, style=1,
                                     bind=[("nameText", "rich-text")]),
                          buy_button(190, -95), discount(x=-270, y=110)]
    node = n("ShopCellBig", 0, 0, 640, 300, children=kids)
    return widget("ShopCellBig", "Shop", node, order=[f"cellBg{i}" for i in range(1, 5)] +
                  [f"icon{i}" for i in range(1, 5)] +
                  ["conNode", "nameText", "buyBtn", "priceText", "oriAwardCell", "disacountNode", "disNumLb"])


def shop_cell_gold():
    kids = [n("Bg", 0, 0, 640, 150, [img("shop_cell")]),
            label("nameText", "x1200", -40, 0, 240, 60, 42, BROWN, style=1, bind=[("nameText", "rich-text")]),
            n("icon", -220, 0, 120, 120, [img("Assets/GameRes/ImageAtlas/ShopIcon/shop_jb_3.png")],
              bind=[("icon", "image")]),
            buy_button(190, 0), discount(x=-290, y=40)]
    node = n("ShopCellGold", 0, 0, 640, 150, children=kids)
    return widget("ShopCellGold", "Shop", node,
                  order=["nameText", "buyBtn", "icon", "priceText", "disNumLb", "disacountNode"])


def shop_cell_no_ads():
    kids = [n("Bg", 0, 0, 640, 150, [img("shop_cell_gold")]),
            n("Icon", -230, 0, 120, 120, [img("no_ads")]),
            label("nameText", "No Ads", -40, 36, 280, 50, 36, BROWN, style=1, bind=[("nameText", "rich-text")],
                  term="UI_NoAds"),
            label("descText", "Remove ads", -55, -22, 250, 64, 24, BROWN, bind=[("descText", "rich-text")]),
            buy_button(190, 0), discount(x=-290, y=40)]
    node = n("ShopCellNoAds", 0, 0, 640, 150, children=kids)
    return widget("ShopCellNoAds", "Shop", node,
                  order=["nameText", "buyBtn", "priceText", "descText", "disacountNode", "disNumLb"])


def shop_cell_spread():
    node = n("ShopCellSpread", 0, 0, 640, 96, children=[
        n("spreadBtn", 0, 0, 640, 96, [img("shop_cell_spread", raycast=True), {"type": "TButton", "transition": 0}],
          [label("Label", "Show more", 0, 0, 500, 60, 34, BROWN, style=1, term="UI_ShowMore")],
          bind=[("spreadBtn", "button")])])
    return widget("ShopCellSpread", "Shop", node)


def shop_asset_cell():
    node = n("ShopAssetCell", 0, 0, 160, 64, [img("asset_pill")], [
        n("icon", -52, 0, 60, 60, [img("Assets/GameRes/ImageAtlas/Shop/shop_dj_4.png")], bind=[("icon", "image")]),
        label("numLb", "0", 22, 0, 100, 50, 30, WHITE, style=1, bind=[("numLb", "rich-text")])])
    return widget("ShopAssetCell", "Shop", node)


def shop_views():
    big, big_node = shop_cell_big()
    gold, gold_node = shop_cell_gold()
    no_ads, no_ads_node = shop_cell_no_ads()
    spread, spread_node = shop_cell_spread()
    cell, _ = shop_asset_cell()
    for node_, field in ((big_node, "shopCellBig"), (gold_node, "shopCellGold"), (no_ads_node, "shopCellNoAds")):
        node_["name"] = field
        _order[0] += 1
        node_["_bind"], node_["_order"] = [(field, "widget-slot")], _order[0]
    asset_node = n("assetNode", 0, 0, 700, 80, [{"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": 4, "childForceExpandWidth": False, "childForceExpandHeight": False}],
                   [n("cell1", 0, 0, 160, 64, bind=[("cell1", "layout-node")], active=False)])
    header_view, header_embedded = widget("ShopAssetNode", "Shop", asset_node,
                                          extra_bind=[("assetNode", "widget-slot"), ("assetNode", "layout-node")])
    content = n("Content", 0, 0, 660, 0, anchors=([0.5, 1], [0.5, 1]), pivot=[0.5, 1],
                children=[big_node, gold_node, no_ads_node, spread_node])
    lst = n("loopListView", 0, -90, 660, 1160, [img(color="#00000000", raycast=True),
                                               {"type": "RectMask2D"},
                                               {"type": "ScrollRect", "content": "safeArea/loopListView/Content",
                                                "horizontal": False, "vertical": True, "movementType": 2},
                                               {"type": "RecyclingListView", "content": "safeArea/loopListView/Content",
                                                "templates": ["ShopCellBig=shopCellBig", "ShopCellGold=shopCellGold",
                                                              "ShopCellNoAds=shopCellNoAds", "ShopCellSpread"], "spacing": 14}],
            [content], bind=[("loopListView", "recycling-list")])
    header_embedded.update({"name": "assetNode"})
    header_embedded["components"][0].update({"anchoredPosition": [0, 620]})
    top = n("TopBar", 0, 705, 720, 150, [img("header_bar")], [
        label("Title", "Shop", 0, 4, 400, 80, 52, WHITE, style=1, term="UI_Shop")])
    back = n("backButton", -300, 705, 84, 84, [img("btn_close", raycast=True), {"type": "TButton", "transition": 0}],
             bind=[("backButton", "button")])
    safe = fill("safeArea", [{"type": "SafeArea"}], [top, back, header_embedded, lst],
                bind=[("safeArea", "layout-node")])
    bg = fill("Bg", [img("shop_bg", raycast=True)])
    main = View("UIShopMain", "Shop", root("UIShopMain", [bg, safe]), FULL)
    reorder(main, ["backButton", "loopListView", "shopCellNoAds", "shopCellGold", "shopCellBig", "assetNode",
                   "safeArea"])
    return [main, header_view, cell, big, gold, no_ads, spread]


# ---- daily award wheel ----------------------------------------------------------------------------

def wheel_cell(k):
    import math
    angle = math.radians(90 + (k - 1) * 60)
    node = n(f"cell{k}", round(190 * math.cos(angle)), round(190 * math.sin(angle)), 130, 150, children=[
        n("icon", 0, 20, 90, 90, [img("Assets/GameRes/ImageAtlas/LevelAward/item_4.png")]),
        label("numLb", "x100", 0, -48, 130, 44, 32, BROWN, style=1)], bind=[(f"cell{k}", "layout-node")])
    node["rotation"] = [0, 0, (k - 1) * 60]
    return node


def wheel_views():
    disc = n("cicleBg", 0, 0, 600, 600, [img("wheel")], [wheel_cell(k) for k in range(1, 7)],
             bind=[("cicleBg", "layout-node")])
    glow = n("click_Glow", 0, 0, 660, 660, [img("wheel_glow")], active=False, bind=[("click_Glow", "layout-node")])
    hub = n("Hub", 0, 14, 180, 180, [img("wheel_hub")])
    bingo = n("bingoSet", 0, 190, 220, 220, [img("burst"), {"type": "KeyframeAnimation"}], active=False,
              bind=[("bingoSet", "animation-player"), ("bingoSet", "layout-node")])
    double = n("doubleGlow", 0, 190, 220, 220, [img("burst", color="#FFB080FF")], active=False,
               bind=[("doubleGlow", "layout-node")])
    wheel_node = n("nineBg", 0, 16, 660, 660, [{"type": "KeyframeAnimation"}], [glow, disc, hub, bingo, double],
                   bind=[("nineBg", "animation-player"), ("nineBg", "layout-node")])
    wheel_node["scale"] = [0.9, 0.9, 1]
    spin = button("watchBtn", "", 0, -345, 320, 104, colour="orange", children=[
        label("adBtnText", "Spin 2/5", 0, 2, 300, 80, 38, WHITE, style=1, bind=[("adBtnText", "rich-text")]),
        label("normalBtnText", "Free Spin", 0, 2, 300, 80, 38, WHITE, style=1, bind=[("normalBtnText", "rich-text")],
              term="UI_FreeSpin")])
    count = label("countTimeText", "00:00:00", 0, -420, 400, 50, 28, BROWN, bind=[("countTimeText", "rich-text")],
                  active=False)
    body = [wheel_node, spin, count, close_button("closeBtn", 290, 410),
            n("ruleBtn", -280, 410, 84, 84, [img("btn_info", raycast=True), {"type": "TButton", "transition": 0}],
              bind=[("ruleBtn", "button")])]
    coins = n("currencyPanelSimple", 180, 700, 220, 70, [img("asset_pill")], [
        n("Coin", -70, 0, 64, 64, [img("Assets/GameRes/Sprites/UI/coin.png")]),
        label("CoinLabel", "0", 24, 0, 140, 56, 34, WHITE, style=1)], bind=[("currencyPanelSimple", "layout-node")])
    cover = fill("touchCover", [img(color="#00000000", raycast=True)], active=False, bind=[("touchCover", "image")])
    view = View("CricleDailyAwardUI", "Activity/CircleAward",
                root("CricleDailyAwardUI", [frame(660, 900, "Daily Wheel", "UI_DailyWheel", body), coins, cover]),
                POPUP)
    reorder(view, ["closeBtn", "ruleBtn", "watchBtn"] + [f"cell{k}" for k in range(1, 7)] +
            ["adBtnText", "normalBtnText", "countTimeText", "cicleBg", "currencyPanelSimple", "touchCover", "nineBg",
             "click_Glow", "bingoSet", "doubleGlow"])
    rule_views = []
    rows = []
    for k in range(1, 7):
        row = n(f"cell{k}", 0, 170 - (k - 1) * 100, 560, 96, [img("rule_row")], [
            n("icon", -220, 0, 72, 72, [img("Assets/GameRes/ImageAtlas/LevelAward/item_4.png")]),
            label("rateDescLb", "x100", -60, 0, 220, 56, 34, BROWN, style=1, bind=[("rateDescLb", "rich-text")],
                  align=3),
            label("rateNumLb", "10%", 170, 0, 160, 56, 34, RED, style=1, bind=[("rateNumLb", "rich-text")])])
        cell_view, embedded = widget("CircleDailyAwardRuleCell", "Activity/CircleAward", row,
                                     extra_bind=[(f"cell{k}", "widget-slot")])
        if k == 1:
            rule_views.append(cell_view)
        rows.append(embedded)
    rule_body = [label("descLb", "Spin once a day for free, then watch a video for more spins. A prize won today "
                                 "pays double on its next win.", 0, 290, 560, 110, 28, BROWN, bind=[("descLb", "rich-text")],
                       term="UI_WheelRules")] + rows + [close_button("closeBtn", 290, 410)]
    rule = View("CircleDailyAwardRuleUI", "Activity/CircleAward",
                root("CircleDailyAwardRuleUI", [frame(660, 900, "Prizes", "UI_WheelPrizes", rule_body)]), POPUP)
    reorder(rule, ["closeBtn", "descLb"] + [f"cell{k}" for k in range(1, 7)])
    return [view, rule] + rule_views


# ---- league board ----------------------------------------------------------------------------------

def rank_row(name, bind=None, active=True):
    kids = [n("cellBg1", 0, 0, 620, 110, [img("rank_cell")], bind=[("cellBg1", "image")]),
            n("cellBg2", 0, 0, 620, 110, [img("rank_cell_me")], active=False, bind=[("cellBg2", "image")]),
            label("rankLb", "4", -260, 0, 80, 60, 38, BROWN, style=1, bind=[("rankLb", "rich-text")]),
            n("headIcon", -170, 0, 84, 84, [img("Assets/GameRes/ImageAtlas/UserInfo/Avatar_1.png")],
              bind=[("headIcon", "image")]),
            label("nameTxt", "Player", 0, 0, 220, 56, 32, BROWN, align=3, bind=[("nameTxt", "text")]),
            n("awardSp", 150, 0, 60, 60, [img("Assets/GameRes/ImageAtlas/LevelAward/item_4.png")],
              bind=[("awardSp", "layout-node")]),
            label("scoreLb", "0", 240, 0, 120, 56, 34, RED, style=1, bind=[("scoreLb", "rich-text")]),
            n("effFromNode", 240, 40, 10, 10, bind=[("effFromNode", "layout-node")]),
            fill("emptyButton", [img(color="#00000000", raycast=True), {"type": "TButton", "transition": 0}],
                 bind=[("emptyButton", "button")])]
    node = n(name, 0, 0, 620, 110, children=kids, active=active)
    return widget("UIRankCellNode", "Rank", node, extra_bind=bind,
                  order=["rankLb", "awardSp", "nameTxt", "scoreLb", "headIcon", "emptyButton", "cellBg1", "cellBg2",
                         "effFromNode"])


def top_cell(place, x, y):
    kids = [n("Bg", 0, 0, 200, 290, [img("rank_top_card")]),
            n("Medal", 0, 120, 96, 96, [img(f"medal_{place}")]),
            n("headIcon", 0, 30, 110, 110, [img("Assets/GameRes/ImageAtlas/UserInfo/Avatar_1.png")],
              bind=[("headIcon", "image")]),
            label("nameLb", "Player", 0, -50, 190, 44, 28, BROWN, style=1, bind=[("nameLb", "rich-text")]),
            label("scoreLb", "0", 0, -92, 160, 44, 32, RED, style=1, bind=[("scoreLb", "rich-text")]),
            n("awardIcon", 70, 120, 56, 56, [img("Assets/GameRes/ImageAtlas/LevelAward/item_4.png")],
              bind=[("awardIcon", "image")]),
            n("effFromNode", 0, -92, 10, 10, bind=[("effFromNode", "layout-node")]),
            fill("emptyButton", [img(color="#00000000", raycast=True), {"type": "TButton", "transition": 0}],
                 bind=[("emptyButton", "button")])]
    node = n(f"oneCell{place}", x, y, 200, 290, children=kids)
    return widget("UIRankTopCell", "Rank", node, extra_bind=[(f"oneCell{place}", "layout-node")],
                  order=["nameLb", "scoreLb", "awardIcon", "headIcon", "emptyButton", "effFromNode"])


def award_tips():
    arrows = [n(f"Arrow{i}", 0, 0, 40, 40, [img("tips_arrow")], active=False) for i in range(6)]
    for i in (1, 4, 5):
        arrows[i]["rotation"] = [0, 0, 180]
    cells = [n(f"Award{i}", -150 + i * 100, 0, 96, 130, children=[
        n("Icon", 0, 14, 72, 72, [img("Assets/GameRes/ImageAtlas/LevelAward/item_4.png")]),
        label("Count", "x1", 0, -44, 96, 36, 28, WHITE, style=1)]) for i in range(4)]
    box = n("bgRect", 0, 0, 440, 190, [img("tips_box")], arrows + cells)
    close = fill("EmptyArea", [img(color="#00000000", raycast=True), {"type": "Button", "transition": 0}])
    return fill("boxTips", [{"type": "UIAwardTips", "bgRect": "safeArea/boxTips/bgRect"}], [close, box],
                bind=[("boxTips", "award-tips")])


def rank_views():
    row_view, my_row = rank_row("myRankyCellNode", bind=[("myRankyCellNode", "layout-node")])
    my_row["components"][0]["anchoredPosition"] = [0, -525]
    _, template = rank_row("rankyCellNode", bind=[("rankyCellNode", "widget-slot")], active=False)
    rows = []
    for k in range(1, 28):
        _, row = rank_row(f"RankyCellNode ({k})", active=False)
        row["components"][0].update({"anchoredPosition": [0, -60 - (k - 1) * 118], "anchorMin": [0.5, 1],
                                     "anchorMax": [0.5, 1]})
        rows.append(row)
    content = n("content", 0, 0, 640, 27 * 118, anchors=([0.5, 1], [0.5, 1]), pivot=[0.5, 1],
                children=rows, bind=[("content", "layout-node")])
    scroll = n("scrollView", 0, -195, 640, 490, [img(color="#00000000", raycast=True), {"type": "RectMask2D"},
                                                {"type": "ScrollRect", "content": "safeArea/uIRankView/scrollView/content",
                                                 "horizontal": False, "vertical": True, "movementType": 2}],
               [content], bind=[("scrollView", "scroll-view")])
    tops = [top_cell(1, 0, 300)[1], top_cell(2, -215, 270)[1], top_cell(3, 215, 270)[1]]
    top_view = top_cell(1, 0, 0)[0]
    board = n("uIRankView", 0, -40, 680, 1240, [img("rank_panel"), {"type": "KeyframeAnimation"}], [
        label("Title", "Golden Tree League", 0, 560, 600, 70, 44, RED, style=1, term="UI_LeagueTitle"),
        label("timeLb", "00:00:00", 0, 490, 400, 50, 32, BROWN, style=1, bind=[("timeLb", "rich-text")]),
        label("boardCnt", "0", 260, 490, 140, 40, 24, BROWN, bind=[("boardCnt", "rich-text")]),
        close_button("closeBtn", 300, 580),
        n("helpBtn", -300, 580, 84, 84, [img("btn_info", raycast=True), {"type": "TButton", "transition": 0}],
          bind=[("helpBtn", "button")]),
        n("okBtn", 0, -620, 10, 10, [{"type": "TButton", "transition": 0}], bind=[("okBtn", "button")])]
        + tops + [scroll, my_row, template], bind=[("uIRankView", "animation-player")])
    safe = fill("safeArea", children=[board, award_tips()])
    view = View("UIRankView", "Rank", root("UIRankView", [safe]), FULL)
    reorder(view, ["helpBtn", "okBtn", "oneCell1", "oneCell2", "oneCell3", "timeLb", "closeBtn", "myRankyCellNode",
                   "rankyCellNode", "boxTips", "boardCnt", "content", "scrollView", "uIRankView"])
    return [view, row_view, top_view]


# ---- gold-tree event panels ------------------------------------------------------------------------

def gold_tree_views():
    start_body = [n("Tree", 0, 110, 256, 256, [img("gold_tree")]),
                  label("Desc", "Collect golden trees in levels and climb the daily league for great rewards!", 0,
                        -80, 540, 110, 32, term="UI_GoldTreeStartDesc"),
                  label("boardCnt", "", 0, -140, 300, 40, 24, bind=[("boardCnt", "rich-text")]),
                  button("startBtn", "Start", 0, -200, 320, 104, term="UI_Start"),
                  close_button("backBtn", 280, 330)]
    start = View("UIGoldTreeStart", "GoldTree",
                 root("UIGoldTreeStart", [frame(620, 640, "Golden Tree", "UI_GoldTree", start_body)]), POPUP)
    reorder(start, ["backBtn", "boardCnt", "startBtn"])
    rules = ["UI_GoldTreeRule1", "UI_GoldTreeRule2", "UI_GoldTreeRule3"]
    texts = ["1. Tiles with a golden tree appear in levels during the event.",
             "2. Every golden tree you collect adds one point to your league score.",
             "3. The league ends every day at 00:00 UTC; the best places win rewards."]
    help_body = [n("Tree", 0, 160, 160, 160, [img("gold_tree")])] + [
        label(f"Rule{i}", texts[i], 0, 20 - i * 100, 540, 96, 30, align=3, term=rules[i]) for i in range(3)] + [
        close_button("backBtn", 280, 290)]
    help_view = View("UIGoldTreeHelp", "GoldTree",
                     root("UIGoldTreeHelp", [frame(620, 640, "How to Play", "UI_GoldTreeHelp", help_body)]), POPUP)
    perfect_body = [n("Glow", 0, 90, 340, 340, [img("burst", color="#FFFFFF99")]),
                    n("Tree", 0, 90, 220, 220, [img("gold_tree")]),
                    label("Desc", "Perfect! You collected every golden tree of the level.", 0, -90, 520, 100, 32,
                          term="UI_PerfectCollect"),
                    button("backBtn", "OK", 0, -180, term="UI_OK")]
    perfect = View("UIGoldTreePerfectCollect", "GoldTree",
                   root("UIGoldTreePerfectCollect", [frame(600, 520, "Perfect", "UI_Perfect", perfect_body)]), POPUP)
    cell_bgs = []
    cells = [n(f"rankAwardCell{i}", -225 + (i - 1) * 150, -40, 130, 150, children=[
        n("Bg", 0, 0, 130, 150, [img("shop_cell_gold")]),
        n("Icon", 0, 16, 90, 90, [img("Assets/GameRes/ImageAtlas/LevelAward/item_4.png")]),
        label("Count", "x1", 0, -50, 130, 40, 30, BROWN, style=1)], bind=[(f"rankAwardCell{i}", "layout-node")])
        for i in range(1, 5)]
    result_body = [n("Tree", 0, 220, 200, 200, [img("gold_tree")]),
                   label("Place", "Your place", 0, 110, 400, 50, 32, term="UI_YourPlace"),
                   label("rankLb", "#1", 0, 50, 300, 70, 56, RED, style=1, bind=[("rankLb", "rich-text")])] + cell_bgs + cells + [
        button("claimBtn", "Claim", 0, -230, 320, 104, term="UI_Claim"), close_button("backBtn", 290, 330)]
    frame_node = frame(640, 760, "Season Result", "UI_SeasonResult", result_body)
    frame_node["components"].append({"type": "KeyframeAnimation", "enabled": False})
    frame_node["_bind"] = [("Frame", "animation-player"), ("Frame", "layout-node")]
    _order[0] += 1
    frame_node["_order"] = _order[0]
    result = View("UIGoldTreeResult", "GoldTree", root("UIGoldTreeResult", [frame_node]), POPUP)
    reorder(result, ["claimBtn"] + [f"rankAwardCell{i}" for i in range(1, 5)] + ["backBtn", "rankLb", "Frame"])
    return [start, help_view, perfect, result]


# ---- league rank-change dialog -----------------------------------------------------------------------

TOP3_H = 330
ROW_H = 118


def tree_collect():
    """The +N effect: a gold tree with "+1" to "+6", one child shown at a time."""
    kids = [n(f"Collect_{i}", 0, 0, 160, 64, children=[
        n("Tree", -44, 0, 56, 56, [img("gold_tree_small")]),
        label("Num", f"+{i}", 22, 0, 90, 56, 40, RED, style=1)], active=False) for i in range(1, 7)]
    return n("rankTreeCollect", 0, 0, 160, 64, [img("add_tree_bg")], kids, active=False,
             bind=[("rankTreeCollect", "layout-node")])


def rank_change_views():
    _, moving = rank_row("myRankyCellNode", bind=[("myRankyCellNode", "layout-node")])
    moving["components"][0]["anchoredPosition"] = [0, 3000]
    moving["children"] += [
        n("myRankUpEff", 270, 0, 72, 96, [img("rank_up_arrow")], active=False, bind=[("myRankUpEff", "layout-node")]),
        n("myRankUpArrive", 0, 0, 660, 150, [img("rank_row_glow")], active=False,
          bind=[("myRankUpArrive", "layout-node")])]
    moving["children"].insert(0, moving["children"].pop())  # the glow behind the row
    _, template = rank_row("rankyCellNode", bind=[("rankyCellNode", "layout-node")], active=False)
    template["components"][0]["sizeDelta"] = [620, ROW_H]
    rows = []
    for k in range(1, 28):
        _, row = rank_row(f"RankyCellNode ({k})", active=False)
        row["components"][0].update({"anchoredPosition": [0, -TOP3_H - ROW_H / 2 - (k - 1) * ROW_H],
                                     "anchorMin": [0.5, 1], "anchorMax": [0.5, 1]})
        rows.append(row)
    tops = [top_cell(1, 0, 10)[1], top_cell(2, -215, -15)[1], top_cell(3, 215, -15)[1]]
    glows = [n(f"rankEffNo{p}", x, y + 20, 250, 250, [img(f"rank_place_{p}")], active=False,
               bind=[(f"rankEffNo{p}", "layout-node")]) for p, x, y in ((1, 0, 10), (2, -215, -15), (3, 215, -15))]
    top3 = n("top3Node", 0, -TOP3_H / 2, 640, TOP3_H, anchors=([0.5, 1], [0.5, 1]), children=glows[:0] + tops + glows,
             bind=[("top3Node", "layout-node")])
    content = n("content", 0, 0, 640, TOP3_H + 27 * ROW_H, anchors=([0.5, 1], [0.5, 1]), pivot=[0.5, 1],
                children=[top3] + rows, bind=[("content", "layout-node")])
    scroll = n("scrollView", 0, -10, 640, 900, [img(color="#00000000", raycast=True), {"type": "RectMask2D"},
                                              {"type": "ScrollRect", "content": "safeArea/Frame/scrollView/content",
                                               "horizontal": False, "vertical": True, "movementType": 0}],
               [content], bind=[("scrollView", "layout-node")])
    board = n("Frame", 0, -40, 680, 1240, [img("frame_680x1240")], [
        label("Title", "League Update", 0, 571, 440, 64, 42, WHITE, style=1, term="UI_RankChangeTitle"),
        label("timeLb", "00:00:00", 0, 490, 400, 50, 32, BROWN, style=1, bind=[("timeLb", "rich-text")]),
        label("boardCnt", "0", 260, 490, 140, 40, 24, BROWN, bind=[("boardCnt", "rich-text")]),
        close_button("closeBtn", 300, 560),
        n("helpBtn", -300, 560, 84, 84, [img("btn_info", raycast=True), {"type": "TButton", "transition": 0}],
          bind=[("helpBtn", "button")]),
        scroll,
        button("continueBtn", "Continue", 0, -530, 320, 104, term="UI_Continue"),
        template])
    cover = fill("touchCover", [img(color="#00000000", raycast=True)], active=False,
                 bind=[("touchCover", "layout-node")])
    safe = fill("safeArea", children=[board, moving, tree_collect(), award_tips(), cover],
                bind=[("safeArea", "layout-node")])
    view = View("UIRankChangeDlg", "Rank", root("UIRankChangeDlg", [safe]), FULL)
    reorder(view, ["helpBtn", "oneCell1", "oneCell2", "oneCell3", "timeLb", "closeBtn", "myRankyCellNode",
                   "rankyCellNode", "boxTips", "boardCnt", "continueBtn", "top3Node", "scrollView", "touchCover",
                   "safeArea", "rankTreeCollect", "myRankUpEff", "myRankUpArrive", "rankEffNo1", "rankEffNo2",
                   "rankEffNo3", "content"])
    return [view]


# ---- gold-tree in-level counter ---------------------------------------------------------------------

def gold_tree_game_views():
    move = n("moveEffOri", 0, 0, 72, 72, [img("gold_leaf")], active=False)
    arrive = n("arriveEffOri", 0, 0, 180, 180, [img("gold_sparkle")], active=False)
    mgr = {"type": "GoldTreeEffMgr", "moveEffOri": "moveEffOri", "arriveEffOri": "arriveEffOri",
           "dstObj": "counterBox/treeIcon"}
    box = n("counterBox", 0, 0, 230, 90, [img("gold_tree_counter")], [
        n("treeIcon", -72, 4, 80, 80, [img("gold_tree_small")], bind=[("treeIcon", "layout-node")]),
        label("goldTreeProcLb", "0/0", 34, 0, 130, 60, 38, WHITE, style=1, bind=[("goldTreeProcLb", "rich-text")]),
        fill("helpBtn", [img(color="#00000000", raycast=True), {"type": "TButton", "transition": 0}],
             bind=[("helpBtn", "button")])], bind=[("counterBox", "layout-node")])
    # The root stays active so the flights play while the counter box is hidden.
    node = n("UIGoldTreeGame", 0, 0, 230, 90, [mgr], [box, move, arrive])
    view = View("UIGoldTreeGame", "GoldTree", node, {}, kind="widget")
    reorder(view, ["goldTreeProcLb", "treeIcon", "helpBtn", "counterBox"])
    return [view]


# ---- story book ------------------------------------------------------------------------------------

SCENE_ICON = "Assets/GameRes/Sprites/SceneIcon/"


def story_grid_node(name="storyGridNode", bind=None):
    node = n(name, 0, 0, 190, 250, children=[
        n("bgButton", 0, 0, 190, 250, [img("book_frame", raycast=True), {"type": "TButton", "transition": 0}], [
            n("icon", 0, 0, 166, 226, [img(SCENE_ICON + "1_1.png")], bind=[("icon", "image")]),
            n("Frame", 0, 0, 190, 250, [img("book_frame")]),
            n("lockSp", 0, 0, 80, 80, [img("lock")], bind=[("lockSp", "image")])], bind=[("bgButton", "button")])])
    return widget("UIStoryGridNode", "TUIStory", node, extra_bind=bind, order=["bgButton", "icon", "lockSp"])


def story_views():
    grid_view, grid_node = story_grid_node(bind=[("storyGridNode", "widget-slot"), ("storyGridNode", "layout-node")])
    grid = n("Grid", 0, -40, 620, 520, [{"type": "GridLayoutGroup", "cellSize": [190, 250], "spacing": [14, 14],
                                        "constraint": 1, "constraintCount": 3, "childAlignment": 1}], [grid_node])
    cell_node = n("storyCellNode", 0, 0, 660, 640, [img("rank_panel"), {"type": "LayoutElement",
                                                                         "preferredHeight": 640}], [
        label("countryNameText", "China", -120, 270, 380, 60, 40, RED, style=1, align=3,
              bind=[("countryNameText", "rich-text")]),
        label("levelRangeText", "Level 1-40", 150, 270, 300, 50, 30, BROWN, align=5,
              bind=[("levelRangeText", "rich-text")]),
        n("finishSp", 285, 300, 72, 72, [img("star_on")], bind=[("finishSp", "layout-node")]),
        grid])
    cell_view, cell_embedded = widget("UIStoryCellNode", "TUIStory", cell_node,
                                      extra_bind=[("storyCellNode", "widget-slot"), ("storyCellNode", "layout-node")],
                                      order=["storyGridNode", "countryNameText", "finishSp", "levelRangeText"])
    content = n("Content", 0, 0, 680, 0, [{"type": "VerticalLayoutGroup", "spacing": 20, "childAlignment": 1,
                                           "childForceExpandWidth": False, "childForceExpandHeight": False,
                                           "childControlHeight": True},
                                          {"type": "ContentSizeFitter", "verticalFit": 2}],
                [cell_embedded], anchors=([0.5, 1], [0.5, 1]), pivot=[0.5, 1])
    scroll = n("Scroll", 0, -80, 700, 1300, [img(color="#00000000", raycast=True), {"type": "RectMask2D"},
                                            {"type": "ScrollRect", "content": "Scroll/Content", "horizontal": False,
                                             "vertical": True, "movementType": 2}], [content])
    top = n("TopBar", 0, 705, 720, 150, [img("header_bar")], [
        label("Title", "Story Book", 0, 4, 420, 80, 52, WHITE, style=1, term="UI_StoryBook")])
    back = n("backButton", -300, 705, 84, 84, [img("btn_close", raycast=True), {"type": "TButton", "transition": 0}],
             bind=[("backButton", "button")])
    book_root = root("UIStoryBookView", [fill("Bg", [img("shop_bg", raycast=True)]), scroll, top, back])
    book_root["components"].append({"type": "KeyframeAnimation"})
    _order[0] += 1
    book_root["_bind"], book_root["_order"] = [("uIStoryBookView", "animation-player")], _order[0]
    book = View("UIStoryBookView", "TUIStory", book_root, FULL)
    reorder(book, ["backButton", "storyCellNode", "uIStoryBookView"])
    info_body = [n("bg", 0, 120, 440, 600, [img("Assets/GameRes/Sprites/SceneBg/bg_1_1.jpg")], bind=[("bg", "image")]),
                 n("Frame", 0, 120, 460, 620, [img("book_frame")]),
                 label("name2Text", "", 0, -230, 560, 50, 32, RED, style=1, bind=[("name2Text", "rich-text")]),
                 label("descLb", "", 0, -300, 560, 100, 28, bind=[("descLb", "rich-text")]),
                 button("okBtn", "OK", 0, -410, term="UI_OK"), close_button("backButton", 290, 500)]
    info = View("UIStoryInfoDlg", "TUIStory", root("UIStoryInfoDlg", [frame(660, 1100, "", None, info_body,
                                                                            [("titleText", "rich-text")])]), POPUP)
    reorder(info, ["okBtn", "descLb", "titleText", "bg", "name2Text", "backButton"])
    pass_body = [n("bg", 0, 110, 400, 540, [img("Assets/GameRes/Sprites/SceneBg/bg_1_1.jpg")], bind=[("bg", "image")]),
                 label("levelRangeLb", "", 0, -200, 500, 50, 30, RED, style=1, bind=[("levelRangeLb", "rich-text")]),
                 label("descLb", "", 0, -270, 560, 90, 28, bind=[("descLb", "rich-text")]),
                 button("okBtn", "OK", 0, -380, term="UI_OK")]
    bg_pass = View("UIStoryBgPassDlg", "TUIStory", root("UIStoryBgPassDlg", [frame(660, 1100, "", None, pass_body,
                                                                                [("titleText", "rich-text")])]),
                   POPUP)
    reorder(bg_pass, ["bg", "titleText", "descLb", "levelRangeLb", "okBtn"])
    return [book, cell_view, grid_view, info, bg_pass]


# ---- player profile ----------------------------------------------------------------------------------

def user_head(name, x, y, size, bind):
    node = n(name, x, y, size, size, children=[
        n("bSel", 0, 0, size + 16, size + 16, [img("wheel_glow")], active=False, bind=[("bSel", "image")]),
        n("icon", 0, 0, size, size, [img("Assets/GameRes/ImageAtlas/UserInfo/Avatar_1.png")], bind=[("icon", "image")]),
        fill("emptyButton", [img(color="#00000000", raycast=True), {"type": "TButton", "transition": 0}],
             bind=[("emptyButton", "button")])])
    return widget("UserHeadNode", "CommonUI", node, extra_bind=bind, order=["bSel", "icon", "emptyButton"])


def profile_views():
    head_view, my_head = user_head("myHeadNode", -200, 300, 150, [("myHeadNode", "layout-node")])
    choices = [user_head(f"Head{i}", -195 + ((i - 1) % 4) * 130, 60 - ((i - 1) // 4) * 130, 110, None)[1]
               for i in range(1, 13)]
    heads = n("headNode", 0, -40, 560, 400, children=choices, bind=[("headNode", "layout-node")])
    placeholder = fill("Placeholder", txt("Your name", 32, "#9A8A70FF", 3, 0, "UI_NameHint"))
    entered = fill("Text", txt("", 32, BROWN, 3))
    for child in (placeholder, entered):
        child["components"][0]["sizeDelta"] = [-36, -8]
    name_input = n("nameInput", 90, 330, 320, 70, [img("rule_row", raycast=True),
                                                  {"type": "InputField", "textComponent": "Frame/nameInput/Text",
                                                   "placeholder": "Frame/nameInput/Placeholder"}],
                   [placeholder, entered], bind=[("nameInput", "text-input")])
    body = [my_head, name_input,
            label("iDText", "ID", 90, 262, 320, 44, 26, BROWN, align=3, bind=[("iDText", "text")]),
            button("copyIdBtn", "Copy", 140, 185, 220, 84, colour="blue", term="UI_Copy", size=32),
            heads, button("okBtn", "OK", 0, -370, 320, 104, term="UI_OK"),
            n("closeButton", 290, 500, 84, 84, [img("btn_close", raycast=True), {"type": "Button", "transition": 0}],
              bind=[("closeButton", "plain-button")])]
    dlg = View("UIUserInfoDlg", "TUI", root("UIUserInfoDlg", [frame(660, 1100, "Profile", "UI_Profile", body)]), POPUP)
    reorder(dlg, ["closeButton", "okBtn", "headNode", "myHeadNode", "nameInput", "iDText", "copyIdBtn"])
    return [dlg, head_view]


def views():
    return [alert_dlg(), common_dlg(), reorder_two(common_dlg_two()), reorder_net(no_net_hint_dlg()),
            three_reorder(apply_notification_dlg()), rates_dlg(), three_reorder(quit_game_dlg()), ad_break_dlg(),
            no_ad_panel(), no_ad_get_dlg(), shop_get_dlg(), shop_free_coin_dlg()] + shop_views() + wheel_views() + rank_views() + rank_change_views() + gold_tree_views() + gold_tree_game_views() + story_views() + profile_views()


def reorder_two(view):
    reorder(view, ["titleText", "descText", "cancelButton", "sureButton", "closeButton"])
    return view


def reorder_net(view):
    reorder(view, ["noAdsBtn", "tryAainBtn", "loadingBg", "loadingSp", "nineBg"])
    return view

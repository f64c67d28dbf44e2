"""The settings page, the debug tools and the account picker: node trees and bound elements, read by
settings_views.py. Built from the dialogs' helpers in meta_view_defs.py."""

from meta_view_defs import (BROWN, WHITE, View, button, close_button, fill, img, label, n, reorder, root, txt,
                            widget)

SETTINGS = "Assets/GameRes/Sprites/Settings/"
WIDGET = {}
GREY_TEXT = "#8A7658FF"


def sprite(name):
    return SETTINGS + name + ".png"


def sound_switch(name, audio_type, universal, x, y, term, caption):
    """A switch row: caption, icon and the on/off picture the switch component draws."""
    icon = "music" if audio_type == 0 else "sound"
    node = n(name, x, y, 250, 230, [img(sprite(f"switch_bg"), raycast=True), {"type": "Button", "transition": 0},
                                    {"type": "SettingsSoundToggleButton", "universal": universal, "audioType": audio_type,
                                     "imageRef": f"{PANEL}/contentNode/Switches/{name}/State",
                                     "selectionImage": f"{PANEL}/contentNode/Switches/{name}/Selection",
                                     "activeSprite": sprite(f"{icon}_on"), "disableSprite": sprite(f"{icon}_off")}],
             [n("Selection", 0, 0, 250, 230, [img(sprite("switch_select"))], active=False),
              n("State", 0, 22, 150, 150, [img(sprite(f"{icon}_on"))]),
              label("Caption", caption, 0, -82, 230, 50, 32, BROWN, term=term, style=1)])
    return node


PANEL = "panelNode"


def link_button(name, text, term, y, bind):
    return button(name, text, 0, y, 320, 104, colour="blue", term=term, size=30, bind=bind)


def settings_view():
    switches = n("Switches", 0, 240, 560, 240, children=[
        sound_switch("MusicSwitch", 0, False, -140, 0, "UI_Music", "Music"),
        sound_switch("SoundSwitch", 1, False, 140, 0, "UI_Sound", "Sound")])
    info = n("Info", 0, 0, 560, 170, children=[
        label("uidTestLb", "ID", 0, 60, 540, 40, 26, BROWN, bind=[("uidTestLb", "rich-text")]),
        label("deviceLb", "", 0, 22, 540, 36, 24, GREY_TEXT, bind=[("deviceLb", "rich-text")]),
        label("versionLb", "Version", 0, -14, 540, 36, 24, GREY_TEXT, bind=[("versionLb", "rich-text")]),
        label("abTestLb", "", 0, -60, 540, 60, 20, GREY_TEXT, bind=[("abTestLb", "rich-text")])])
    # One column from the top: a hidden button closes up, so the lines below follow the buttons shown.
    column = {"type": "VerticalLayoutGroup", "spacing": 14, "childAlignment": 1, "childForceExpandWidth": False,
              "childForceExpandHeight": False, "childControlWidth": False, "childControlHeight": False}
    links = n("Links", 0, -170, 560, 540, [column, {"type": "SettingsElementsGroup"}], [
        link_button("privacyButton", "Privacy Policy", "UI_PrivacyPolicy", 0, [("privacyButton", "button")]),
        link_button("serviceButton", "Terms of Service", "UI_TermsOfService", 0, [("serviceButton", "button")]),
        link_button("cmpButton", "Privacy Settings", "UI_ConsentSettings", 0, [("cmpButton", "button")]),
        info])
    content = n("contentNode", 0, -30, 580, 0, children=[switches, links], bind=[("contentNode", "layout-node")])
    gm = n("gmButton", -250, 330, 110, 110, [img(color="#00000000", raycast=True),
                                           {"type": "TButton", "transition": 0, "clickTween": False}],
           bind=[("gmButton", "button")])
    title = label("Title", "Settings", 0, 401, 410, 60, 42, WHITE, term="UI_Settings", style=1)
    panel = n(PANEL, 0, 0, 620, 900, [img(sprite("settings_frame"), raycast=True)],
              [title, content, gm, close_button("closeButton", 270, 400)], bind=[(PANEL, "layout-node")])
    backdrop = fill("backgroundImage", [img(color="#000000A0", raycast=True)],
                    bind=[("backgroundImage", "image")])
    view = View("UISettingsView", "Settings", root("UISettingsView", [backdrop, panel]), WIDGET, kind="widget")
    reorder(view, ["backgroundImage", PANEL, "contentNode", "abTestLb", "uidTestLb", "deviceLb", "versionLb",
                   "closeButton", "gmButton", "cmpButton", "privacyButton", "serviceButton"])
    return view


def text_input(name, path, x, y, w, h, hint, bind=True):
    placeholder = fill("Placeholder", txt(hint, 30, "#9A8A70FF", 3, 0))
    entered = fill("Text", txt("", 30, BROWN, 3))
    for child in (placeholder, entered):
        child["components"][0]["sizeDelta"] = [-30, -8]
    return n(name, x, y, w, h, [img(sprite("input_box"), raycast=True),
                                {"type": "InputField", "textComponent": f"{path}/{name}/Text",
                                 "placeholder": f"{path}/{name}/Placeholder"}],
             [placeholder, entered], bind=[(name, "text-input")] if bind else None)


def level_choose_view():
    body = [label("LevelCaption", "Level", -190, 250, 150, 50, 30, BROWN, align=3, term="UI_GMLevel", style=1),
            text_input("inputField", "Frame", 40, 250, 300, 76, "1 - 1100"),
            button("sureBtn", "Go", 0, 150, 320, 104, term="UI_GMJump"),
            button("addItemsBtn", "+5 Power-ups", -140, 30, 260, 96, colour="blue", term="UI_GMAddItems", size=30),
            button("addCoinBtn", "+5000 Coins", 140, 30, 260, 96, colour="orange", term="UI_GMAddCoins", size=30),
            label("AbCaption", "A/B group", -150, -80, 200, 50, 30, BROWN, align=3, term="UI_GMGroup", style=1),
            label("abInfo", "A", 20, -80, 100, 50, 38, BROWN, bind=[("abInfo", "rich-text")], style=1),
            button("buttonA", "A", -100, -175, 220, 84, colour="grey", size=36),
            button("buttonB", "B", 140, -175, 220, 84, colour="grey", size=36),
            button("deleteBtn", "Wipe all data", 0, -290, 320, 104, colour="orange", term="UI_GMWipe", size=32),
            label("uidInfo", "", 0, -380, 540, 40, 24, GREY_TEXT, bind=[("uidInfo", "rich-text")]),
            close_button("closeButton", 270, 400)]
    frame_node = n("Frame", 0, 0, 620, 900, [img(sprite("settings_frame"), raycast=True)],
                   [label("Title", "Debug", 0, 401, 410, 60, 42, WHITE, term="UI_GMTitle", style=1)] + body)
    view = View("GPLevelChooseDlg", "GamePlayUI", root("GPLevelChooseDlg", [frame_node]), POPUP_GM)
    reorder(view, ["closeButton", "inputField", "sureBtn", "addItemsBtn", "uidInfo", "abInfo", "buttonA", "buttonB",
                   "deleteBtn", "addCoinBtn"])
    return view


POPUP_GM = {"m_PanelType": 1, "m_HasBg": True, "m_BgShowType": 1, "m_BgClickEventType": 1, "m_Thickness": 10,
            "m_AnimNode": "Frame"}


def gm_cell():
    """The cell's view and a copy of its tree to embed as a list's template."""
    node = n("GMCell", 0, 0, 520, 70, [img(sprite("list_row"))], [
        fill("button", [img(color="#00000000", raycast=True), {"type": "TButton", "transition": 0}],
             bind=[("button", "button")]),
        label("descText", "", 0, 0, 480, 50, 28, BROWN, bind=[("descText", "text")])])
    return widget("GMCell", "GM", node, order=["button", "descText"])


def gm_list(name, y):
    template = gm_cell()[1]
    template["active"] = False
    content = n("Content", 0, 0, 520, 0, anchors=([0.5, 1], [0.5, 1]), pivot=[0.5, 1], children=[template])
    return n(name, 0, y, 540, 180, [img(sprite("list_box"), raycast=True), {"type": "RectMask2D"},
                                    {"type": "ScrollRect", "content": f"nineBg/{name}/Content", "horizontal": False,
                                     "vertical": True, "movementType": 2},
                                    {"type": "RecyclingListView", "content": f"nineBg/{name}/Content",
                                     "templates": ["GMCell"], "spacing": 6}],
             [content], bind=[(name, "recycling-list")])


def gm_dlg():
    body = [label("Title", "GM", 0, 401, 410, 60, 42, WHITE, style=1),
            label("uidText", "", 0, 345, 540, 40, 26, BROWN, bind=[("uidText", "rich-text")]),
            text_input("inputItemType", "nineBg", -180, 300, 160, 70, "type"),
            text_input("inputItemId", "nineBg", 0, 300, 160, 70, "id"),
            text_input("inputItemCnt", "nineBg", 180, 300, 160, 70, "count"),
            button("sureButton", "OK", 0, 200, 220, 84, term="UI_OK", size=34),
            text_input("searchInput", "nineBg", 0, 110, 520, 70, "search"),
            gm_list("loopListView1", -15), gm_list("loopListView2", -210),
            button("gmButton", "GM", -150, -360, 220, 84, colour="blue", size=34),
            close_button("closeButton", 270, 420)]
    nine = n("nineBg", 0, 0, 620, 900, [img(sprite("settings_frame"))], body, bind=[("nineBg", "layout-node")])
    touch = fill("touchButton", [img(color="#00000080", raycast=True), {"type": "TButton", "transition": 0,
                                                                         "clickTween": False}],
                 bind=[("touchButton", "button")])
    view = View("GMDlg", "GM", root("GMDlg", [touch, nine]), POPUP_GM_PLAIN)
    reorder(view, ["touchButton", "nineBg", "uidText", "inputItemType", "inputItemId", "inputItemCnt",
                   "searchInput", "sureButton", "loopListView2", "loopListView1", "closeButton", "gmButton"])
    return view


POPUP_GM_PLAIN = {"m_PanelType": 1, "m_HasBg": False, "m_BgShowType": 0, "m_BgClickEventType": 0, "m_Thickness": 10}


def account_cell():
    """The cell's view and a copy of its tree to embed as the list's template."""
    node = n("AccountCell", 0, 0, 520, 90, [img(sprite("list_row"))], [
        fill("emptyButton", [img(color="#00000000", raycast=True), {"type": "TButton", "transition": 0}],
             bind=[("emptyButton", "button")]),
        label("nameText", "", 0, 0, 480, 60, 32, BROWN, bind=[("nameText", "rich-text")])])
    return widget("AccountCell", "Login", node, order=["emptyButton", "nameText"])


def account_ui():
    template = account_cell()[1]
    template["active"] = False
    content = n("Content", 0, 0, 540, 0, anchors=([0.5, 1], [0.5, 1]), pivot=[0.5, 1], children=[template])
    lst = n("loopListView", 0, -30, 560, 700, [img(sprite("list_box"), raycast=True), {"type": "RectMask2D"},
                                              {"type": "ScrollRect", "content": "Frame/loopListView/Content",
                                               "horizontal": False, "vertical": True, "movementType": 2},
                                              {"type": "RecyclingListView", "content": "Frame/loopListView/Content",
                                               "templates": ["AccountCell"], "spacing": 8}],
            [content], bind=[("loopListView", "recycling-list")])
    frame_node = n("Frame", 0, 0, 620, 900, [img(sprite("settings_frame"), raycast=True)],
                   [label("Title", "Accounts", 0, 401, 410, 60, 42, WHITE, term="UI_Accounts", style=1), lst])
    return View("AccountUI", "Login", root("AccountUI", [frame_node]), POPUP_GM)


def views():
    return [settings_view(), level_choose_view(), gm_dlg(), gm_cell()[0], account_ui(), account_cell()[0]]

// The shared background blocker and its owner, background taps, the back key, the input lock, the loading indicator.
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "framework/ui/UIBlock.h"
#include "framework/ui/UIBlocker.h"
#include "framework/ui/UIFixture.h"
#include "framework/ui/UIModule.h"

using BrineFramework::PanelLayer;
using BrineFramework::PanelOpenType;
using BrineFramework::UIBlocker;
using BrineFramework::UIPanelBgClickEventType;

namespace {

/// The game's input component in small: hands the back key to the UI module every frame it is pressed.
class BackKeyPoller : public eng::Component {
public:
    // Counts the frames in which the back key went down and the UI module did not take it; it
    // stays 0 as long as a shown panel of the stack takes the key.
    int passedOn = 0;

protected:
    void Update() override {
        // The key is checked first, so HandleTopPanelEsc runs only in a frame with a press and its
        // hooks are never called from an idle frame.
        if (eng::Input::GetBackKeyDown() && !BrineFramework::GameModule::UI()->HandleTopPanelEsc()) {
            ++passedOn;
        }
    }
};

class UIModuleBackgroundTest : public fwtest::UIFixture {
protected:
    // The base fixture is set up before the root is built, so each test starts with an empty UI
    // root and then writes the panel files it needs.
    void SetUp() override {
        UIFixture::SetUp();
        InitRoot();
    }
    static UIBlocker& Blocker() { return *UIBlocker::Instance(); }
    // True when the blocker hangs directly under the layer root and is inactive, which is its
    // resting place when no panel owns it. Both halves matter: an active blocker there would
    // belong to no panel.
    static bool Parked() {
        const eng::Node* n = Blocker().node();
        return n->parent() == UI().UILayerRoot()->node() && !n->activeSelf();
    }
    // True when the blocker is an active child of the panel's own node, at index 0. That index
    // puts it before the panel's other children, so the panel's content stays above it for drawing
    // and taps.
    static bool BoundTo(const BrineFramework::UIPanel& panel) {
        const eng::Node* n = Blocker().node();
        return n->parent() == panel.viewNode() && n->GetSiblingIndex() == 0 && n->activeSelf();
    }
};

TEST_F(UIModuleBackgroundTest, TheTopmostPanelThatWantsABackgroundOwnsTheBlocker) {
    WritePanel<fwtest::FullA>({.hasBg = true, .bgShow = 0});
    WritePanel<fwtest::PopupA>({.type = 1, .hasBg = true, .bgShow = 1});
    WritePanel<fwtest::PopupB>({.type = 1});
    auto fullA = UI().OpenPanel<fwtest::FullA>();
    EXPECT_TRUE(BoundTo(*fullA));
    auto popupA = UI().OpenPanel<fwtest::PopupA>();
    EXPECT_TRUE(BoundTo(*popupA));
    // A bgShow of 1 gives black at alpha 0.7, while the 0 written for FullA gives alpha 0 further
    // down. The colour therefore changes with the owner, not only the parent.
    EXPECT_EQ(Blocker().rawImage()->color(), (eng::Color{0.0f, 0.0f, 0.0f, 0.7f}));
    EXPECT_EQ(Blocker().rectTransform()->anchorMax(), (eng::Vec2{1.0f, 1.0f}));
    auto popupB = UI().OpenPanel<fwtest::PopupB>();
    EXPECT_TRUE(BoundTo(*popupA)) << "a panel without a background leaves it below";

    // PopupB is still on top here and wants no background, so the choice has to pass over it and
    // go down to FullA.
    ASSERT_TRUE(UI().ClosePanel<fwtest::PopupA>().ok());
    EXPECT_TRUE(BoundTo(*fullA));
    EXPECT_EQ(Blocker().rawImage()->color(), (eng::Color{0.0f, 0.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(UI().ClosePanel<fwtest::FullA>().ok());
    EXPECT_TRUE(Parked()) << "no panel wants one";
}

TEST_F(UIModuleBackgroundTest, ATipsPanelTakesTheBackgroundFromTheStackAndGivesItBack) {
    WritePanel<fwtest::PopupA>({.type = 1, .hasBg = true});
    WritePanel<fwtest::TipsA>({.type = 2, .hasBg = true});
    WritePanel<fwtest::Toast>({.type = 2, .hasBg = true});
    auto dialog = UI().OpenPanel<fwtest::PopupA>();
    auto tips = UI().OpenPanel<fwtest::TipsA>(PanelLayer::Tips, PanelOpenType::Single);
    EXPECT_TRUE(BoundTo(*tips));
    // Toast also asks for a background and is opened last, so neither the wish nor the opening
    // order is enough: the layer decides. Among the panels open here, Tips comes before the stack.
    auto toast = UI().OpenPanel<fwtest::Toast>(PanelLayer::Top, PanelOpenType::Multiple);
    EXPECT_TRUE(BoundTo(*tips)) << "panels of the Top layer never own the background";
    ASSERT_TRUE(UI().ClosePanel<fwtest::TipsA>().ok());
    EXPECT_TRUE(BoundTo(*dialog));
}

TEST_F(UIModuleBackgroundTest, AHiddenOwnerHidesTheBackgroundWithIt) {
    WritePanel<fwtest::FullA>({.hasBg = true});
    WritePanel<fwtest::PopupA>({.type = 1});
    auto fullA = UI().OpenPanel<fwtest::FullA>();
    auto popup = UI().OpenPanel<fwtest::PopupA>();
    EXPECT_TRUE(BoundTo(*fullA));
    // Hiding leaves FullA in the stack, so it is still the topmost panel with a background and
    // keeps the blocker.
    ASSERT_TRUE(UI().SetPanelVisible("FullA", false).ok());
    EXPECT_TRUE(BoundTo(*fullA)) << "a hidden panel of the stack may own it";
    // The blocker's own node stays active. Its resolved alpha is 0 because it is a child of the
    // hidden panel, so hiding the owner is enough and the blocker needs no switch of its own.
    EXPECT_EQ(eng::CanvasGroup::Resolve(*Blocker().node()).alpha, 0.0f) << "so no background shows";
    EXPECT_EQ(UI().PanelStack().size(), 2U) << "the stack is not changed";
}

TEST_F(UIModuleBackgroundTest, ChoosingTheSameOwnerAgainChangesNothing) {
    WritePanel<fwtest::PopupA>({.type = 1, .hasBg = true, .bgShow = 1, .bgClick = 1});
    auto popup = UI().OpenPanel<fwtest::PopupA>();
    // Both settings are changed behind the blocker's back while it is already bound. Choosing the
    // owner again finds the same panel and stops there, so the colour and the raycast flag keep
    // the values from the first binding.
    popup->panelBehaviour()->m_BgShowType = BrineFramework::UIPanelBgShowType::Alpha;
    popup->panelBehaviour()->m_BgClickEventType = UIPanelBgClickEventType::PassThrough;
    UI().SetBackgroundAndFocus();
    EXPECT_EQ(Blocker().rawImage()->color(), (eng::Color{0.0f, 0.0f, 0.0f, 0.7f}));
    EXPECT_TRUE(Blocker().rawImage()->raycastTarget());
}

TEST_F(UIModuleBackgroundTest, TheBlockerOutlivesThePanelThatHoldsIt) {
    WritePanel<fwtest::PopupA>({.type = 1, .hasBg = true});
    auto popup = UI().OpenPanel<fwtest::PopupA>();
    // A weak reference: it reads null once the object is destroyed, so it shows whether the
    // blocker went down with the panel's node, of which it was a child.
    eng::Ref<UIBlocker> blocker = &Blocker();
    UI().DestroyAllPanel();
    // Node destruction may be carried out at the end of a frame, so the check waits until the
    // panel's node is really gone.
    Step(2);
    ASSERT_NE(blocker.Get(), nullptr);
    EXPECT_TRUE(Parked()) << "parked before the panel's node went, and not chosen again";
}

TEST_F(UIModuleBackgroundTest, ABackgroundTapActsByTheOwnersClickType) {
    struct Case {
        const char* name;
        int click;
        bool belowClicked; ///< the button of the panel below the dialog
        bool dialogOpen;   ///< after the tap
        // Expected number of entries in the dialog's backgroundClicks.
        int hookCalls;
    };
    // Only type 0 lets the tap reach the button below, and it does so without calling the hook.
    // Type 1 swallows the tap silently, while type 4 swallows it, calls the hook and leaves the
    // dialog open. Types 2 and 3 look the same from here: one hook call, and the dialog leaves the
    // table.
    const Case cases[] = {{"pass through", 0, true, true, 0},
                          {"don't respond", 1, false, true, 0},
                          {"close self", 2, false, false, 1},
                          {"destroy self", 3, false, false, 1},
                          {"custom", 4, false, true, 1}};
    WritePanel<fwtest::FullA>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WritePanel<fwtest::PopupA>({.type = 1, .hasBg = true, .bgClick = c.click});
        // PopupA's file has just been rewritten with another click type. The loader is replaced as
        // well, since one kept from the last turn could hand out the asset it had already loaded.
        BrineFramework::AssetBundleLoader::SetCurrent(nullptr);
        InitLoader();
        auto below = UI().OpenPanel<fwtest::FullA>();
        auto dialog = UI().OpenPanel<fwtest::PopupA>();
        Step(2);
        // The dialog's content is 400 x 300 in the middle; the button below lies under it, so tap
        // on the button's row beside the content.
        const eng::Vec2 belowButton = fwtest::CentreOf(below->btn()->node());
        // At 700 wide the button reaches 350 to each side of its centre, and the content only 200.
        // A tap 300 to the right is therefore on the button and beside the content, with just the
        // blocker in between.
        below->btn()->node()->GetComponent<eng::RectTransform>()->SetSizeDelta({700.0f, 80.0f});
        Step();
        fwtest::Tap(belowButton + eng::Vec2{300.0f, 0.0f});
        EXPECT_EQ(below->clicks > 0, c.belowClicked);
        EXPECT_EQ(UI().ExistPanel<fwtest::PopupA>(), c.dialogOpen);
        EXPECT_EQ(static_cast<int>(dialog->backgroundClicks.size()), c.hookCalls);
        // Panels left open would be returned by the next turn's OpenPanel with the old click type
        // still bound.
        UI().DestroyAllPanel();
    }
}

TEST_F(UIModuleBackgroundTest, ABackgroundTapWhileTheOwnerIsHiddenIsIgnored) {
    WritePanel<fwtest::PopupA>({.type = 1, .hasBg = true, .bgClick = 2});
    auto dialog = UI().OpenPanel<fwtest::PopupA>();
    Step(2);
    dialog->SetVisible(false);
    // Pressing the button directly skips hit testing, so the refusal must come from the click
    // handling itself. With a bgClick of 2 a shown dialog would have closed.
    Blocker().button()->Press();
    EXPECT_TRUE(dialog->backgroundClicks.empty());
    EXPECT_TRUE(UI().ExistPanel<fwtest::PopupA>());
}

TEST_F(UIModuleBackgroundTest, TheBackKeyGoesToTheTopmostShownPanelOfTheStack) {
    WritePanel<fwtest::FullA>();
    WritePanel<fwtest::PopupA>({.type = 1});
    WritePanel<fwtest::Toast>({.type = 2});
    EXPECT_FALSE(UI().HandleTopPanelEsc()) << "an empty stack passes the key on";
    auto toast = UI().OpenPanel<fwtest::Toast>(PanelLayer::Top, PanelOpenType::Multiple);
    EXPECT_FALSE(UI().HandleTopPanelEsc()) << "other layers never get it";
    EXPECT_EQ(toast->escPresses, 0);

    auto full = UI().OpenPanel<fwtest::FullA>();
    auto popup = UI().OpenPanel<fwtest::PopupA>();
    EXPECT_TRUE(UI().HandleTopPanelEsc());
    EXPECT_EQ(popup->escPresses, 1);
    popup->SetVisible(false);
    EXPECT_TRUE(UI().HandleTopPanelEsc());
    EXPECT_EQ(full->escPresses, 1) << "a hidden top passes it to the shown panel below";
    // The hidden panel also refuses the key when asked directly, with nothing passed on to its
    // hook.
    EXPECT_FALSE(popup->HandleEscButton());
    full->SetVisible(false);
    EXPECT_FALSE(UI().HandleTopPanelEsc());
}

TEST_F(UIModuleBackgroundTest, AnInjectedBackKeyReachesTheTopPanel) {
    WritePanel<fwtest::FullA>();
    WritePanel<fwtest::PopupB>({.type = 1});
    auto* poller = eng::Node::Create("Input")->AddComponent<BackKeyPoller>();
    // Lets the new component go through a frame before any key is injected.
    Step();
    auto full = UI().OpenPanel<fwtest::FullA>();
    auto popup = UI().OpenPanel<fwtest::PopupB>();
    // Down and up are queued together, yet the panel must see exactly one press over the three
    // frames that follow. A key reported as down for two frames would count twice.
    eng::Input::InjectKeyDown(eng::Key::Escape);
    eng::Input::InjectKeyUp(eng::Key::Escape);
    Step(3);
    EXPECT_EQ(popup->escPresses, 1);
    EXPECT_EQ(full->escPresses, 0);
    EXPECT_EQ(poller->passedOn, 0);
    EXPECT_TRUE(UI().ExistPanel<fwtest::PopupB>()) << "the base answer does nothing";
}

TEST_F(UIModuleBackgroundTest, TheInputLockCatchesEveryTap) {
    WritePanel<fwtest::FullA>();
    auto panel = UI().OpenPanel<fwtest::FullA>();
    Step(2);
    const eng::Vec2 button = fwtest::CentreOf(panel->btn()->node());
    // Raises the block over the whole UI. The tap point was measured before, so the same point is
    // used with the lock on and off.
    UI().SetBUILoadingLimitControl(true);
    fwtest::Tap(button);
    EXPECT_EQ(panel->clicks, 0);
    auto* block = UI().layerBlock()->GetComponent<BrineFramework::UIBlock>();
    block->SetRaycastTarget(false);
    EXPECT_TRUE(block->raycastTarget()) << "cannot be switched off";
    // Hiding the block's layer ends the lock, and the same tap then gets through.
    UI().SetLayerBlockVisible(false);
    fwtest::Tap(button);
    EXPECT_EQ(panel->clicks, 1);
}

TEST_F(UIModuleBackgroundTest, TheLoadingIndicatorIsAPlainSwitch) {
    // No indicator is registered yet, so this call must simply do no harm. The value is not kept
    // for later either: the indicator registered below starts hidden although loading was switched
    // on.
    UI().SetBLoading(true);
    eng::Node* indicator = eng::Node::Create("Loading", UI().GetLayerRect(PanelLayer::Guide)->node());
    UI().SetLoadingObj(indicator);
    EXPECT_FALSE(indicator->activeSelf()) << "registering hides it";
    UI().SetBLoading(true);
    EXPECT_TRUE(indicator->activeSelf());
    UI().SetBLoading(false);
    EXPECT_FALSE(indicator->activeSelf());
}

} // namespace

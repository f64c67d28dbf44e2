// Panels: their own canvas, the open animation and its end, the close step, hiding and showing, the open sound.
#include "framework/ui/UIPanel.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/time/Time.h"
#include "framework/ui/UIFixture.h"

using BrineFramework::PanelLayer;
using BrineFramework::UIPanelAnimState;
using BrineFramework::UIPanelShowState;
using fwtest::HookLog;

namespace {

// In seconds the grow takes 9 * 0.02 = 0.18 and the whole animation 12 * 0.02 = 0.24.
constexpr float STEP = 0.02f; ///< 9 steps are the grow, 12 the whole animation

/// Notes its animation state while it is being destroyed.
class Watched : public fwtest::RecordingPanel<Watched> {
public:
    // Starts with a value that closing does not leave behind, so Closed can only be found here if
    // the destroy hook really ran.
    UIPanelAnimState stateWhileDestroyed = UIPanelAnimState::Opening;

protected:
    void OnInternalDestroying() override {
        // The state is read before the base hook runs, so nothing done there can change what is
        // noted. The base call has to stay, as the recording of hooks depends on it.
        stateWhileDestroyed = animState();
        RecordingPanel::OnInternalDestroying();
    }
};

class UIPanelTest : public fwtest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        InitRoot();
    }
    // Needs a panel whose asset was written with an animation node, as the pointer is followed
    // without a check.
    static eng::Vec3 AnimScale(const BrineFramework::UIPanel& panel) {
        return panel.panelBehaviour()->AnimNodeRt()->node()->transform().localScale();
    }
    static void ExpectScale(const BrineFramework::UIPanel& panel, float xy) {
        const eng::Vec3 s = AnimScale(panel);
        EXPECT_NEAR(s.x, xy, 1e-3f);
        EXPECT_NEAR(s.y, xy, 1e-3f);
        // The animation scales x and y only; z stays at 1 even while the other two are zero.
        EXPECT_FLOAT_EQ(s.z, 1.0f);
    }
};

TEST_F(UIPanelTest, ThePanelFillsItsLayerWithItsOwnCanvas) {
    WritePanel<fwtest::FullA>();
    auto panel = UI().OpenPanel<fwtest::FullA>();
    ASSERT_NE(panel, nullptr);
    eng::Node* node = panel->viewNode();
    EXPECT_EQ(node->parent(), UI().GetLayerRect(PanelLayer::Panel)->node());
    EXPECT_EQ(node->transform().localPosition(), (eng::Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(panel->viewRect()->anchorMin(), (eng::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(panel->viewRect()->anchorMax(), (eng::Vec2{1.0f, 1.0f}));
    EXPECT_EQ(panel->viewRect()->sizeDelta(), (eng::Vec2{0.0f, 0.0f}));
    ASSERT_NE(panel->canvas(), nullptr);
    EXPECT_EQ(panel->canvas()->node(), node);
    EXPECT_TRUE(panel->canvas()->overrideSorting());
    EXPECT_EQ(panel->canvas()->sortingLayerName(), "UI");
    EXPECT_NE(panel->raycaster(), nullptr);
    EXPECT_EQ(panel->showState(), UIPanelShowState::Idle);
    EXPECT_EQ(panel->animState(), UIPanelAnimState::Idle);
    EXPECT_EQ(panel->fadeGroup(), nullptr) << "made on the first visibility change";
}

TEST_F(UIPanelTest, APopupScalesItsAnimationNodeOnUnscaledTime) {
    // With a time scale of 0 an animation on scaled time would stay at scale 0 for ever. Both
    // rounds must pass through the same values: 0 at the start, 1.05 after the grow and 1 at the
    // end.
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        eng::Time::SetTimeScale(timeScale);
        WritePanel<fwtest::PopupA>({.type = 1, .animNode = true});
        auto panel = UI().OpenPanel<fwtest::PopupA>();
        ASSERT_NE(panel, nullptr);
        ExpectScale(*panel, 0.0f);
        Step(9, STEP);
        ExpectScale(*panel, 1.05f);
        Step(3, STEP);
        ExpectScale(*panel, 1.0f);
        EXPECT_EQ(panel->animState(), UIPanelAnimState::Idle);
        EXPECT_EQ(eng::Tweens::Main().ActiveCount(), 0) << "killed once complete";
        ASSERT_TRUE(UI().ClosePanel<fwtest::PopupA>().ok());
    }
}

TEST_F(UIPanelTest, OnlyPopupAndTipsPanelsWithAnAnimationNodeAnimate) {
    struct Case {
        const char* name;
        int type;
        bool animNode;
        bool animates;
    };
    // Both conditions are needed: type 1 or 2, and a node to animate. The other rows each fail one
    // of the two.
    const Case cases[] = {{"full screen with a node", 0, true, false},
                          {"popup without a node", 1, false, false},
                          {"tips with a node", 2, true, true},
                          {"float with a node", 3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Views keep what they loaded for the run: a new loader reads the rewritten asset.
        BrineFramework::AssetBundleLoader::SetCurrent(nullptr);
        InitLoader();
        WritePanel<fwtest::FullB>({.type = c.type, .animNode = c.animNode});
        auto panel = UI().OpenPanel<fwtest::FullB>();
        ASSERT_NE(panel, nullptr);
        const eng::Vec3 scale = panel->viewNode()->Find("Content")->transform().localScale();
        // An animated panel is set to scale zero while it opens, so before the first step this
        // already tells whether an animation was started.
        EXPECT_EQ(scale.x == 0.0f, c.animates);
        EXPECT_EQ(eng::Tweens::Main().ActiveCount() > 0, c.animates);
        ASSERT_TRUE(UI().DestroyPanel<fwtest::FullB>().ok());
        // Drops leftover tweens so that the next case counts only its own.
        eng::Tweens::Main().Reset();
    }
}

TEST_F(UIPanelTest, APanelClosedDuringItsOpenAnimationIsLeftAlone) {
    WritePanel<Watched>({.type = 1, .animNode = true});
    auto panel = UI().OpenPanel<Watched>();
    // A Ref is held instead of a raw pointer because it gives null once the node is destroyed,
    // which is checked below.
    eng::Ref<eng::Node> animNode = panel->panelBehaviour()->AnimNodeRt()->node();
    // Five of the nine grow steps have run, so the panel is closed in the middle of the growth.
    Step(5, STEP);
    ASSERT_TRUE(UI().ClosePanel<Watched>().ok());
    EXPECT_EQ(eng::Tweens::Main().ActiveCount(), 0) << "the animation went with the panel";
    m_log.Clear();
    Step(20, STEP);
    EXPECT_EQ(animNode.Get(), nullptr);
    EXPECT_EQ(panel->animState(), UIPanelAnimState::Closed) << "no late animation step reached the closed panel";
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error, ""), 0);

    // The animation is tied to its node as well: a node destroyed by other code takes it down.
    auto again = UI().OpenPanel<Watched>();
    // Only the animation node is destroyed here; the panel itself is not closed, so its close step
    // cannot be what ends the tween.
    eng::Destroy(again->panelBehaviour()->AnimNodeRt()->node());
    Step(20, STEP);
    EXPECT_EQ(eng::Tweens::Main().ActiveCount(), 0);
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error, ""), 0);
}

TEST_F(UIPanelTest, CloseDestroysThePanelAndThenRunsOnFinishWithinTheCall) {
    WritePanel<Watched>();
    auto panel = UI().OpenPanel<Watched>();
    // The hooks of opening are cleared away, so the entries checked below come from the close
    // alone.
    HookLog().clear();
    bool finished = false;
    panel->Close([&] {
        finished = true;
        HookLog().push_back("onFinish");
    });
    EXPECT_TRUE(finished);
    EXPECT_TRUE(panel->IsDestroyed());
    EXPECT_EQ(panel->stateWhileDestroyed, UIPanelAnimState::Closed);
    EXPECT_EQ(HookLog().back(), "onFinish");
    // The last two entries give the order: the panel reports its destruction first, and the
    // callback follows.
    EXPECT_EQ(HookLog()[HookLog().size() - 2], "Watched.OnDestroyed");
}

TEST_F(UIPanelTest, AHiddenPanelDrawsNothingAndTakesNoInput) {
    WritePanel<fwtest::FullA>();
    auto panel = UI().OpenPanel<fwtest::FullA>();
    Step(2);
    // The point is taken after the layout has settled and is used for both taps. The second tap
    // hits, which shows that the first one missed because the panel was hidden and not because of
    // a wrong position.
    const eng::Vec2 button = fwtest::CentreOf(panel->btn()->node());
    panel->SetVisible(false);
    panel->SetVisible(false);
    EXPECT_EQ(panel->visibleChanges, 1) << "the second call finds it hidden already";
    EXPECT_EQ(panel->showState(), UIPanelShowState::Hidden);
    ASSERT_NE(panel->fadeGroup(), nullptr);
    EXPECT_EQ(panel->fadeGroup()->alpha(), 0.0f);
    EXPECT_TRUE(panel->viewNode()->activeSelf()) << "the node stays active";
    fwtest::Tap(button);
    EXPECT_EQ(panel->clicks, 0);

    panel->SetVisible(true);
    EXPECT_EQ(panel->visibleChanges, 2);
    EXPECT_EQ(panel->fadeGroup()->alpha(), 1.0f);
    fwtest::Tap(button);
    EXPECT_EQ(panel->clicks, 1);
}

TEST_F(UIPanelTest, OpeningAndClosingSelfPlayTheButtonSoundOnceTheKitHasItsClips) {
    CopyShipped("Audio/buttonSound.wav");
    WritePanel<fwtest::FullA>();
    auto quiet = UI().OpenPanel<fwtest::FullA>();
    EXPECT_EQ(eng::Audio::NullBackend()->PlayCount("buttonSound"), 0) << "no clip table yet";
    // Closed before the kit is set up, so this close adds nothing to the play count and the next
    // opening brings it to exactly 1.
    ASSERT_TRUE(quiet->CloseSelf().ok());

    kit::AudioController::Init();
    auto panel = UI().OpenPanel<fwtest::FullA>();
    EXPECT_EQ(eng::Audio::NullBackend()->PlayCount("buttonSound"), 1);
    ASSERT_TRUE(panel->CloseSelf().ok());
    EXPECT_EQ(eng::Audio::NullBackend()->PlayCount("buttonSound"), 2);
    EXPECT_FALSE(panel->CloseSelf().ok()) << "closed already: not found";
}

} // namespace

// The main menu's skeletal animations.
#include "game/flow/UIMainMenuSkeleton.h"

#include <algorithm>
#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "framework/ui/standins/UISkeletonView.h"
#include "game/app/data/GameData.h"
#include "kit/audio/AudioController.h"

using app::GameData;

namespace flow {

namespace {

// Plays the menu's title, background and door animations and fades its buttons along with them.
// PlayEnterMenu and PlayGoGame are the two sequences; a door in either goes through PlayBgInGame
// and ends in FinishDoor, reached from the animation's completion or from a guard timer. A
// generation number and a pending flag keep those two from running a continuation twice. Update
// advances the enabled views, and LateUpdate turns the door's progress into the width of its
// leaves.
constexpr const char* DOOR_LEFT = "DoorLeft";
constexpr const char* DOOR_RIGHT = "DoorRight";
constexpr float DOOR_OPEN_WIDTH = 0.12f; ///< a leaf's width share when the door is open

void SetInputLock(bool on) {
    if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        ui->SetBUILoadingLimitControl(on);
    }
}

} // namespace

// Update skips a disabled view, so its animation holds at the point it had reached.
void UIMainMenuSkeleton::SetSkeletonEnable(bool enable) {
    for (BrineFramework::UISkeletonView* view : {bgSkeleton.Get(), titleSkeleton.Get()}) {
        if (view != nullptr) {
            view->SetEnabled(enable);
        }
    }
}

void UIMainMenuSkeleton::PlayTitleShowAnim() {
    BrineFramework::UISkeletonView* title = titleSkeleton.Get();
    if (title == nullptr) {
        return;
    }
    title->SetAnimation(0, LOGO_IN, false);
    eng::Ref<BrineFramework::UISkeletonView> ref(title);
    // The loop takes over when the entry ends; the name test ignores completions of other
    // animations, such as the loop's own.
    m_titleComplete = title->Complete.Connect([ref](int /*track*/, const std::string& name) {
        if (BrineFramework::UISkeletonView* view = ref.Get(); view != nullptr && name == LOGO_IN) {
            view->SetAnimation(0, LOGO_LOOP, true);
        }
    });
}

void UIMainMenuSkeleton::PlayTileInGame() {
    if (BrineFramework::UISkeletonView* title = titleSkeleton.Get()) {
        // Dropped first, so that a completion of the entry can't put the loop over the exit.
        m_titleComplete.Disconnect();
        title->SetAnimation(0, LOGO_OUT, false);
    }
}

void UIMainMenuSkeleton::PlayBgAnim() {
    if (BrineFramework::UISkeletonView* bg = bgSkeleton.Get()) {
        bg->SetAnimation(0, MAIN_IDLE, true);
    }
}

// Starting a door while another is pending replaces the earlier continuation, which then never
// runs. With no background view the continuation runs before this call returns.
void UIMainMenuSkeleton::PlayBgInGame(std::function<void()> afterFunc, bool bReverse) {
    const bool fullGame = GameData::BFromStartScene();
    // Remembered so that FinishDoor releases the lock even if the start-scene flag has changed by
    // then.
    m_lockedInput = fullGame;
    if (fullGame) {
        SetInputLock(true);
    }
    SetSkeletonEnable(true);
    BrineFramework::UISkeletonView* bg = bgSkeleton.Get();
    const int generation = ++m_doorGeneration;
    m_doorAfter = std::move(afterFunc);
    m_doorPending = true;
    m_doorReversed = bReverse;
    if (bg == nullptr) {
        FinishDoor(generation);
        return;
    }
    bg->SetAnimation(0, PLAY_IN, false);
    bg->SetReverse(0, bReverse);
    m_bgComplete = bg->Complete.Connect([this, generation](int /*track*/, const std::string& name) {
        if (name == PLAY_IN) {
            FinishDoor(generation);
        }
    });
    // The views advance on scaled time, so a time scale of zero would hold the door halfway; the
    // guard counts unscaled time and still finishes it.
    m_doorGuard.Kill();
    m_doorGuard = eng::Tweens::Main()
                      .DelayedCall(
                          DOOR_GUARD, [this, generation] { FinishDoor(generation); }, true)
                      .SetTarget(this)
                      .SetLink(LivenessGuard());
}

void UIMainMenuSkeleton::FinishDoor(int generation) {
    if (!m_doorPending || generation != m_doorGeneration) {
        return; // a newer door took over, or this one already finished
    }
    m_doorPending = false;
    m_bgComplete.Disconnect();
    m_doorGuard.Kill();
    // Moved out and cleared before the call, because the continuation may start another door that
    // stores its own.
    std::function<void()> after = std::move(m_doorAfter);
    m_doorAfter = nullptr;
    if (after) {
        after();
    }
    // After an opening door in the full game the views stop where they are; a closing door leads
    // on to the idle loop, so its views stay enabled.
    if (GameData::BFromStartScene() && !m_doorReversed && bgSkeleton.Get() != nullptr) {
        SetSkeletonEnable(false);
    }
    if (m_lockedInput || GameData::BFromStartScene()) {
        SetInputLock(false);
        m_lockedInput = false;
    }
}

void UIMainMenuSkeleton::FadeButtonGroup(float to) {
    eng::CanvasGroup* group = buttonGroup.Get();
    if (group == nullptr) {
        return;
    }
    eng::Ref<eng::CanvasGroup> ref(group);
    auto get = [ref] { return ref.Get() != nullptr ? ref->alpha() : 0.0f; };
    auto set = [ref](float a) {
        if (eng::CanvasGroup* g = ref.Get()) {
            g->SetAlpha(a);
        }
    };
    // An unfinished fade would go on writing alpha against the new one. The new fade starts from
    // the current alpha: a fade-in cut off at 0.4 turns into a fade from 0.4 to 0.
    m_fade.Kill();
    m_fade = eng::Tweens::Main()
                 .To(get, set, to, FADE_SECONDS)
                 .SetEase(eng::Ease::OutQuad)
                 .SetTarget(this)
                 .SetLink(LivenessGuard());
}

void UIMainMenuSkeleton::ButtonGroupFadeIn() {
    if (eng::CanvasGroup* group = buttonGroup.Get()) {
        group->SetInteractable(true);
        group->SetAlpha(0.0f);
        FadeButtonGroup(1.0f);
    }
}

void UIMainMenuSkeleton::ButtonGroupFadeOut() {
    // The page's canvas is drawn over the input lock's layer, so its buttons stop taking taps themselves.
    if (eng::CanvasGroup* group = buttonGroup.Get()) {
        group->SetInteractable(false);
    }
    FadeButtonGroup(0.0f);
}

void UIMainMenuSkeleton::PlayGoGame(std::function<void()> afterFunc) {
    // The door comes first because PlayBgInGame enables the views, and the title's exit would not
    // advance on a disabled one.
    PlayBgInGame(std::move(afterFunc), false);
    PlayTileInGame();
    ButtonGroupFadeOut();
    kit::AudioController::PlaySound("mj_doorOpen");
}

void UIMainMenuSkeleton::PlayEnterMenu() {
    SetSkeletonEnable(true);
    if (firstEntered) {
        PlayTitleShowAnim();
        ButtonGroupFadeIn();
        PlayBgAnim();
    } else {
        kit::AudioController::PlaySound("mj_doorClose");
        // The idle loop waits for the closing door, since both play on track 0 of the background.
        PlayBgInGame([this] { PlayBgAnim(); }, true);
        m_titleDelay.Kill();
        m_titleDelay = eng::Tweens::Main()
                           .DelayedCall(TITLE_DELAY,
                                        [this] {
                                            PlayTitleShowAnim();
                                            ButtonGroupFadeIn();
                                        })
                           .SetTarget(this)
                           .SetLink(LivenessGuard());
    }
    firstEntered = false;
}

void UIMainMenuSkeleton::PlaceDoorLeaves() {
    const BrineFramework::UISkeletonView* bg = bgSkeleton.Get();
    if (bg == nullptr) {
        return;
    }
    // The door stays shut but while "Play_In" plays or has left it open.
    const float open = bg->AnimationName(0) == PLAY_IN ? bg->Progress(0) : 0.0f;
    // The width falls from 1 at progress 0 to DOOR_OPEN_WIDTH at progress 1; halfway it is 1 -
    // 0.88 * 0.5 = 0.56.
    const float width = 1.0f - (1.0f - DOOR_OPEN_WIDTH) * std::clamp(open, 0.0f, 1.0f);
    for (const char* leaf : {DOOR_LEFT, DOOR_RIGHT}) {
        if (eng::Node* node = bg->node()->Find(leaf)) {
            node->transform().SetLocalScale({width, 1.0f, 1.0f});
        }
    }
}

void UIMainMenuSkeleton::Update() {
    // The stand-in views keep their clocks; an enabled one plays on scaled time.
    for (BrineFramework::UISkeletonView* view : {bgSkeleton.Get(), titleSkeleton.Get()}) {
        if (view != nullptr && view->enabled()) {
            view->UpdateSkeleton(eng::Time::deltaTime());
        }
    }
}

void UIMainMenuSkeleton::LateUpdate() {
    PlaceDoorLeaves();
}

void UIMainMenuSkeleton::OnDestroy() {
    // The guard, the fade and the title delay all carry this component as their target, so one
    // call stops them.
    eng::Tweens::Main().KillTarget(this);
    if (m_doorPending && m_lockedInput) {
        SetInputLock(false); // a page torn down mid-door must not leave the lock on
    }
}

void UIMainMenuSkeleton::Register() {
    eng::RegisterComponent<UIMainMenuSkeleton>("UIMainMenuSkeleton");
}

} // namespace flow

// The main menu's skeletal animations: the title's entry and exit, the background's idle loop and its door.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace BrineFramework {
class UISkeletonView;
} // namespace BrineFramework

namespace eng {
class CanvasGroup;
} // namespace eng

namespace flow {

/// Every step that needs a view or the fade group does nothing while it is absent. The door's continuation
/// runs once, when the door animation reports its end or, should it never do so, after DOOR_GUARD seconds of
/// unscaled time, so the input lock never stays on.
class UIMainMenuSkeleton final : public eng::Component {
public:
    static constexpr const char* LOGO_IN = "Logo_In";
    static constexpr const char* LOGO_LOOP = "Logo_Loop";
    static constexpr const char* LOGO_OUT = "Logo_Out";
    static constexpr const char* MAIN_IDLE = "Main_Idle";
    static constexpr const char* PLAY_IN = "Play_In";
    static constexpr float FADE_SECONDS = 0.3f;
    static constexpr float TITLE_DELAY = 0.6f; ///< seconds, scaled, before a later entry's title
    static constexpr float DOOR_GUARD = 2.0f;  ///< seconds, unscaled

    UIMainMenuSkeleton() = default;
    UIMainMenuSkeleton(const UIMainMenuSkeleton& other)
        : eng::Component(other), bgSkeleton(other.bgSkeleton), titleSkeleton(other.titleSkeleton),
          buttonGroup(other.buttonGroup) {}
    UIMainMenuSkeleton& operator=(const UIMainMenuSkeleton&) = delete;

    eng::Ref<BrineFramework::UISkeletonView> bgSkeleton;    ///< background and door, may be absent
    eng::Ref<BrineFramework::UISkeletonView> titleSkeleton; ///< may be absent
    eng::Ref<eng::CanvasGroup> buttonGroup;                 ///< fade group over the page's buttons, may be absent
    bool firstEntered = true;

    /// The page was shown: the first entry at once, later ones through the closing door.
    void PlayEnterMenu();
    /// The play button: the door opens, the title leaves, the buttons fade; afterFunc when the door is open.
    void PlayGoGame(std::function<void()> afterFunc);

    void PlayTitleShowAnim();
    void PlayTileInGame();
    void PlayBgAnim();
    /// The door ("Play_In"), backwards when bReverse; in the full game the input lock is on meanwhile.
    void PlayBgInGame(std::function<void()> afterFunc, bool bReverse);
    void SetSkeletonEnable(bool enable);
    void ButtonGroupFadeIn();
    void ButtonGroupFadeOut();

    /// The door is playing and its continuation has not run yet.
    [[nodiscard]] bool IsDoorPending() const { return m_doorPending; }

    static void Register();

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FinishDoor(int generation);
    void FadeButtonGroup(float to);
    void PlaceDoorLeaves();

    std::function<void()> m_doorAfter;
    eng::Connection m_bgComplete;
    eng::Connection m_titleComplete;
    eng::Tween m_doorGuard;
    eng::Tween m_fade;
    eng::Tween m_titleDelay;
    int m_doorGeneration = 0;
    bool m_doorPending = false;
    bool m_doorReversed = false;
    bool m_lockedInput = false;
};

} // namespace flow

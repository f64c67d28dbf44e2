// Small helpers shared by the level-complete page, its level-pass node and its award reel.
#include "game/flow/UICompleteHelpers.h"

#include <vector>

#include "engine/tween/Tweens.h"
#include "framework/core/MethodExtensions.h"
#include "framework/ui/standins/UISkeletonView.h"
#include "kit/audio/AudioController.h"

namespace flow {

namespace complete {

// Shows and hides nodes, delays calls, keeps tween handles and plays skeletons and sounds for the
// level-complete views, and parses their award texts. The show calls on a component go through its
// node and accept null, and the tween from DelayedCall can be passed to Keep so that its owner can
// kill it later. ParseAward splits at every comma and keeps empty pieces: "4,50" gives id 4,
// amount 50 and wellFormed, while "4,50,1" gives the same numbers without wellFormed.
Award ParseAward(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    Award award;
    award.wellFormed = parts.size() == 2;
    // Even an empty text yields one piece, so parts[0] exists here.
    award.id = !parts[0].empty() ? Core::Tools::MethodExtension::MethodExtensions::ToInt(parts[0]) : 0;
    award.amount = parts.size() > 1 ? Core::Tools::MethodExtension::MethodExtensions::ToInt(parts[1]) : 0;
    return award;
}

void SetShown(const eng::Component* component, bool shown) {
    if (component != nullptr) {
        SetShown(component->node(), shown);
    }
}

void SetShown(eng::Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

bool IsShown(const eng::Component* component) {
    return component != nullptr && component->node() != nullptr && component->node()->activeSelf();
}

eng::Tween DelayedCall(float seconds, std::function<void()> action, std::function<bool()> alive) {
    return eng::Tweens::Main().DelayedCall(seconds, [action = std::move(action), alive = std::move(alive)] {
        // An empty alive means there is no owner to check. Otherwise it is asked when the delay
        // ends, not when it starts, and action itself must not be empty.
        if (!alive || alive()) {
            action();
        }
    });
}

void Keep(std::vector<eng::Tween>& tweens, eng::Tween tween) {
    // Sweeping on each add keeps a long-lived list from filling up with ended tweens.
    std::erase_if(tweens, [](const eng::Tween& t) { return !t.IsActive(); });
    tweens.push_back(std::move(tween));
}

void PlaySkeleton(BrineFramework::UISkeletonView* skeleton, std::string_view animation, bool loop) {
    if (skeleton == nullptr) {
        return;
    }
    skeleton->ClearTrack(0);
    skeleton->SetToSetupPose();
    skeleton->UpdateSkeleton(0.0f);
    skeleton->SetAnimation(0, animation, loop);
}

void ClearSkeleton(BrineFramework::UISkeletonView* skeleton) {
    if (skeleton != nullptr) {
        skeleton->ClearTrack(0);
        skeleton->SetToSetupPose();
        skeleton->UpdateSkeleton(0.0f);
    }
}

void PlaySound(std::string_view name) {
    kit::AudioController::PlaySound(name, 1.0f, 1.0f);
}

} // namespace complete

} // namespace flow

// Small helpers shared by the level-complete page, its level-pass node and its award reel.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace BrineFramework {
class UISkeletonView;
}

namespace flow {

namespace complete {

/// An award text "<item id>,<amount>" as two integers; a missing or unreadable part reads as 0.
struct Award {
    int id = 0;
    int amount = 0;
    bool wellFormed = false; ///< exactly two parts
};
[[nodiscard]] Award ParseAward(std::string_view text);

/// Shows or hides the node of a component; nothing for none.
void SetShown(const eng::Component* component, bool shown);
void SetShown(eng::Node* node, bool shown);
[[nodiscard]] bool IsShown(const eng::Component* component);

/// Runs action after seconds of scaled time, on the tween clock, unless owner is gone by then.
eng::Tween DelayedCall(float seconds, std::function<void()> action, std::function<bool()> alive);

/// Keeps a tween handle for killing later, dropping the handles of tweens that have ended.
void Keep(std::vector<eng::Tween>& tweens, eng::Tween tween);

/// Plays an animation of a skeleton view on track 0 from its setup pose.
void PlaySkeleton(BrineFramework::UISkeletonView* skeleton, std::string_view animation, bool loop);
/// Clears track 0 and goes back to the setup pose.
void ClearSkeleton(BrineFramework::UISkeletonView* skeleton);

/// A sound of the game's sound set at volume 1, pitch 1.
void PlaySound(std::string_view name);

} // namespace complete

} // namespace flow

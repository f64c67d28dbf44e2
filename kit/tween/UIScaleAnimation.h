// The kit's scale animation of a UI node: pop in past full size and settle, or the reverse out to 0.
#pragma once

#include <functional>

#include "engine/core/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

namespace kit {

/// Full size is the node's local scale when Init ran. Each call stops the one running.
class UIScaleAnimation {
public:
    /// Share of the duration spent on the far side of full size when showing.
    static constexpr float OVERSHOOT_SHARE = 0.64f;

    UIScaleAnimation() = default;
    explicit UIScaleAnimation(eng::Node* node) { Init(node); }

    void Init(eng::Node* node);
    /// Runs on unscaled time (pages that count while the game is paused).
    void SetUnscaled(bool unscaled) { m_unscaled = unscaled; }

    /// From 0 to multiplier × full size in 64 % of the duration (cubic out), then to full size
    /// (cubic in). The callback runs at the end, or on the next update when there is no node.
    void Show(float multiplier = 1.1f, float duration = 0.2f, std::function<void()> onCompleted = {});
    /// From full size to multiplier × full size in 36 % of the duration (cubic out), then to 0
    /// (cubic in).
    void Hide(float multiplier = 1.1f, float duration = 0.2f, std::function<void()> onCompleted = {});
    void ShowImmediately();
    void HideImmediately();
    void Kill();

    [[nodiscard]] bool IsPlaying() const { return m_sequence.IsActive(); }
    [[nodiscard]] eng::Vec3 fullScale() const { return m_fullScale; }
    [[nodiscard]] eng::Node* node() const { return m_node.Get(); }

private:
    void Play(eng::Vec3 from, eng::Vec3 peak, float peakShare, eng::Vec3 to, float duration,
              std::function<void()> onCompleted);

    eng::Ref<eng::Node> m_node;
    eng::Vec3 m_fullScale = eng::Vec3::One();
    bool m_unscaled = false;
    eng::Sequence m_sequence;
};

} // namespace kit

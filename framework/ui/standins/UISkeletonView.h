// UISkeletonView: a stand-in for a skeletal animation drawn inside the UI, which this engine does not have yet.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace BrineFramework {

/// Draws nothing; it keeps the animation set on track 0 and its clock, so callers that wait for an animation's
/// end hear of it. Every animation lasts `duration` seconds of scaled time; a looping one never completes.
class UISkeletonView : public eng::Component {
public:
    /// Starts the named animation on track 0 (the only track kept), replacing the one before without its end.
    void SetAnimation(int track, const std::string& name, bool loop);
    /// Plays the current animation backwards (from its end to its start) when true.
    void SetReverse(bool reverse) { m_reverse = reverse; }
    [[nodiscard]] const std::string& AnimationName() const { return m_name; }
    [[nodiscard]] bool IsLooping() const { return m_loop; }
    [[nodiscard]] bool IsReverse() const { return m_reverse; }
    /// How far the current animation has played, 0 to 1 (1 - that when reversed).
    [[nodiscard]] float Progress() const;
    [[nodiscard]] bool IsComplete() const { return m_complete; }

    /// Raised once when a non-looping animation reaches its end, with the animation's name.
    eng::Event<const std::string&> Complete;

    template <class V> void VisitFields(V& v) { v("duration", m_duration); }

protected:
    void Update() override;

private:
    std::string m_name;
    float m_duration = 0.6f; ///< seconds, scaled, of every animation
    float m_elapsed = 0.0f;
    bool m_loop = false;
    bool m_reverse = false;
    bool m_complete = true;
};

} // namespace BrineFramework

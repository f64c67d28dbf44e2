// UISkeletonView: a stand-in for a skeletal animation drawn inside the UI, which this engine does not have yet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace BrineFramework {

/// Holds a place in view assets and view bindings and keeps the state of its animation tracks (the
/// animation set on each track, whether it loops, its time), so callers and tests can see what plays.
/// It draws nothing of its own: the node's image stands for the animation. Every animation lasts
/// `duration` seconds; a track that does not loop raises Complete once when its time reaches it.
class UISkeletonView : public eng::Component {
public:
    struct Track {
        std::string animation; ///< "" when the track is empty
        bool loop = false;
        float time = 0.0f;     ///< seconds since the animation was set
        bool reverse = false;  ///< played from its end to its start
        bool complete = false; ///< a non-looping animation reached its end
    };

    template <class V> void VisitFields(V& v) { v("duration", m_duration); }

    /// Plays the named animation on a track from its start; a negative track is refused.
    void SetAnimation(int track, std::string_view animation, bool loop);
    /// Plays the track's current animation backwards when true.
    void SetReverse(int track, bool reverse);
    void ClearTrack(int track);
    void ClearTracks() { m_tracks.clear(); }
    /// Back to the setup pose; the tracks keep their animations.
    void SetToSetupPose() { ++m_setupPoses; }
    /// Advances every track by seconds (0 applies the current pose).
    void UpdateSkeleton(float seconds);

    /// The animation on a track, "" when none.
    [[nodiscard]] std::string_view AnimationName(int track) const;
    [[nodiscard]] bool Loops(int track) const;
    [[nodiscard]] bool IsReverse(int track) const;
    [[nodiscard]] float TrackTime(int track) const;
    /// How far the track's animation has played, 0 to 1 (from 1 down to 0 when reversed).
    [[nodiscard]] float Progress(int track) const;
    [[nodiscard]] float Duration() const { return m_duration; }
    /// How many times an animation was set on any track (a restart counts).
    [[nodiscard]] int StartCount() const { return m_starts; }
    [[nodiscard]] int SetupPoseCount() const { return m_setupPoses; }

    /// Raised with the track and the animation's name when a non-looping animation ends.
    eng::Event<int, const std::string&> Complete;

private:
    [[nodiscard]] const Track* Find(int track) const;

    std::vector<Track> m_tracks;
    float m_duration = 0.6f; ///< seconds of every animation
    int m_starts = 0;
    int m_setupPoses = 0;
};

} // namespace BrineFramework

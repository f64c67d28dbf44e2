// UISkeletonView: a stand-in for a skeletal animation drawn inside the UI, which this engine does not have yet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace BrineFramework {

/// Holds a place in view assets and view bindings and keeps the state of its animation tracks (the
/// animation set on each track, whether it loops, its time), so callers and tests can see what plays.
/// It draws nothing of its own: the node's image stands for the animation.
class UISkeletonView : public eng::Component {
public:
    struct Track {
        std::string animation; ///< "" when the track is empty
        bool loop = false;
        float time = 0.0f; ///< seconds since the animation was set
    };

    template <class V>
    void VisitFields(V&) {}

    /// Plays the named animation on a track from its start; a negative track is refused.
    void SetAnimation(int track, std::string_view animation, bool loop);
    void ClearTrack(int track);
    void ClearTracks() { m_tracks.clear(); }
    /// Back to the setup pose; the tracks keep their animations.
    void SetToSetupPose() { ++m_setupPoses; }
    /// Advances every track by seconds (0 applies the current pose).
    void UpdateSkeleton(float seconds);

    /// The animation on a track, "" when none.
    [[nodiscard]] std::string_view AnimationName(int track) const;
    [[nodiscard]] bool Loops(int track) const;
    [[nodiscard]] float TrackTime(int track) const;
    /// How many times an animation was set on any track (a restart counts).
    [[nodiscard]] int StartCount() const { return m_starts; }
    [[nodiscard]] int SetupPoseCount() const { return m_setupPoses; }

private:
    [[nodiscard]] const Track* Find(int track) const;

    std::vector<Track> m_tracks;
    int m_starts = 0;
    int m_setupPoses = 0;
};

} // namespace BrineFramework

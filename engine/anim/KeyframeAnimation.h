// The keyframe animation player stand-in: named clips on one node, a default clip played when the
// node is enabled, drawn as the playing clip's sprite or a still frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/TrackEntry.h"
#include "engine/scene/Component.h"

namespace eng {

/// Advances with scaled time while enabled on an active node. Scene JSON (type "KeyframeAnimation"):
/// {"clips": [{"name": "In", "duration": 0.5, "loop": false, "frames": ["in_0"]}], "defaultClip": "In",
///  "playAutomatically": true, "still": "closed"}.
class KeyframeAnimation : public Component {
public:
    static constexpr const char* TYPE_NAME = "KeyframeAnimation";
    static bool Register();

    KeyframeAnimation() = default;
    /// A copy has the clips and settings and plays nothing yet.
    KeyframeAnimation(const KeyframeAnimation& other);

    void AddClip(AnimationClip clip);
    [[nodiscard]] bool HasClip(std::string_view name) const { return Find(name) != nullptr; }
    [[nodiscard]] int clipCount() const { return static_cast<int>(m_clips.size()); }
    /// The clip Play() starts; the first clip added unless set.
    void SetDefaultClip(std::string name) { m_defaultClip = std::move(name); }
    [[nodiscard]] const std::string& defaultClip() const;
    /// Plays the default clip whenever the component is enabled (true unless set).
    void SetPlayAutomatically(bool on) { m_playAutomatically = on; }
    void SetStill(std::string sprite) { m_still = std::move(sprite); }

    /// Starts the clip (the default one) from its start, looping as the clip says; an unknown clip
    /// gives an entry that completes on the next update (logged).
    std::shared_ptr<TrackEntry> Play();
    std::shared_ptr<TrackEntry> Play(std::string_view name);
    /// Ends the play where it is (End, no Complete).
    void Stop();
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool IsPlaying(std::string_view name) const;
    [[nodiscard]] const std::shared_ptr<TrackEntry>& current() const { return m_current; }
    /// Advances the play by dt seconds.
    void Sample(float dt);

    [[nodiscard]] std::string CurrentSprite() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    [[nodiscard]] std::shared_ptr<const AnimationClip> Find(std::string_view name) const;

    std::vector<std::shared_ptr<const AnimationClip>> m_clips;
    std::string m_defaultClip;
    std::string m_still;
    bool m_playAutomatically = true;
    std::shared_ptr<TrackEntry> m_current;
};

} // namespace eng

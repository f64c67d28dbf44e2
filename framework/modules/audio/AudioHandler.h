// An effect player on a node of its own: plays one clip, may follow a node, and goes back to a
// shared pool when it stops.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace BrineFramework {

/// Main thread only. A handler is playing (its controller lists it) or free (in the pool, node
/// inactive, IsRecycled set). A paused handler is not finished: it waits until resumed.
class AudioHandler : public eng::Component {
public:
    static constexpr const char* NODE_NAME = "[AudioHandler]";
    static constexpr const char* CACHED_NODE_NAME = "AudioHandler(Cache)";

    /// The most recently recycled handler, its node active again; else a new node with a handler
    /// and a player, as a root of the active scene.
    [[nodiscard]] static AudioHandler* Allocate();
    /// Resets the handler and puts it in the pool; a handler already there is not added twice.
    static void Recycle(AudioHandler* handler);
    /// Destroys the nodes of the pooled handlers and empties the pool.
    static void Release();
    /// Free handlers in the pool.
    [[nodiscard]] static int CacheCount();

    /// Names the node after the clip ("Null" without one) and starts the player (held at once when
    /// the handler is paused).
    AudioHandler* Play();
    /// Stops the player; recycles the handler when autoRecycle is set.
    void Stop();

    [[nodiscard]] bool IsPaused() const { return m_isPaused; }
    void SetIsPaused(bool paused);
    [[nodiscard]] float Volume() const;
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsRecycled() const { return m_isRecycled; }
    /// Play position over the clip's length, 0..1, as of the last frame.
    [[nodiscard]] float Progress() const { return m_progress; }
    [[nodiscard]] bool autoRecycle() const { return m_autoRecycle; }
    [[nodiscard]] const std::string& output() const { return m_output; }
    [[nodiscard]] eng::Node* followTarget() const { return m_followTarget.Get(); }
    [[nodiscard]] eng::AudioSource* source() const;

    AudioHandler* SetSource(eng::AudioSourceComponent* source);
    AudioHandler* SetClip(std::shared_ptr<eng::AudioClip> clip);
    AudioHandler* SetOutput(std::string mixerGroup);
    AudioHandler* SetLoop(bool loop);
    AudioHandler* SetVolume(float volume);
    AudioHandler* SetPitch(float pitch);
    AudioHandler* SetSpatialBlend(float blend);
    AudioHandler* SetFollowTarget(eng::Node* target);
    AudioHandler* SetPriority(int priority);
    AudioHandler* SetStereoPan(float pan);
    AudioHandler* SetMute(bool mute);
    AudioHandler* SetPause(bool paused);
    AudioHandler* SetPoint(eng::Vec3 position);
    AudioHandler* SetMinDistance(float distance);
    AudioHandler* SetMaxDistance(float distance);
    AudioHandler* SetAutoRecycle(bool autoRecycle);

protected:
    void Update() override;

private:
    void ResetForPool();
    static std::vector<eng::Ref<AudioHandler>>& Pool();

    eng::Ref<eng::AudioSourceComponent> m_source;
    eng::Ref<eng::Node> m_followTarget;
    std::string m_output;
    float m_progress = 0.0f;
    bool m_isPaused = false;
    bool m_autoRecycle = true;
    bool m_isRecycled = false;
};

} // namespace BrineFramework

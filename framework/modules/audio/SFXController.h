// The effects controller: plays effects on pooled handlers and keeps the ones it started.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/modules/audio/AudioHandler.h"
#include "framework/modules/audio/ISFXController.h"

namespace BrineFramework {

/// Main thread only. A handler leaves handlers() in the frame after it was recycled.
class SFXController : public eng::Component, public ISFXController {
public:
    [[nodiscard]] bool IsMuted() const override { return m_isMuted; }
    void SetIsMuted(bool muted) override;
    [[nodiscard]] bool IsPaused() const override { return m_isPaused; }
    void SetIsPaused(bool paused) override;
    /// The sound volume of the engine's mixer, shared with the kit's sound effects.
    [[nodiscard]] float Volume() const override;
    /// An approximately equal value changes nothing.
    void SetVolume(float volume) override;
    /// Stops every handler it started.
    void Stop() override;

    AudioHandler* Play(std::shared_ptr<eng::AudioClip> clip, std::string output = {}, float pitch = 1.0f,
                       bool autoRecycle = true) override;
    /// At a position, fully spatial.
    AudioHandler* Play(std::shared_ptr<eng::AudioClip> clip, eng::Vec3 position, std::string output = {},
                       float pitch = 1.0f, bool autoRecycle = true) override;
    /// Following a node, fully spatial.
    AudioHandler* Play(std::shared_ptr<eng::AudioClip> clip, eng::Node* followTarget, std::string output = {},
                       float pitch = 1.0f, bool autoRecycle = true) override;
    /// At a position with distances; the spatial blend is left as it is.
    AudioHandler* Play(std::shared_ptr<eng::AudioClip> clip, eng::Vec3 position, float minDistance, float maxDistance,
                       std::string output = {}, float pitch = 1.0f, bool autoRecycle = true) override;
    /// Following a node with distances; the spatial blend is left as it is.
    AudioHandler* Play(std::shared_ptr<eng::AudioClip> clip, eng::Node* followTarget, float minDistance,
                       float maxDistance, std::string output = {}, float pitch = 1.0f,
                       bool autoRecycle = true) override;

    /// A pooled handler under this controller's node, added to handlers().
    AudioHandler* GetHandler();
    [[nodiscard]] const std::vector<eng::Ref<AudioHandler>>& handlers() const { return m_handlers; }

    static void Register();

protected:
    void Update() override;

private:
    /// Every form up to its placement: a handler with mute, pause, clip, volume and pitch set.
    AudioHandler* Prepare(std::shared_ptr<eng::AudioClip> clip, float pitch);
    static AudioHandler* Finish(AudioHandler* handler, std::string output, bool autoRecycle);

    std::vector<eng::Ref<AudioHandler>> m_handlers;
    float m_volume = 1.0f;
    bool m_isMuted = false;
    bool m_isPaused = false;
};

} // namespace BrineFramework

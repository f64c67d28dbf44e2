// The music controller: one looping track with half-second fades for pausing and resuming.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSourceComponent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/modules/audio/IBGMController.h"

namespace BrineFramework {

/// Main thread only. The player is added to the node when the component starts; until then the
/// settings are kept and its getters answer the player's defaults. Fades run on scaled time.
class BGMController : public eng::Component, public IBGMController {
public:
    static constexpr float FADE_SECONDS = 0.5f;

    /// A changed volume applies to the player unless a fade runs (the fade reads it every frame).
    /// The music volume of the engine's mixer, shared with the kit's music.
    [[nodiscard]] float Volume() const override;
    void SetVolume(float volume) override;
    [[nodiscard]] int Priority() const override;
    void SetPriority(int priority) override;
    [[nodiscard]] float Pitch() const override;
    void SetPitch(float pitch) override;
    [[nodiscard]] bool IsMuted() const override;
    void SetIsMuted(bool muted) override;
    [[nodiscard]] bool IsPaused() const override { return m_isPaused; }
    /// Pauses or resumes the player at once, without a fade.
    void SetIsPaused(bool paused) override;
    [[nodiscard]] bool IsPlaying() const override;
    [[nodiscard]] bool IsLoop() const override;
    void SetIsLoop(bool loop) override;
    /// Play time over the clip's length; 0 when nothing plays.
    [[nodiscard]] float Progress() const override;
    [[nodiscard]] float Time() const override;
    [[nodiscard]] const std::string& Output() const override { return m_output; }
    void SetOutput(std::string mixerGroup) override { m_output = std::move(mixerGroup); }
    /// Starts the clip from its beginning at the controller's volume; a running fade stops.
    void Play(std::shared_ptr<eng::AudioClip> clip) override;
    /// Fades out over FADE_SECONDS, then holds the track where it is; nothing when already paused.
    void Pause() override;
    /// Resumes the track and fades in over FADE_SECONDS; nothing unless paused.
    void Unpause() override;
    void Stop() override;

    /// A fade runs.
    [[nodiscard]] bool IsPausing() const { return m_fade.active; }
    /// The player, or nullptr before the component started.
    [[nodiscard]] eng::AudioSource* source() const;

    static void Register();

protected:
    void Start() override;
    void Update() override;

private:
    struct Fade {
        bool active = false;
        bool out = false;
        double start = 0.0; ///< scaled seconds
    };
    void StartFade(bool out);
    void StepFade();

    eng::Ref<eng::AudioSourceComponent> m_source;
    std::string m_output;
    float m_volume = 1.0f;
    bool m_isPaused = false;
    Fade m_fade;
};

} // namespace BrineFramework

/*
 * Starts sound effects on handlers taken from AudioHandler and steers the running ones together.
 * Each Play form runs Prepare, then any placement and distance calls of its own, then Finish,
 * which starts the sound. The parts share m_handlers: GetHandler adds to it, the mute and pause
 * setters and Stop go through its handlers, and Update prunes it. Its refs can turn null, so they
 * are checked before use. Volume takes another way, through the Sound group of the engine's mixer.
 */
#include "framework/modules/audio/SFXController.h"

#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace BrineFramework {

void SFXController::SetIsMuted(bool muted) {
    // A repeated value returns early, so a handler whose own mute was changed since the last
    // switch is left as it is.
    if (muted == m_isMuted) {
        return;
    }
    m_isMuted = muted;
    for (const auto& ref : m_handlers) {
        if (AudioHandler* handler = ref.Get()) {
            handler->SetMute(muted);
        }
    }
}

void SFXController::SetIsPaused(bool paused) {
    if (paused == m_isPaused) {
        return;
    }
    m_isPaused = paused;
    for (const auto& ref : m_handlers) {
        if (AudioHandler* handler = ref.Get()) {
            handler->SetIsPaused(paused);
        }
    }
}

// Reads the mixer and not m_volume, which is the volume Prepare gives to each single handler.
float SFXController::Volume() const {
    return eng::AudioMixer::Volume(eng::AudioGroup::Sound);
}

void SFXController::SetVolume(float volume) {
    // The mixer scales every handler's source; their own volume stays 1.
    eng::AudioMixer::SetVolume(eng::AudioGroup::Sound, volume);
}

void SFXController::Stop() {
    // Stopping recycles; a handler recycled earlier this frame is not pooled twice.
    const std::vector<eng::Ref<AudioHandler>> handlers = m_handlers;
    // Walking the copy keeps the loop valid should a Stop lead to a new Play, which would grow
    // m_handlers.
    for (const auto& ref : handlers) {
        if (AudioHandler* handler = ref.Get(); handler != nullptr && !handler->IsRecycled()) {
            handler->Stop();
        }
    }
}

AudioHandler* SFXController::GetHandler() {
    AudioHandler* handler = AudioHandler::Allocate();
    handler->node()->SetParent(node());
    // From here on the setters and Stop can reach the handler.
    m_handlers.emplace_back(handler);
    return handler;
}

AudioHandler* SFXController::Prepare(std::shared_ptr<eng::AudioClip> clip, float pitch) {
    AudioHandler* handler = GetHandler();
    // The setters reach only handlers listed at the moment of a change, so one started later has
    // to take over the current mute and pause here.
    handler->SetMute(m_isMuted);
    handler->SetIsPaused(m_isPaused);
    handler->SetClip(std::move(clip))->SetVolume(m_volume)->SetPitch(pitch);
    return handler;
}

AudioHandler* SFXController::Finish(AudioHandler* handler, std::string output, bool autoRecycle) {
    handler->SetOutput(std::move(output))->SetAutoRecycle(autoRecycle);
    // Play comes last, so that output, recycling and placement are set before the sound starts.
    return handler->Play();
}

AudioHandler* SFXController::Play(std::shared_ptr<eng::AudioClip> clip, std::string output, float pitch,
                                  bool autoRecycle) {
    return Finish(Prepare(std::move(clip), pitch), std::move(output), autoRecycle);
}

AudioHandler* SFXController::Play(std::shared_ptr<eng::AudioClip> clip, eng::Vec3 position, std::string output,
                                  float pitch, bool autoRecycle) {
    AudioHandler* handler = Prepare(std::move(clip), pitch);
    handler->SetPoint(position)->SetSpatialBlend(1.0f);
    return Finish(handler, std::move(output), autoRecycle);
}

AudioHandler* SFXController::Play(std::shared_ptr<eng::AudioClip> clip, eng::Node* followTarget, std::string output,
                                  float pitch, bool autoRecycle) {
    AudioHandler* handler = Prepare(std::move(clip), pitch);
    handler->SetFollowTarget(followTarget)->SetSpatialBlend(1.0f);
    return Finish(handler, std::move(output), autoRecycle);
}

AudioHandler* SFXController::Play(std::shared_ptr<eng::AudioClip> clip, eng::Vec3 position, float minDistance,
                                  float maxDistance, std::string output, float pitch, bool autoRecycle) {
    AudioHandler* handler = Prepare(std::move(clip), pitch);
    handler->SetPoint(position)->SetMinDistance(minDistance)->SetMaxDistance(maxDistance);
    return Finish(handler, std::move(output), autoRecycle);
}

AudioHandler* SFXController::Play(std::shared_ptr<eng::AudioClip> clip, eng::Node* followTarget, float minDistance,
                                  float maxDistance, std::string output, float pitch, bool autoRecycle) {
    AudioHandler* handler = Prepare(std::move(clip), pitch);
    handler->SetFollowTarget(followTarget)->SetMinDistance(minDistance)->SetMaxDistance(maxDistance);
    return Finish(handler, std::move(output), autoRecycle);
}

void SFXController::Update() {
    // A recycled handler stays listed until this runs, which is why Stop tests IsRecycled itself.
    // Null refs, whose handler is gone, leave in the same pass.
    std::erase_if(m_handlers, [](const eng::Ref<AudioHandler>& ref) {
        const AudioHandler* handler = ref.Get();
        return handler == nullptr || handler->IsRecycled();
    });
}

void SFXController::Register() {
    eng::RegisterComponent<SFXController>("SFXController");
}

} // namespace BrineFramework

/*
 * Drives one music player with two separate volumes: the mixer's music volume, which SetVolume
 * changes, and the player's own, which fades move between 0 and m_volume. Start creates the
 * player, and the other methods reach it through source(), which is nullptr until then. Pause and
 * Unpause only begin a fade; Update advances it through StepFade, and the player is held when a
 * fade-out ends.
 */
#include "framework/modules/audio/BGMController.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace BrineFramework {

eng::AudioSource* BGMController::source() const {
    eng::AudioSourceComponent* component = m_source.Get();
    return component != nullptr ? &component->source() : nullptr;
}

void BGMController::Start() {
    eng::AudioSourceComponent* component = node()->AddComponent<eng::AudioSourceComponent>();
    component->SetPlayOnAwake(false);
    component->source().SetLoop(true);
    // The group is what makes the mixer's music volume apply to this player.
    component->source().SetGroup(eng::AudioGroup::Music);
    component->source().SetVolume(m_volume);
    m_source = component;
}

void BGMController::Update() {
    if (m_fade.active) {
        StepFade();
    }
}

float BGMController::Volume() const {
    return eng::AudioMixer::Volume(eng::AudioGroup::Music);
}

void BGMController::SetVolume(float volume) {
    // The mixer scales the source, whose own volume stays for fades.
    eng::AudioMixer::SetVolume(eng::AudioGroup::Music, volume);
}

// Without a player the getters answer fixed defaults, here 128, the same priority a pooled
// AudioHandler is reset to.
int BGMController::Priority() const {
    const eng::AudioSource* s = source();
    return s != nullptr ? s->priority() : 128;
}

void BGMController::SetPriority(int priority) {
    if (eng::AudioSource* s = source(); s != nullptr && s->priority() != priority) {
        s->SetPriority(priority);
    }
}

float BGMController::Pitch() const {
    const eng::AudioSource* s = source();
    return s != nullptr ? s->pitch() : 1.0f;
}

void BGMController::SetPitch(float pitch) {
    if (eng::AudioSource* s = source(); s != nullptr && s->pitch() != pitch) {
        s->SetPitch(pitch);
    }
}

bool BGMController::IsMuted() const {
    const eng::AudioSource* s = source();
    return s != nullptr && s->mute();
}

void BGMController::SetIsMuted(bool muted) {
    if (eng::AudioSource* s = source(); s != nullptr && s->mute() != muted) {
        s->SetMute(muted);
    }
}

bool BGMController::IsLoop() const {
    const eng::AudioSource* s = source();
    return s != nullptr && s->loop();
}

void BGMController::SetIsLoop(bool loop) {
    if (eng::AudioSource* s = source(); s != nullptr && s->loop() != loop) {
        s->SetLoop(loop);
    }
}

void BGMController::SetIsPaused(bool paused) {
    if (paused == m_isPaused) {
        return;
    }
    m_isPaused = paused;
    if (eng::AudioSource* s = source()) {
        paused ? s->Pause() : s->UnPause();
    }
}

bool BGMController::IsPlaying() const {
    const eng::AudioSource* s = source();
    return s != nullptr && s->isPlaying();
}

float BGMController::Progress() const {
    const eng::AudioSource* s = source();
    // A paused player does not count as playing, so progress reads 0 while the track is held,
    // though Time still asks the player for its position. At 30 s of a 120 s track the result is
    // 0.25.
    if (s == nullptr || !s->isPlaying() || !s->clip() || s->clip()->length() <= 0.0f) {
        return 0.0f;
    }
    return s->time() / s->clip()->length();
}

float BGMController::Time() const {
    const eng::AudioSource* s = source();
    return s != nullptr ? s->time() : 0.0f;
}

// A call before Start has run finds no player and is dropped.
void BGMController::Play(std::shared_ptr<eng::AudioClip> clip) {
    eng::AudioSource* s = source();
    if (s == nullptr) {
        return;
    }
    // A fade left running would keep the new track silent or ramp it for no reason.
    m_fade.active = false;
    if (s->isPlaying()) {
        s->Stop();
    }
    s->SetClip(std::move(clip));
    s->Play();
    // A finished fade-out leaves the player's own volume at 0, so it is raised again for the new
    // track.
    s->SetVolume(m_volume);
    // Without this, a later Pause would return early, taking the new track for a paused one.
    m_isPaused = false;
}

void BGMController::Stop() {
    if (eng::AudioSource* s = source(); s != nullptr && s->isPlaying()) {
        s->Stop();
    }
}

void BGMController::Pause() {
    if (m_isPaused) {
        return;
    }
    StartFade(true);
}

void BGMController::Unpause() {
    if (!m_isPaused) {
        return;
    }
    StartFade(false);
}

// The pause flag changes when the fade begins, not when it ends, so a second Pause during a
// fade-out does nothing while Unpause can turn it round.
void BGMController::StartFade(bool out) {
    m_fade = Fade{true, out, eng::Time::time()};
    m_isPaused = out;
    if (eng::AudioSource* s = source(); s != nullptr && !out) {
        s->UnPause();
    }
    // The first step runs at once and sets the starting volume. A track paused at full volume
    // through SetIsPaused therefore resumes from 0 rather than sounding loud until the next
    // Update.
    StepFade();
}

void BGMController::StepFade() {
    const double elapsed = eng::Time::time() - m_fade.start;
    const float from = m_fade.out ? m_volume : 0.0f;
    const float to = m_fade.out ? 0.0f : m_volume;
    eng::AudioSource* s = source();
    if (elapsed <= FADE_SECONDS) {
        const float t = std::clamp(static_cast<float>(elapsed / FADE_SECONDS), 0.0f, 1.0f);
        if (s != nullptr) {
            s->SetVolume(from + t * (to - from));
        }
        return;
    }
    // Reached on the first step past FADE_SECONDS. The flag is cleared even without a player, so
    // Update stops stepping.
    m_fade.active = false;
    if (s != nullptr) {
        s->SetVolume(to);
        if (m_fade.out) {
            // Held where it is, so the track resumes from there instead of running on silently.
            s->Pause();
        }
    }
}

void BGMController::Register() {
    eng::RegisterComponent<BGMController>("BGMController");
}

} // namespace BrineFramework

/*
 * Keeps the global volume and pause in static fields and forwards each accepted change to the
 * current backend. Reset goes through the two setters, so the fields and the backend return to
 * their defaults together.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include "engine/core/StaticResets.h"

namespace eng {

void AudioListener::SetVolume(float volume) {
    // Checked before the clamp, because std::clamp hands a NaN back unchanged.
    if (std::isnan(volume)) {
        Log::Warning("AudioListener: volume NaN refused");
        return;
    }
    s_volume = std::clamp(volume, 0.0f, 1.0f);
    Audio::Backend().SetMasterVolume(s_volume);
}

void AudioListener::SetPause(bool pause) {
    s_pause = pause;
    Audio::Backend().SetMasterPaused(pause);
}

void AudioListener::Reset() {
    SetVolume(1.0f);
    SetPause(false);
}

} // namespace eng

namespace {
const eng::StaticResetEntry s_staticReset("eng::AudioListener", &eng::AudioListener::Reset, eng::StaticResets::Layer::Engine);
} // namespace

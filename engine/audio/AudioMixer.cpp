/*
 * Holds one volume per group and a list of the existing sources, which attach in their constructor
 * and detach in their destructor. A changed volume is stored first, then each listed source pushes
 * its parameters to the backend again, and the event is raised last. The sources multiply the
 * group volume in themselves.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace eng {
namespace {

struct MixerState {
    std::array<float, AUDIO_GROUP_COUNT> volumes{1.0f, 1.0f};
    std::vector<AudioSource*> sources;
};

// A function-local static is built on first use, so a source created during static initialisation
// finds it ready.
MixerState& State() {
    static MixerState state;
    return state;
}

bool ValidGroup(AudioGroup group) {
    const int g = static_cast<int>(group);
    return g >= 0 && g < AUDIO_GROUP_COUNT;
}

} // namespace

float AudioMixer::Volume(AudioGroup group) {
    return ValidGroup(group) ? State().volumes[static_cast<std::size_t>(group)] : 1.0f;
}

void AudioMixer::SetVolume(AudioGroup group, float volume) {
    if (!ValidGroup(group) || std::isnan(volume)) {
        Log::Warning("AudioMixer: volume refused for group " + std::to_string(static_cast<int>(group)));
        return;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    float& stored = State().volumes[static_cast<std::size_t>(group)];
    // Compared after the clamp: setting 1.5 on a group already at 1 raises no event.
    if (stored == volume) {
        return;
    }
    stored = volume;
    ApplyAll();
    OnVolumeChanged.Invoke(group, volume);
}

void AudioMixer::Reset() {
    State().volumes = {1.0f, 1.0f};
    ApplyAll();
}

void AudioMixer::ApplyAll() {
    // Nothing called from here may create or destroy a source, as that would change the list being
    // walked.
    for (AudioSource* source : State().sources) {
        source->ApplyGroupVolume();
    }
}

void AudioMixer::Attach(AudioSource* source) {
    State().sources.push_back(source);
}

void AudioMixer::Detach(AudioSource* source) {
    std::vector<AudioSource*>& sources = State().sources;
    // The search runs from the back, so the newest sources are found first. A reverse iterator's
    // base() lies one element further on, hence the std::next before erasing.
    if (auto it = std::find(sources.rbegin(), sources.rend(), source); it != sources.rend()) {
        sources.erase(std::next(it).base());
    }
}

} // namespace eng

namespace {
const eng::StaticResetEntry s_staticReset("eng::AudioMixer", &eng::AudioMixer::Reset, eng::StaticResets::Layer::Engine);
} // namespace

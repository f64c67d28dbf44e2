// A named list of sound clips with the mixer group they play through.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace BrineFramework {

/// Mixer groups are names kept for the callers; the desktop mix has no groups.
struct AudioDatabase {
    std::string name;
    std::string outputAudioMixerGroup; ///< empty for none
    std::vector<std::shared_ptr<eng::AudioClip>> clips;

    /// The clip at index, or nullptr out of range.
    [[nodiscard]] std::shared_ptr<eng::AudioClip> operator[](int index) const;
    /// The first clip of that name, or nullptr.
    [[nodiscard]] std::shared_ptr<eng::AudioClip> operator[](std::string_view clipName) const;
};

} // namespace BrineFramework

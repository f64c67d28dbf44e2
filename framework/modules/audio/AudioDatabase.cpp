/*
 * Looks up clips by position or by name; both lookups answer nullptr on a miss, so callers test
 * one result.
 */
#include "framework/modules/audio/AudioDatabase.h"

namespace BrineFramework {

std::shared_ptr<eng::AudioClip> AudioDatabase::operator[](int index) const {
    return index >= 0 && index < static_cast<int>(clips.size()) ? clips[static_cast<std::size_t>(index)] : nullptr;
}

std::shared_ptr<eng::AudioClip> AudioDatabase::operator[](std::string_view clipName) const {
    for (const auto& clip : clips) {
        // Empty entries are skipped before their name is read.
        if (clip && clip->name() == clipName) {
            return clip;
        }
    }
    return nullptr;
}

} // namespace BrineFramework

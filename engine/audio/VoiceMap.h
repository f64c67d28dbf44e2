// The voices of a backend by id, each on its own clock: a voice reads as gone once its clock has finished.
#pragma once

#include "engine/audio/Fwd.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <unordered_map>

namespace eng {

// Voice is any record with a `VoiceClock clock`; times are the unscaled game clock's.

/// A voice not yet at its end, or null (const for a const map). An ended voice stays ended: turning its loop on
/// does not bring it back.
template <class VoiceById> [[nodiscard]] auto* FindLiveVoice(VoiceById& voices, VoiceId id) {
    auto it = voices.find(id);
    return it == voices.end() || it->second.clock.Finished(Time::unscaledTime()) ? nullptr : &it->second;
}

/// Seconds into a live voice's clip; 0 for one that is gone.
template <class Voice>
[[nodiscard]] float LiveVoicePosition(const std::unordered_map<VoiceId, Voice>& voices, VoiceId id) {
    const Voice* v = FindLiveVoice(voices, id);
    return v != nullptr ? static_cast<float>(v->clock.Position(Time::unscaledTime())) : 0.0f;
}

template <class Voice> [[nodiscard]] int CountLiveVoices(const std::unordered_map<VoiceId, Voice>& voices) {
    const double now = Time::unscaledTime();
    return static_cast<int>(std::count_if(voices.begin(), voices.end(),
                                          [&](const auto& entry) { return !entry.second.clock.Finished(now); }));
}

/// Forgets every voice whose clock has finished, each handed to `onEnded(id, voice)` first.
template <class Voice, class OnEnded> void ReapVoices(std::unordered_map<VoiceId, Voice>& voices, OnEnded&& onEnded) {
    const double now = Time::unscaledTime();
    for (auto it = voices.begin(); it != voices.end();) {
        if (it->second.clock.Finished(now)) {
            onEnded(it->first, it->second);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng

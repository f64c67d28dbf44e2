// The save object "audio": one volume per audio type, rebuilt from the audio controller at each save.
#pragma once

#include <functional>
#include <vector>

#include "kit/audio/AudioType.h"
#include "kit/save/ISaveObject.h"

namespace kit {

struct VolumeData {
    kit::AudioType AudioType = kit::AudioType::Music;
    float Volume = 1.0f; ///< 1 on, 0 off

    template <class V> void Visit(V& v) {
        v("AudioType", AudioType);
        v("Volume", Volume);
    }
};

/// {"VolumeDatas":[{"AudioType":0,"Volume":1.0},{"AudioType":1,"Volume":1.0}]}
struct AudioSettings final : ISaveObject {
    static constexpr const char* SAVE_NAME = "audio";

    std::vector<VolumeData> VolumeDatas;
    /// Fills VolumeDatas before a save; set by the audio controller, not written.
    std::function<void(AudioSettings&)> rebuild;

    void Flush() override {
        if (rebuild) {
            rebuild(*this);
        }
    }

    template <class V> void Visit(V& v) { v("VolumeDatas", VolumeDatas); }
};

} // namespace kit

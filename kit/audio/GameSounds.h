// The game's sound set: one clip per named entry, loaded from "Assets/GameRes/Audio/<name>".
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace kit {

struct GameSounds {
    using Clip = std::shared_ptr<eng::AudioClip>;
    static constexpr const char* FOLDER = "Assets/GameRes/Audio/";

    Clip buttonSound, buttonSoundSpread, levelFailed, tileClickBlocked, iceCrackSound, crateCrackSound, rubberSound,
        CVAmazing, CVAwesome, CVExcellent, CVGreate, CVPerfect, CVPerfectCollect, perfectCollectPanel, coinAdd,
        rewardGet, circleRotation, rankUp, mj_doorOpen, mj_doorClose, mj_shuffle, mj_choose, mj_clear, mj_winning,
        mj_shinning;

    struct Entry {
        std::string_view name;
        Clip GameSounds::*clip;
    };
    /// Every entry, in the order of the fields.
    static const std::array<Entry, 25>& Entries();

    /// Loads every entry; a missing file leaves its clip null and is logged.
    [[nodiscard]] static GameSounds Load();
    /// The clip of the entry with this name, or null.
    [[nodiscard]] Clip Get(std::string_view name) const;
};

} // namespace kit

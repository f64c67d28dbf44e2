/*
 * Ties each sound name to the member that holds its clip, through one table of names and member
 * pointers. Load walks the table to fill the members, and Get walks it to find a clip, so both
 * know the same sounds.
 */
#include "kit/audio/GameSounds.h"

#include <string>

#include "engine/audio/Audio.h"

namespace kit {

// A new sound needs a member, a row here and a larger array size. The name is also part of the
// asset path, so its spelling must match the asset, as with "CVGreate".
const std::array<GameSounds::Entry, 25>& GameSounds::Entries() {
    static const std::array<Entry, 25> entries = {{
        {"buttonSound", &GameSounds::buttonSound},
        {"buttonSoundSpread", &GameSounds::buttonSoundSpread},
        {"levelFailed", &GameSounds::levelFailed},
        {"tileClickBlocked", &GameSounds::tileClickBlocked},
        {"iceCrackSound", &GameSounds::iceCrackSound},
        {"crateCrackSound", &GameSounds::crateCrackSound},
        {"rubberSound", &GameSounds::rubberSound},
        {"CVAmazing", &GameSounds::CVAmazing},
        {"CVAwesome", &GameSounds::CVAwesome},
        {"CVExcellent", &GameSounds::CVExcellent},
        {"CVGreate", &GameSounds::CVGreate},
        {"CVPerfect", &GameSounds::CVPerfect},
        {"CVPerfectCollect", &GameSounds::CVPerfectCollect},
        {"perfectCollectPanel", &GameSounds::perfectCollectPanel},
        {"coinAdd", &GameSounds::coinAdd},
        {"rewardGet", &GameSounds::rewardGet},
        {"circleRotation", &GameSounds::circleRotation},
        {"rankUp", &GameSounds::rankUp},
        {"mj_doorOpen", &GameSounds::mj_doorOpen},
        {"mj_doorClose", &GameSounds::mj_doorClose},
        {"mj_shuffle", &GameSounds::mj_shuffle},
        {"mj_choose", &GameSounds::mj_choose},
        {"mj_clear", &GameSounds::mj_clear},
        {"mj_winning", &GameSounds::mj_winning},
        {"mj_shinning", &GameSounds::mj_shinning},
    }};
    return entries;
}

GameSounds GameSounds::Load() {
    GameSounds sounds;
    for (const Entry& e : Entries()) {
        // Folder and name are joined as they are, with no separator added.
        sounds.*e.clip = eng::Audio::LoadClipAsset(std::string(FOLDER) + std::string(e.name));
    }
    return sounds;
}

// Compares names exactly, including letter case. Null means an unknown name or a clip that is not
// loaded.
GameSounds::Clip GameSounds::Get(std::string_view name) const {
    for (const Entry& e : Entries()) {
        if (e.name == name) {
            return this->*e.clip;
        }
    }
    return nullptr;
}

} // namespace kit

// The level save record: the level last shown, the highest level reached and the replacement layout.
#pragma once

#include "kit/save/ISaveObject.h"

namespace kit {

/// Kept in the save store under "level"; written as
/// {"MaxReachedLevelIndex":3,"RealLevelIndex":3,"DisplayLevelIndex":3,"IsPlayingRandomLevel":false,"LastPlayerLevelIndex":3}.
struct LevelSave final : ISaveObject {
    static constexpr const char* SAVE_NAME = "level";

    int MaxReachedLevelIndex = 0; ///< highest level index reached
    int RealLevelIndex = 0;       ///< layout index played for the displayed level
    int DisplayLevelIndex = 0;    ///< level index last loaded
    bool IsPlayingRandomLevel = false;
    int LastPlayerLevelIndex = -1; ///< last drawn replacement layout index

    void Flush() override {}

    template <class V> void Visit(V& v) {
        v("MaxReachedLevelIndex", MaxReachedLevelIndex);
        v("RealLevelIndex", RealLevelIndex);
        v("DisplayLevelIndex", DisplayLevelIndex);
        v("IsPlayingRandomLevel", IsPlayingRandomLevel);
        v("LastPlayerLevelIndex", LastPlayerLevelIndex);
    }
};

} // namespace kit

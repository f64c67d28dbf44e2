/*
 * Picks the tables for a level build, preferring those set in the environment.
 */
#include "game/board/LevelGenEnv.h"

#include "game/app/ConfigHelper.h"

using app::ConfigHelper;

namespace board {

const cfg::Tables* LevelGenEnv::Tables() const {
    return tables ? tables.get() : ConfigHelper::Tables().get();
}

} // namespace board

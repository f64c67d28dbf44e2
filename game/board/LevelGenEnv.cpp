#include "game/board/LevelGenEnv.h"

#include "game/app/ConfigHelper.h"

namespace board {

const cfg::Tables* LevelGenEnv::Tables() const {
    return tables ? tables.get() : ConfigHelper::Tables().get();
}

} // namespace board

// Moved: the tile effect kinds are part of the stored level data, in game/app.
#pragma once

#include "game/app/TileEffectType.h"

// The default effect factory: effect templates loaded once from their view assets and copied under tiles.
#pragma once

#include "game/board/LevelDatabase.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/TileEffect.h"

namespace board::effects {

/// Registers the five effect components with the component registry (safe to repeat).
void RegisterComponents();

/// The loaded template of an effect kind (its view asset built once, inactive, and initialised);
/// none when the asset cannot be read or carries no effect component (logged).
[[nodiscard]] TileEffect* Template(const TileEffectTemplate& effect);

/// A copy of the template under the tile's visual node, its local placement reset and `linkedTile` set;
/// the tile has not taken it yet. Fits `LevelController::effectFactory`.
[[nodiscard]] TileEffect* MakeEffect(const TileEffectTemplate& effect, PebblorBehavior& tile);

/// MakeEffect, then the tile takes the copy. Answers the tile's effect afterwards (none when the copy
/// took itself off, as a link without a neighbour does).
TileEffect* ApplyEffect(const TileEffectTemplate& effect, PebblorBehavior& tile);

/// Loads every effect template of the database and calls its Init once (particles are registered).
void InitTemplates(const LevelDatabase& database);

/// Calls Unload on every loaded template and forgets them.
void UnloadTemplates();

} // namespace board::effects

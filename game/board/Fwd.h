// Forward declarations of the board area's classes, for headers that only hold pointers or references to them.
#pragma once

namespace board {

class BoardTile;
class DockRules;
class LevelController;
class LevelData;
class LevelDatabase;
class LevelGenFunc;
class LevelScaler;
class LevelSpawnAnimation;
class PebblorBehavior;
class TileData;

} // namespace board

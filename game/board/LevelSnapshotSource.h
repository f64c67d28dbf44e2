// Installs the level snapshot's source: what RecoverLevelData saves is read here, on the board's side.
#pragma once

namespace board {

/// RecoverLevelData's source reads LevelController's generator, dock, level index and gold trees and
/// GameController::isGameActive. The level controller installs it when its file initialises.
void InstallLevelSnapshotSource();

} // namespace board

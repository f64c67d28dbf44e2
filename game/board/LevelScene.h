// The level's part of the game scene built in code: camera, level and layer nodes, dock and controller.
#pragma once

#include <memory>

#include "game/board/Fwd.h"

namespace eng {
class Camera;
class Node;
} // namespace eng

namespace board {

class DockBehavior;

struct LevelSceneParts {
    eng::Camera* camera = nullptr;
    eng::Node* levelNode = nullptr;
    eng::Node* layersNode = nullptr;
    DockBehavior* dock = nullptr;
    LevelScaler* scaler = nullptr;
    LevelController* controller = nullptr;
};

class LevelScene {
public:
    static constexpr float CAMERA_SIZE = 7.8f; ///< orthographic half height: the fixed field height / 2
    static constexpr float CAMERA_Z = -10.0f;  ///< the camera looks down +z at the board
    static constexpr float CAMERA_FAR = 100.0f;
    static constexpr float DOCK_Y = -5.9f;           ///< the dock row's centre, below the field
    static constexpr float DOCK_WIDTH_SHARE = 0.96f; ///< of the view's width the slot row may take
    static constexpr const char* DOCK_BAR_SPRITE = "Assets/GameRes/Sprites/UI/dock_bar.png";
    static constexpr float DOCK_BAR_MARGIN = 0.3f; ///< the bar's width beyond the slot row, dock units
    static constexpr int DOCK_BAR_ORDER = -2000;   ///< below every tile

    /// Builds the nodes and components and runs the controller's set-up; the controller shares the database.
    static LevelSceneParts Build(std::shared_ptr<LevelDatabase> database, float aspect);
};

} // namespace board

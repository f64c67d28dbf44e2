// Builds the level scene.
#include "game/board/LevelScene.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "game/board/DockBehavior.h"
#include "game/board/InputController.h"
#include "game/board/LevelController.h"
#include "game/board/LevelScaler.h"
#include "game/board/SimpleSpawnAnimation.h"

namespace board {

// The order matters: the scaler's Init must run before the dock row is measured, and the
// controller's fields are filled before its own Init. The returned parts are plain pointers and
// keep nothing alive.
LevelSceneParts LevelScene::Build(std::shared_ptr<LevelDatabase> database, float aspect) {
    LevelSceneParts parts;
    eng::Node* cameraNode = eng::Node::Create("Main Camera");
    cameraNode->transform().SetPosition({0.0f, 0.0f, CAMERA_Z});
    parts.camera = cameraNode->AddComponent<eng::Camera>();
    parts.camera->SetOrthographic(true);
    parts.camera->SetOrthographicSize(CAMERA_SIZE);
    parts.camera->SetFarClipPlane(CAMERA_FAR);
    parts.camera->SetMain(true); // the UI root brings a camera of its own
    cameraNode->AddComponent<InputController>();

    // Layers and Dock are siblings under Level, so the scale given to the dock later does not
    // touch the board's tiles.
    parts.levelNode = eng::Node::Create("Level");
    parts.layersNode = eng::Node::Create("Layers", parts.levelNode);
    eng::Node* dockNode = eng::Node::Create("Dock", parts.levelNode);
    dockNode->transform().SetPosition({0.0f, DOCK_Y, 0.0f});
    eng::Node* bar = eng::Node::Create("Background", dockNode); // the dock finds its parts by name
    auto* barSprite = bar->AddComponent<eng::SpriteRenderer>();
    barSprite->SetSpritePath(DOCK_BAR_SPRITE);
    barSprite->SetSortingOrder(DOCK_BAR_ORDER);
    parts.dock = dockNode->AddComponent<DockBehavior>();

    eng::Node* root = eng::Node::Create("LevelController");
    parts.scaler = root->AddComponent<LevelScaler>();
    // Set before Init, which reads the margins: 0.02 above and 0.28 below leave 70% of the height,
    // 10.92 of 15.6.
    parts.scaler->levelFieldOffset = {0.03f, 0.03f, 0.02f, 0.28f}; // the dock row stays below the field
    parts.scaler->Init(CAMERA_SIZE, aspect);
    // The slots are spaced by the slot size; the row is shrunk to fit the view's width.
    const float viewWidth = 2.0f * CAMERA_SIZE * aspect;
    // SlotSize is static and holds its default of 1 until the scaler's Init has run.
    const float rowWidth = static_cast<float>(DockBehavior::DOCK_SLOT_COUNT) * LevelScaler::SlotSize().x;
    // At aspect 0.5 the view is 7.8 wide and the row may take 7.488, so a row of 8.883 is scaled
    // by about 0.843. A row that already fits keeps scale 1 and is never enlarged.
    const float fit = rowWidth > 0.0f ? std::min(1.0f, DOCK_WIDTH_SHARE * viewWidth / rowWidth) : 1.0f;
    dockNode->transform().SetLocalScale({fit, fit, 1.0f});
    if (const auto& sprite = barSprite->sprite(); sprite != nullptr && sprite->size().x > 0.0f) {
        // The bar is a child of the dock and shrinks with it, so its width comes from the unscaled
        // row. The height follows the sprite's proportions; without a usable sprite the size is
        // left alone.
        const float width = rowWidth + DOCK_BAR_MARGIN;
        barSprite->SetDrawMode(eng::SpriteRenderer::DrawMode::Sliced);
        barSprite->SetSize({width, width * sprite->size().y / sprite->size().x});
    }
    parts.controller = root->AddComponent<LevelController>();
    parts.controller->database = std::move(database);
    parts.controller->levelScaler = parts.scaler;
    parts.controller->levelObject = parts.levelNode;
    parts.controller->layersParentObject = parts.layersNode;
    parts.controller->dock = parts.dock;
    parts.controller->levelSpawnAnimation = root->AddComponent<SimpleSpawnAnimation>();
    parts.controller->Init();
    return parts;
}

} // namespace board

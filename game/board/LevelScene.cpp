// Builds the level scene.
#include "game/board/LevelScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "game/board/DockBehavior.h"
#include "game/board/InputController.h"
#include "game/board/LevelController.h"
#include "game/board/LevelScaler.h"
#include "game/board/SimpleSpawnAnimation.h"

namespace board {

LevelSceneParts LevelScene::Build(LevelDatabase& database, float aspect) {
    LevelSceneParts parts;
    eng::Node* cameraNode = eng::Node::Create("Main Camera");
    cameraNode->transform().SetPosition({0.0f, 0.0f, CAMERA_Z});
    parts.camera = cameraNode->AddComponent<eng::Camera>();
    parts.camera->SetOrthographic(true);
    parts.camera->SetOrthographicSize(CAMERA_SIZE);
    parts.camera->SetFarClipPlane(CAMERA_FAR);
    parts.camera->SetMain(true); // the UI root brings a camera of its own
    cameraNode->AddComponent<InputController>();

    parts.levelNode = eng::Node::Create("Level");
    parts.layersNode = eng::Node::Create("Layers", parts.levelNode);
    eng::Node* dockNode = eng::Node::Create("Dock", parts.levelNode);
    dockNode->transform().SetPosition({0.0f, DOCK_Y, 0.0f});
    parts.dock = dockNode->AddComponent<DockBehavior>();

    eng::Node* root = eng::Node::Create("LevelController");
    parts.scaler = root->AddComponent<LevelScaler>();
    parts.scaler->levelFieldOffset = {0.03f, 0.03f, 0.1f, 0.12f};
    parts.scaler->Init(CAMERA_SIZE, aspect);
    parts.controller = root->AddComponent<LevelController>();
    parts.controller->database = &database;
    parts.controller->levelScaler = parts.scaler;
    parts.controller->levelObject = parts.levelNode;
    parts.controller->layersParentObject = parts.layersNode;
    parts.controller->dock = parts.dock;
    parts.controller->levelSpawnAnimation = root->AddComponent<SimpleSpawnAnimation>();
    parts.controller->Init();
    return parts;
}

} // namespace board

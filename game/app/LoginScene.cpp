// The login scene's component.
#include "game/app/LoginScene.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/app/GameApp.h"
#include "game/sdk/GameBAData.h"

using Marrowlight::GameSDK::GameBAData;

namespace app {

void LoginScene::Register() {
    eng::RegisterComponent<LoginScene>("LoginScene");
}

// Entrance runs between the two loading events, so the second is reported after it has returned
// and is skipped if it throws.
void LoginScene::Start() {
    GameBAData::ExcuteLoadingEvent10008();
    GameApp::Entrance();
    GameBAData::ExcuteLoadingEvent10009();
}

} // namespace app

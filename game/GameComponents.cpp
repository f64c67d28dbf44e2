/*
 * Gathers the game's component registrations into one function, so that startup code has a single
 * call to make. The call passes through the engine's animation components and the kit, then the
 * game's own classes, most of which register themselves through a static Register method. A few
 * types are registered here directly by name, and two calls do other setup along the way.
 */
#include "game/GameComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/app/LoginScene.h"
#include "game/app/Main.h"
#include "game/app/RedDotUI.h"
#include "game/app/UIRectScaler.h"
#include "game/meta/LocalizedText.h"
#include "game/board/BackgroundBehavior.h"
#include "game/board/InputController.h"
#include "game/board/LayerSpawnAnimation.h"
#include "game/board/LevelSceneStarter.h"
#include "game/board/LevelSnapshotSource.h"
#include "game/board/LevelSpawnAnimation.h"
#include "game/board/RaycastController.h"
#include "game/board/ShuffleSpawnAnimation.h"
#include "game/board/SimpleSpawnAnimation.h"
#include "game/board/effects/EffectFactory.h"
#include "game/flow/GameController.h"
#include "game/flow/GamePages.h"
#include "game/flow/NetDetectController.h"
#include "game/flow/UIAdsLoading.h"
#include "game/flow/UISettings.h"
#include "game/sdk/GPSDKMgr.h"
#include "kit/effects/FloatingTextController.h"
#include "kit/effects/ParticlesController.h"
#include "kit/ui/PageManager.h"
#include "game/meta/UIGameFunc.h"
#include "kit/KitComponents.h"
#include "game/flow/CoinPanelBehaviour.h"
#include "game/flow/DifficultyShow.h"
#include "game/flow/UIGameOverNetShow.h"
#include "game/flow/TileHint.h"
#include "game/flow/UITipsDlg.h"
#include "game/flow/EncouragePlayEffect.h"
#include "game/flow/CaptureToSprite.h"
#include "game/flow/GuideController.h"
#include "game/app/DisStripCode.h"

using flow::CaptureToSprite;
using flow::CoinPanelBehaviour;
using flow::DifficultyShow;
using flow::EncouragePlayEffect;
using flow::GameController;
using flow::GuideController;
using flow::NetDetectController;
using flow::TileHint;
using flow::UIAdsLoading;
using flow::UIGameOverNetShow;
using flow::UITipsDlg;

using board::BackgroundBehavior;
using board::InputController;
using board::InstantSpawnAnimation;
using board::LayerSpawnAnimation;
using board::RaycastController;
using board::ShuffleSpawnAnimation;
using board::SimpleSpawnAnimation;
using meta::LocalizedText;
using meta::UIGameFunc;

using Marrowlight::GameSDK::GPSDKMgr;
using app::LoginScene;
using app::Main;
using app::RedDotUI;
using app::UIRectScaler;
using app::DisStripCode;

namespace GameComponents {

// Keeps no flag of its own, so a second call repeats every step below. A new component class needs
// a line here, since including its header does not make this function register it. Run it before
// loading scenes that use these types.
void Register() {
    eng::RegisterAnimComponents();
    kit::RegisterKitComponents();
    Main::Register();
    LoginScene::Register();
    // The registered name comes from the class's own constant, so a change to OBJECT_NAME also
    // changes the name under which the component is registered.
    eng::RegisterComponent<GPSDKMgr>(GPSDKMgr::OBJECT_NAME);
    GameController::Register();
    NetDetectController::Register();
    flow::GamePages::Register();
    UIAdsLoading::Register();
    // These three kit types are registered with a name alone and no custom field reader. Scene
    // data refers to a component by its registered name, so changing one of these strings breaks
    // data that still uses the old one.
    eng::RegisterComponent<kit::PageManager>("PageManager");
    eng::RegisterComponent<kit::ParticlesController>("ParticlesController");
    eng::RegisterComponent<kit::FloatingTextController>("FloatingTextController");
    RedDotUI::Register();
    LocalizedText::Register();
    UIRectScaler::Register();
    BackgroundBehavior::Register();
    board::LevelSceneStarter::Register();
    board::effects::RegisterComponents();
    InputController::Register();
    RaycastController::Register();
    InstantSpawnAnimation::Register();
    LayerSpawnAnimation::Register();
    ShuffleSpawnAnimation::Register();
    SimpleSpawnAnimation::Register();
    // This call and the next are setup steps rather than Register calls of a component class.
    // Anyone calling this function just to fill the registry sets them off as well.
    UIGameFunc::ConnectDataRequests();
    board::InstallLevelSnapshotSource();
    flow::SettingsPage::Register();
    CoinPanelBehaviour::Register();
    DifficultyShow::Register();
    UIGameOverNetShow::Register();
    TileHint::Register();
    UITipsDlg::Register();
    EncouragePlayEffect::Register();
    CaptureToSprite::Register();
    GuideController::Register();
    DisStripCode::Register();
}

} // namespace GameComponents

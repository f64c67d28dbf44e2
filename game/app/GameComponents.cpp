/*
 * Registers the component types that the engine's animation part, the kit, the UI and the board
 * provide, by calling each one's own registration function. It holds no state of its own, and a
 * new component type joins by adding its call to the list.
 */
#include "game/app/GameComponents.h"

#include "engine/anim/AnimComponents.h"
#include "game/app/RedDotUI.h"
#include "game/app/UIRectScaler.h"
#include "game/meta/LocalizedText.h"
#include "game/board/BackgroundBehavior.h"
#include "game/board/InputController.h"
#include "game/board/LayerSpawnAnimation.h"
#include "game/board/LevelSceneStarter.h"
#include "game/board/LevelSpawnAnimation.h"
#include "game/board/RaycastController.h"
#include "game/board/ShuffleSpawnAnimation.h"
#include "game/board/SimpleSpawnAnimation.h"
#include "game/board/effects/EffectFactory.h"
#include "kit/KitComponents.h"

namespace GameComponents {

// The calls run unconditionally and in a fixed order: the engine's animation components, then the
// kit's, then the game's own.
void Register() {
    eng::RegisterAnimComponents();
    kit::RegisterKitComponents();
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
}

} // namespace GameComponents

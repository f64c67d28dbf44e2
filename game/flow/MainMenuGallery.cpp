// The main menu's entries of the gallery run.
#include "game/flow/MainMenuGallery.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/Gallery.h"
#include "game/board/LevelController.h"
#include "game/board/LevelDatabase.h"
#include "game/flow/MapBehavior.h"
#include "game/flow/UIMainMenu.h"
#include "kit/ui/PageManager.h"

using board::LevelController;

using app::Gallery;

namespace flow {

namespace MainMenuGallery {

namespace {

constexpr float SETTLE_SECONDS = 1.2f; ///< the entry animation and the map's spring-back
constexpr int SAMPLE_LEVEL = 11;       ///< the map's sample: eleven levels done, the twelfth to play
/// The gallery takes the screenshot within one frame after the settle time and runs two frames more: the
/// menu goes between the two.
constexpr float HIDE_AFTER_FRAMES = 1.5f;

/// Shows the menu over whatever runs, and hides it again once the screenshot is taken, giving the level
/// its node back.
UIMainMenu* ShowMenuForOneShot() {
    kit::PageManager::ShowPage<UIMainMenu>();
    eng::Tweens::Main().DelayedCall(
        SETTLE_SECONDS + HIDE_AFTER_FRAMES / 60.0f,
        [] {
            kit::PageManager::HidePage<UIMainMenu>();
            LevelController::ShowOrHideLevelNode(true);
        },
        true);
    return kit::PageManager::GetPage<UIMainMenu>();
}

void ShowMap() {
    UIMainMenu* menu = ShowMenuForOneShot();
    MapBehavior* map = menu != nullptr ? menu->levelMap() : nullptr;
    if (map == nullptr) {
        return;
    }
    const board::LevelDatabase* database = LevelController::Database();
    map->ShowAt(SAMPLE_LEVEL, database != nullptr ? database->AmountOfLevels() : SAMPLE_LEVEL * 4, false);
}

} // namespace

void Register() {
    Gallery::Register({"UIMainMenu", [] { (void)ShowMenuForOneShot(); }, SETTLE_SECONDS});
    Gallery::Register({"MapBehavior", &ShowMap, SETTLE_SECONDS});
}

} // namespace MainMenuGallery

} // namespace flow

// The gallery's entries of the in-level page.
#include "game/flow/LevelPagesGallery.h"

#include "engine/scene/Node.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/Gallery.h"
#include "game/app/data/GameData.h"
#include "game/board/LevelController.h"
#include "game/flow/PUController.h"
#include "game/flow/PUUIController.h"
#include "game/flow/UIGame.h"
#include "kit/ui/PageManager.h"

using board::LevelController;

using app::GPUserDataManager;
using app::Gallery;
using app::GameData;

namespace flow {

namespace {

constexpr int SAMPLE_LEVEL = 5; ///< a level index where every power-up is open

void OpenInLevelPage() {
    if (!kit::PageManager::IsPageDisplayed<UIGame>()) {
        kit::PageManager::ShowPage<UIGame>();
    }
    UIGame* page = kit::PageManager::GetPage<UIGame>();
    if (page == nullptr) {
        return;
    }
    if (GameData::BFromStartScene()) {
        GPUserDataManager* player = GPUserDataManager::Instance();
        player->SetHintItemCount(2);
        player->SetShuffleItemCount(0);
        player->SetUndoItemCount(5);
    } else {
        PUController::SetPowerUpAmount(PUType::Hint, 2);
        PUController::SetPowerUpAmount(PUType::Shuffle, 0);
        PUController::SetPowerUpAmount(PUType::Undo, 5);
    }
    // The sample opens every button; the level itself stays where it is.
    const int loaded = LevelController::LoadedLevelIndex;
    LevelController::LoadedLevelIndex = SAMPLE_LEVEL;
    if (PUUIController* bar = page->PowerUpsUIController()) {
        bar->OnLevelStarted(SAMPLE_LEVEL);
    }
    page->RefreshUnlcokUI();
    LevelController::LoadedLevelIndex = loaded;
    page->UpdateLevelNumber(LevelController::DisplayedLevelIndex() + 1); // in the language loaded by now
    if (eng::Node* debugCount = page->Part(UIGame::Element::CellCount)) {
        debugCount->SetActive(false); // the sample shows the page as a player sees it
    }
}

} // namespace

namespace LevelPagesGallery {

void Register() {
    Gallery::Register({"UIGame", OpenInLevelPage, 1.0f});
}

} // namespace LevelPagesGallery

} // namespace flow

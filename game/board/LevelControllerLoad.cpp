// The level controller's loads: fresh, from the snapshot and hand-built, and the spawn that makes them playable.
#include "game/board/LevelController.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/RecoverLevelData.h"
#include "game/app/data/GameData.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/board/LevelRestore.h"
#include "game/board/LevelScaler.h"
#include "game/board/LevelSpawnAnimation.h"
#include "game/board/RaycastController.h"
#include "game/board/effects/EffectFactory.h"
#include "game/flow/GameController.h"
#include "game/flow/PUUIController.h"
#include "game/flow/UIGame.h"
#include "kit/ui/PageManager.h"
#include "game/sdk/GameBAData.h"
#include "kit/save/LevelSave.h"
#include "kit/save/SaveStore.h"

using flow::GameController;
using flow::PUUIController;
using flow::UIGame;

using Marrowlight::GameSDK::GameBAData;
using app::EventNameDef;
using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;
using app::GoldTreeActData;
using app::RecoverLevelData;

namespace board {

namespace {

/// The load state a resume reports to analytics, with the board from the snapshot or generated.
constexpr int RESUME_LOAD_STATE = 10;

// Missing event data counts as a closed event.
bool GoldActOpen() {
    const GoldTreeActData* act = GameData::GoldTreeActData();
    return act != nullptr && act->GetBActOpen();
}

/// The generator's view of the player and the run.
board::LevelGenEnv MakeEnv(int levelIndex, bool inGoldenActivity) {
    // The streaks and the no-ads flag are filled only in a full game with a user manager;
    // otherwise they keep the defaults of LevelGenEnv.
    board::LevelGenEnv env;
    env.fromStartScene = GameData::BFromStartScene();
    env.inGoldenActivity = inGoldenActivity;
    env.loadedLevelIndex = levelIndex;
    env.tables = LevelController::generatorTables;
    if (GPUserDataManager* manager = GPUserDataManager::Instance(); manager != nullptr && env.fromStartScene) {
        if (const GPUserData* data = manager->UserData()) {
            env.winStreak = data->continusWinCnt();
            env.failStreak = data->continusFailCnt();
        }
        env.noAd = manager->GetBNoAd();
    }
    return env;
}

/// The in-level page's level-entry tip; without the page its continuation runs at once.
void ShowLevelTintDlg(const std::function<void()>& continuation, bool bFromSave) {
    if (UIGame* page = kit::PageManager::GetPage<UIGame>()) {
        page->ShowLevelTintDlg(continuation, bFromSave);
    } else if (continuation) {
        continuation();
    }
}

/// The in-level page hears of the level built or resumed: its labels and the power-up bar.
void TellInLevelPage(int levelIndex) {
    UIGame* page = kit::PageManager::GetPage<UIGame>();
    if (page == nullptr) {
        return;
    }
    GPUserDataManager* manager = GameData::BFromStartScene() ? GPUserDataManager::Instance() : nullptr;
    // In a full game the number shown comes from the player's own progress, not from the index.
    // Otherwise index 4 shows as 5; the debug label uses the index in both cases.
    page->UpdateLevelNumber(manager != nullptr ? manager->GetShowLevelNum() + 1 : levelIndex + 1);
    page->UpdateDebugLevel(levelIndex + 1);
    if (PUUIController* bar = page->PowerUpsUIController()) {
        bar->OnLevelStarted(levelIndex);
    }
}

/// Every live tile at full size (no spawn animation, or a hand-built board).
void ShowTilesAtFullSize() {
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        if (PebblorBehavior* tile = ref.Get()) {
            tile->node()->transform().SetLocalScale(eng::Vec3::One());
        }
    }
}

} // namespace

// Needs level and database set, which BeginLoad and BuildBoard check first. The result is an empty
// board: the caller places the tiles.
void LevelController::MakeBoard(int levelIndex) {
    ShowOrHideLevelNode(true);
    if (board::LevelScaler* scaler = levelScaler.Get()) {
        // Has to come before the parent is positioned, since LevelFieldCenter is read from the
        // scaler right after it.
        scaler->Recalculate(*level, tileGameData);
        if (eng::Node* parent = layersParentObject.Get()) {
            parent->transform().SetPosition({scaler->LevelFieldCenter.x, scaler->LevelFieldCenter.y, 0.0f});
        }
    }
    LevelGenFunc = std::make_shared<board::LevelGenFunc>(*level, layersParentObject.Get(), *database,
                                                    MakeEnv(levelIndex, BInGoldenActivity));
    // Hooked before any caller can spawn, otherwise the first models would have no tile
    // components.
    HookGenerator(*LevelGenFunc);
    TellInLevelPage(levelIndex);
}

// levelIndex is the level the player sees, layoutIndex the board it uses: level 30 played on
// layout 12 records 30 as displayed and loaded while level points to layout 12. On success isBusy
// stays set until RefreshLevel clears it.
bool LevelController::BeginLoad(int levelIndex, int layoutIndex, const char* what) {
    if (levelSave != nullptr) {
        levelSave->DisplayLevelIndex = levelIndex;
    }
    LoadedLevelIndex = levelIndex;
    isBusy = true;
    level = database != nullptr ? database->GetLevel(layoutIndex) : nullptr;
    if (level == nullptr) {
        eng::Log::Error(std::string(what) + ": no layout " + std::to_string(layoutIndex) + " in the database");
        isBusy = false;
        return false;
    }
    return true;
}

void LevelController::LoadLevel(int levelIndex, OnLevelLoaded onLevelLoaded, std::string dynamicStr, int baLoadState) {
    CheckShowBanner(levelIndex);
    // The old level goes while LevelGenFunc still holds its generator, because UnloadLevel finds
    // the active tiles through it; MakeBoard then replaces the pointer.
    if (LevelGenFunc) {
        UnloadLevel();
    }
    const bool full = GameData::BFromStartScene();
    int layoutIndex = levelIndex;
    if (full) {
        BInGoldenActivity = GoldActOpen();
    } else if (levelSave != nullptr && database != nullptr) {
        // Retrying a level keeps the layout drawn for it. This test reads the previous
        // DisplayLevelIndex, so it must stay ahead of BeginLoad, which overwrites that value.
        if (levelSave->IsPlayingRandomLevel && levelSave->DisplayLevelIndex == levelIndex &&
            levelSave->RealLevelIndex != -1) {
            layoutIndex = levelSave->RealLevelIndex;
        } else {
            // If level 30 draws layout 12, both saved indices become 12 and the random flag is
            // set. Loading 30 again then takes the branch above and gets 12 without a new draw.
            const int r = database->GetRandomLevelIndex(levelIndex, levelSave->LastPlayerLevelIndex, false);
            levelSave->LastPlayerLevelIndex = r;
            levelSave->RealLevelIndex = r;
            if (r != levelIndex) {
                levelSave->IsPlayingRandomLevel = true;
            }
            layoutIndex = r;
        }
        kit::SaveStore::Save(false, true);
    }
    if (!BeginLoad(levelIndex, layoutIndex, "LoadLevel")) {
        return;
    }
    MakeBoard(levelIndex);
    if (full) {
        // A config passed in by the caller wins; the generator supplies one only for an empty
        // string, and only in a full game.
        if (dynamicStr.empty()) {
            dynamicStr = LevelGenFunc->GetWinFailLevelCfg();
        }
        if (GPUserDataManager* manager = GPUserDataManager::Instance()) {
            manager->RecordLevelEntry(LoadedLevelIndex);
        }
    }
    (void)LevelGenFunc->ParseDynamicConfig(dynamicStr);
    // The piece limit is asked of the generator after the config has been parsed.
    // LoadLevelFromSave parses no config and passes the layout's elementsPerLevel instead.
    LevelGenFunc->SpawnObjects(database->AvailableForLevel(level, LevelGenFunc->GetMaxPieceNumber(), BInGoldenActivity,
                                                           MakeEnv(levelIndex, BInGoldenActivity)));
    // Input stays off through the spawn animation and the tint dialog; RefreshLevel turns it on
    // again.
    RaycastController::Disable();
    inGameGoldenTreeData->SetCurrentGoldenTreeCnt(0);
    inGameGoldenTreeData->SetMaxGoldenTreeCnt(0);
    int trees = 0;
    // Counted from the placed tiles, so it has to follow SpawnObjects. With six tiles of the
    // golden kind on the board the maximum becomes 6 and the collected count stays 0.
    for (const board::BoardTile* tile : LevelGenFunc->BoardTiles()) {
        if (tile->GetTileData() != nullptr && tile->GetTileData()->index == TileData::GoldenActivityTileIdx) {
            ++trees;
        }
    }
    inGameGoldenTreeData->SetMaxGoldenTreeCnt(trees);
    if (full && BInGoldenActivity) {
        BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::LoadLevelAnimFinish));
    }
    PlaySpawn(false, baLoadState, std::move(onLevelLoaded), 0);
}

void LevelController::LoadLevelFromSave(int levelIndex, OnLevelLoaded onLevelLoaded, const std::string& /*dynamicStr*/,
                                        int /*baLoadState*/, const RecoverLevelData& recoverLevelData) {
    // Outside the full game nothing is touched and onLevelLoaded is not called.
    if (!GameData::BFromStartScene()) {
        return;
    }
    BInGoldenActivity = GoldActOpen();
    CheckShowBanner(levelIndex);
    if (LevelGenFunc) {
        UnloadLevel();
    }
    if (!BeginLoad(levelIndex, levelIndex, "LoadLevelFromSave")) {
        return;
    }
    inGameGoldenTreeData->SetCurrentGoldenTreeCnt(0);
    inGameGoldenTreeData->SetMaxGoldenTreeCnt(0);
    MakeBoard(levelIndex);
    const board::LevelGenEnv env = MakeEnv(levelIndex, BInGoldenActivity);
    // A snapshot of another level is treated like an unusable one: the board is generated below.
    bool fromSnapshot = recoverLevelData.LevelIndex == levelIndex;
    if (fromSnapshot) {
        // A snapshot naming kinds the database lacks, or with a bad text, would drop tiles: load fresh.
        if (const eng::Status check = board::LevelRestore::Check(recoverLevelData, *database); !check.ok()) {
            RecoverLevelData::SetAsideCurrentLevelData(check.error());
            fromSnapshot = false;
        }
    }
    // The tree counts come from the snapshot because trees already collected are no longer on the
    // board to be counted. Dock tiles are added after the board, in their saved order.
    if (fromSnapshot) {
        LevelGenFunc->SpawnObjectsFromSave(recoverLevelData);
        inGameGoldenTreeData->SetCurrentGoldenTreeCnt(recoverLevelData.goldTreeCol);
        inGameGoldenTreeData->SetMaxGoldenTreeCnt(recoverLevelData.goldTreeMaxCol);
        for (const RecoverLevelData::RLATileData& entry : recoverLevelData.DockTileIndices) {
            (void)SpawnDockTile(entry.tileIndex, {entry.x, entry.y, entry.layer});
        }
    } else {
        RecoverLevelData::ClearCurrentLevelData(); // the snapshot it could not use is forgotten
        LevelGenFunc->SpawnObjects(database->AvailableForLevel(level, level->elementsPerLevel, BInGoldenActivity, env));
    }
    RaycastController::Disable();
    BInGoldenActivity = GoldActOpen();
    if (BInGoldenActivity) {
        BrineFramework::GameEvent::Send(
            static_cast<int>(fromSnapshot ? EventNameDef::LoadSaveLevelAnimFinish : EventNameDef::LoadLevelAnimFinish));
    }
    // fromSave is true even when the board had to be generated, so the resume path is followed
    // either way; only the played time differs, 0 for a generated board.
    PlaySpawn(true, RESUME_LOAD_STATE, std::move(onLevelLoaded), fromSnapshot ? recoverLevelData.costTime : 0);
}

void LevelController::PlaySpawn(bool fromSave, int baLoadState, OnLevelLoaded onLevelLoaded, int costTime) {
    // The animation may end after the controller is gone; the weak reference turns the callback
    // into a no-op then.
    eng::Ref<LevelController> self(this);
    auto done = [self, fromSave, baLoadState, onLevelLoaded = std::move(onLevelLoaded), costTime]() {
        if (LevelController* controller = self.Get()) {
            controller->OnSpawnAnimationDone(fromSave, baLoadState, onLevelLoaded, costTime);
        }
    };
    if (LevelSpawnAnimation* spawn = levelSpawnAnimation.Get()) {
        spawn->Play(*LevelGenFunc, std::move(done));
    } else {
        // Without an animation the whole finish runs inside this call, so the level may already be
        // playable before the dock appears and the background is refreshed below.
        ShowTilesAtFullSize();
        done();
    }
    if (DockBehavior* d = dock.Get()) {
        d->PlayAppearAnimation();
    }
    LoadBackground(nullptr);
}

void LevelController::OnSpawnAnimationDone(bool fromSave, int baLoadState, OnLevelLoaded onLevelLoaded, int costTime) {
    const bool full = GameData::BFromStartScene();
    eng::Ref<LevelController> self(this);
    // Runs when the tint dialog lets go, or at once without the page. The play time is recorded
    // even if the controller has died meanwhile; only RefreshLevel needs it alive.
    auto continuation = [self, onLevelLoaded]() {
        GameController::RecordLastPlayTime(false);
        if (LevelController* controller = self.Get()) {
            controller->RefreshLevel(onLevelLoaded);
        }
    };
    // The snapshot of a fresh level is written before the dialog, whose continuation may run
    // immediately and hand control to the caller's code.
    if (!fromSave) {
        RecoverLevelData::SaveCurrentLevelData();
        ShowLevelTintDlg(continuation, false);
        // Free states are computed here without waiting for the dialog. LevelGenFunc is tested
        // again because the continuation may already have run and unloaded the level.
        if (LevelGenFunc) {
            LevelGenFunc->UpdateClickableStates(false);
        }
        if (full) {
            GameBAData::ExcuteMainStage(baLoadState, 0);
        }
        return;
    }
    ShowLevelTintDlg(continuation, true);
    if (full) {
        GameBAData::ExcuteMainStage(baLoadState, costTime);
    }
}

// Skips the save record, the banner and the busy flag that a normal load handles. The returned
// pointer is owned by the LevelGenFunc static and dies with UnloadLevel; it is null when the
// layout does not exist.
board::LevelGenFunc* LevelController::BuildBoard(int levelIndex) {
    if (LevelGenFunc) {
        UnloadLevel();
    }
    LoadedLevelIndex = levelIndex;
    level = database != nullptr ? database->GetLevel(levelIndex) : nullptr;
    if (level == nullptr) {
        return nullptr;
    }
    MakeBoard(levelIndex);
    inGameGoldenTreeData->SetCurrentGoldenTreeCnt(0);
    inGameGoldenTreeData->SetMaxGoldenTreeCnt(0);
    return LevelGenFunc.get();
}

PebblorBehavior* LevelController::SpawnBoardTile(const TileData* kind, const ElementPosition& position) {
    if (!LevelGenFunc || kind == nullptr) {
        return nullptr;
    }
    // SpawnTile runs the hook from HookGenerator, which creates the component and registers it, so
    // ViewOf can return it straight away.
    return LevelGenFunc->ViewOf(LevelGenFunc->SpawnTile(kind, position));
}

void LevelController::FinishBoard() {
    if (!LevelGenFunc) {
        return;
    }
    ShowTilesAtFullSize();
    RefreshLevel(nullptr);
}

// The one place where a level becomes playable, shared by fresh loads, resumes and hand-built
// boards. The flags are set before the callback, so it already sees a loaded, idle level.
void LevelController::RefreshLevel(OnLevelLoaded onLevelLoaded) {
    isLevelLoaded = true;
    RaycastController::Enable();
    isBusy = false;
    if (onLevelLoaded) {
        onLevelLoaded();
    }
    // Comes after the callback so that changes it made to the board are counted, and is guarded
    // because the callback may have unloaded the level.
    if (LevelGenFunc) {
        LevelGenFunc->UpdateClickableStates(false);
    }
}

// Null when the kind or the dock is missing, no tile can be made or the dock refuses it. A
// snapshot with two dock tiles of one kind gets two components, since the first is active by the
// time TakeTile runs again.
PebblorBehavior* LevelController::SpawnDockTile(int tileIndex, const ElementPosition& position) {
    const TileData* kind = database != nullptr ? database->GetTile(tileIndex) : nullptr;
    DockBehavior* d = dock.Get();
    if (kind == nullptr || d == nullptr) {
        eng::Log::Warning("SpawnDockTile: no tile kind " + std::to_string(tileIndex));
        return nullptr;
    }
    PebblorBehavior* tile = TakeTile(*kind);
    if (tile == nullptr) {
        return nullptr;
    }
    tile->node()->SetActive(true);
    tile->Init(std::shared_ptr<const TileData>(kind, [](const TileData*) {}), position);
    if (LevelGenFunc) {
        // CreateTile is followed by the wiring that the spawn hook does for board tiles: position,
        // model link and view are set by hand. Marking the model as submitted keeps it out of the
        // board from the start.
        board::BoardTile& model = LevelGenFunc->CreateTile(kind);
        model.SetPosition(position);
        model.MarkAsSubmitted();
        tile->boardTile = &model;
        LevelGenFunc->SetView(model, tile);
    }
    tile->node()->transform().SetLocalScale(eng::Vec3::One());
    tile->SetScale({RestoredDockTileScale, RestoredDockTileScale});
    tile->MarkAsSubmitted(false);
    if (!d->SubmitToSlot(*tile, true)) {
        // A refused tile is cleared, so it does not linger outside both board and dock.
        tile->Clear();
        return nullptr;
    }
    tile->SetIsClickable(true, true);
    return tile;
}

} // namespace board

// The level controller's life cycle: set-up, fresh and resumed loads, unloading, and the layout queries.
#include "game/board/LevelController.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/RecoverLevelData.h"
#include "game/app/data/GameData.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/board/BackgroundBehavior.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelScaler.h"
#include "game/board/LevelSpawnAnimation.h"
#include "game/board/RaycastController.h"
#include "game/board/TileGameData.h"
#include "game/board/TileViewFactory.h"
#include "game/board/effects/EffectFactory.h"
#include "game/flow/GameController.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "kit/save/LevelSave.h"
#include "kit/save/SaveStore.h"

namespace {

bool HasGrids() {
    return LevelController::level != nullptr && LevelController::level->AmountOfLayers() >= 2;
}

bool GoldActOpen() {
    const GoldTreeActData* act = GameData::GoldTreeActData();
    return act != nullptr && act->GetBActOpen();
}

/// The generator's view of the player and the run.
board::LevelGenEnv MakeEnv(int levelIndex, bool inGoldenActivity) {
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

/// A view asset by path (with or without ".json"); none when it cannot be read.
eng::Node* InstantiateAsset(const std::string& path) {
    eng::Result<eng::json::Json> doc = eng::Assets::LoadJson(path);
    if (!doc.ok()) {
        doc = eng::Assets::LoadJson(path + ".json");
    }
    if (!doc.ok()) {
        return nullptr;
    }
    return eng::InstantiateFromJson(doc.value(), nullptr, path);
}

/// The tint dialog of the in-level page is not part of this scene: its continuation runs at once.
void ShowLevelTintDlg(const std::function<void()>& continuation, bool /*bFromSave*/) {
    if (continuation) {
        continuation();
    }
}

} // namespace

void LevelController::Awake() {
    instance = this;
}

void LevelController::OnDestroy() {
    if (DockBehavior* d = dock.Get()) {
        d->Unload();
    }
    DestroyTilePools();
    if (database != nullptr) {
        board::effects::UnloadTemplates();
        database->Unload();
    }
    LevelGenFunc.reset();
    m_effectsLink.Clear();
    LoadedLevelIndex = -1;
    isLevelLoaded = false;
    isBusy = false;
    if (instance == this) {
        instance = nullptr;
        Dock.Reset();
        GoldenTreeData.reset();
        level = nullptr;
        levelSave = nullptr;
    }
}

void LevelController::Init() {
    if (board::LevelScaler* scaler = levelScaler.Get()) {
        (void)scaler; // the scaler was initialised from the camera by the scene builder
    }
    if (database != nullptr) {
        database->Init();
        board::effects::InitTemplates(*database);
    }
    if (!effectFactory) {
        effectFactory = board::effects::MakeEffect;
    }
    if (DockBehavior* d = dock.Get()) {
        d->Init(this);
    }
    GoldenTreeData = inGameGoldenTreeData;
    levelSave = kit::SaveStore::IsLoaded() ? kit::SaveStore::GetSaveObject<kit::LevelSave>(kit::LevelSave::SAVE_NAME)
                                           : nullptr;
    if (node() != nullptr && node()->GetComponent<RaycastController>() == nullptr) {
        node()->AddComponent<RaycastController>()->Init();
    } else if (RaycastController* picker = GetComponent<RaycastController>()) {
        picker->Init();
    }
    m_effectsLink.Clear();
    if (database != nullptr) {
        for (const board::TileEffectTemplate& effect : database->TileEffects()) {
            const int type = static_cast<int>(effect.effectType);
            if (m_effectsLink.Contains(type)) {
                eng::Log::Error(eng::text::Format("Tile effect with type {0} has duplicates in the database!", type));
                continue;
            }
            m_effectsLink.Insert(type, &effect);
        }
    }
    LoadBackground(nullptr);
}

void LevelController::LoadBackground(const board::BackgroundData* backgroundData) {
    if (Background.Get() == nullptr) {
        const board::BackgroundData* data = backgroundData;
        if (data == nullptr && database != nullptr) {
            data = database->GetLastAvailableBackgroundData();
        }
        if (data == nullptr) {
            return;
        }
        eng::Node* made = InstantiateAsset(data->BackgroundTemplate());
        BackgroundBehavior* bg = made != nullptr ? made->GetComponent<BackgroundBehavior>() : nullptr;
        if (bg == nullptr) {
            if (made != nullptr) {
                eng::Destroy(made);
            }
            eng::Log::Warning("LoadBackground: no background in " + data->BackgroundTemplate());
            return;
        }
        Background = bg;
    }
    Background.Get()->RefreshBg();
}

void LevelController::CheckShowBanner(int levelIndex) {
    GPUserDataManager* manager = GPUserDataManager::Instance();
    if (manager != nullptr) {
        manager->CheckSetMediaSourceType();
    }
    GPSDKMgr* sdk = GPSDKMgr::Instance();
    if (sdk == nullptr) {
        return;
    }
    if (manager != nullptr && manager->GetBNoAd()) {
        sdk->HideBanner();
    } else if (levelIndex > 3) {
        sdk->ShowBanner();
    } else {
        sdk->HideBanner();
    }
}

void LevelController::UnloadLevel() {
    // A held press ends on its own tile, before the pool can hand that tile to the next level.
    RaycastController::ResetLongPress();
    // The dock's tiles still hang under their layer nodes: back to their pools before the layers go.
    if (DockBehavior* d = Dock.Get()) {
        d->DisposeQuickly();
    }
    if (LevelGenFunc) {
        for (const eng::Ref<PebblorBehavior>& ref : LevelGenFunc->m_ActTiles) {
            if (PebblorBehavior* tile = ref.Get()) {
                tile->Clear();
            }
        }
        LevelGenFunc->Clear();
        LevelGenFunc.reset();
    }
    if (instance != nullptr) {
        if (LevelSpawnAnimation* spawn = instance->levelSpawnAnimation.Get()) {
            spawn->Clear();
        }
    }
    if (DockBehavior* d = Dock.Get()) {
        d->HideSlots();
    }
}

void LevelController::HookGenerator(::LevelGenFunc& generator) {
    ::LevelGenFunc* gen = &generator;
    generator.SetTileSpawned([this, gen](board::BoardTile& model) {
        const TileData* kind = model.GetTileData();
        if (kind == nullptr) {
            return;
        }
        PebblorBehavior* tile = TakeTile(*kind);
        if (tile == nullptr) {
            return;
        }
        eng::Node* layerNode = gen->Layers().Count() > model.LayerID() ? gen->Layers()[model.LayerID()].LayerObject()
                                                                         : nullptr;
        tile->node()->SetParent(layerNode != nullptr ? layerNode : layersParentObject.Get(), false);
        tile->node()->SetActive(true);
        tile->Init(std::shared_ptr<const TileData>(kind, [](const TileData*) {}), model.GetElementPosition());
        tile->boardTile = &model;
        tile->node()->transform().SetLocalPosition(model.LocalPosition());
        tile->node()->transform().SetLocalScale(eng::Vec3::One());
        tile->SetScale(board::LevelScaler::TileSize());
        const ElementPosition& p = model.GetElementPosition();
        tile->node()->SetName(eng::text::Format("l:{0}_x:{1}_y:{2}", p.layerId, p.x, p.y));
        gen->SetView(model, tile);
    });
    generator.SetEffectApplier([this, gen](board::BoardTile& model, const board::TileEffectTemplate& effect) {
        model.SetEffect(effect.effectType);
        PebblorBehavior* tile = gen->ViewOf(model);
        if (tile == nullptr || !effectFactory) {
            return;
        }
        if (TileEffect* made = effectFactory(effect, *tile)) {
            made->linkedTile = tile;
            tile->ApplyEffect(made);
        }
        if (tile->effect.Get() == nullptr) {
            model.SetEffect(TileEffectType::None); // the effect took itself off (a link without a neighbour)
        }
    });
}

void LevelController::MakeBoard(int levelIndex) {
    ShowOrHideLevelNode(true);
    if (board::LevelScaler* scaler = levelScaler.Get()) {
        scaler->Recalculate(*level, tileGameData);
        if (eng::Node* parent = layersParentObject.Get()) {
            parent->transform().SetPosition({scaler->LevelFieldCenter.x, scaler->LevelFieldCenter.y, 0.0f});
        }
    }
    LevelGenFunc = std::make_shared<::LevelGenFunc>(*level, layersParentObject.Get(), *database,
                                                    MakeEnv(levelIndex, BInGoldenActivity));
    HookGenerator(*LevelGenFunc);
}

PebblorBehavior* LevelController::TakeTile(const TileData& kind) {
    std::vector<eng::Ref<PebblorBehavior>>& pool = m_tilePools[kind.index];
    std::erase_if(pool, [](const eng::Ref<PebblorBehavior>& ref) { return ref.Get() == nullptr; });
    for (const eng::Ref<PebblorBehavior>& ref : pool) {
        PebblorBehavior* tile = ref.Get();
        if (tile->node() != nullptr && !tile->node()->activeSelf() && tile->tileData.get() == &kind) {
            tile->node()->transform().SetLocalEulerAngles(eng::Vec3::Zero());
            return tile; // back from a cleared triple or an unloaded level
        }
    }
    PebblorBehavior* tile = tileFactory ? tileFactory(kind) : board::TileViewFactory::Create(kind);
    if (tile != nullptr) {
        pool.emplace_back(tile);
    }
    return tile;
}

void LevelController::DestroyTilePools() {
    for (auto& [index, pool] : m_tilePools) {
        for (const eng::Ref<PebblorBehavior>& ref : pool) {
            if (PebblorBehavior* tile = ref.Get(); tile != nullptr && tile->node() != nullptr) {
                eng::Destroy(tile->node());
            }
        }
    }
    m_tilePools.clear();
}

void LevelController::LoadLevel(int levelIndex, OnLevelLoaded onLevelLoaded, std::string dynamicStr,
                                int baLoadState) {
    CheckShowBanner(levelIndex);
    if (LevelGenFunc) {
        UnloadLevel();
    }
    const bool full = GameData::BFromStartScene();
    int layoutIndex = levelIndex;
    if (full) {
        BInGoldenActivity = GoldActOpen();
    } else if (levelSave != nullptr && database != nullptr) {
        if (levelSave->IsPlayingRandomLevel && levelSave->DisplayLevelIndex == levelIndex &&
            levelSave->RealLevelIndex != -1) {
            layoutIndex = levelSave->RealLevelIndex;
        } else {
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
    if (levelSave != nullptr) {
        levelSave->DisplayLevelIndex = levelIndex;
    }
    LoadedLevelIndex = levelIndex;
    isBusy = true;
    level = database != nullptr ? database->GetLevel(layoutIndex) : nullptr;
    if (level == nullptr) {
        eng::Log::Error("LoadLevel: no layout " + std::to_string(layoutIndex) + " in the database");
        isBusy = false;
        return;
    }
    MakeBoard(levelIndex);
    if (full) {
        if (dynamicStr.empty()) {
            dynamicStr = LevelGenFunc->GetWinFailLevelCfg();
        }
        if (GPUserDataManager* manager = GPUserDataManager::Instance()) {
            manager->RecordLevelEntry(LoadedLevelIndex);
        }
    }
    (void)LevelGenFunc->ParseDynamicConfig(dynamicStr);
    LevelGenFunc->SpawnObjects(database->AvailableForLevel(level, LevelGenFunc->GetMaxPieceNumber(),
                                                           BInGoldenActivity,
                                                           MakeEnv(levelIndex, BInGoldenActivity)));
    RaycastController::Disable();
    inGameGoldenTreeData->SetCurrentGoldenTreeCnt(0);
    inGameGoldenTreeData->SetMaxGoldenTreeCnt(0);
    int trees = 0;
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
    if (!GameData::BFromStartScene()) {
        return;
    }
    BInGoldenActivity = GoldActOpen();
    CheckShowBanner(levelIndex);
    if (LevelGenFunc) {
        UnloadLevel();
    }
    if (levelSave != nullptr) {
        levelSave->DisplayLevelIndex = levelIndex;
    }
    LoadedLevelIndex = levelIndex;
    isBusy = true;
    level = database != nullptr ? database->GetLevel(levelIndex) : nullptr;
    if (level == nullptr) {
        eng::Log::Error("LoadLevelFromSave: no layout " + std::to_string(levelIndex) + " in the database");
        isBusy = false;
        return;
    }
    inGameGoldenTreeData->SetCurrentGoldenTreeCnt(0);
    inGameGoldenTreeData->SetMaxGoldenTreeCnt(0);
    MakeBoard(levelIndex);
    const board::LevelGenEnv env = MakeEnv(levelIndex, BInGoldenActivity);
    const bool fromSnapshot = recoverLevelData.LevelIndex == levelIndex;
    if (fromSnapshot) {
        LevelGenFunc->SpawnObjectsFromSave(recoverLevelData);
        inGameGoldenTreeData->SetCurrentGoldenTreeCnt(recoverLevelData.goldTreeCol);
        inGameGoldenTreeData->SetMaxGoldenTreeCnt(recoverLevelData.goldTreeMaxCol);
        for (const RecoverLevelData::RLATileData& entry : recoverLevelData.DockTileIndices) {
            (void)SpawnDockTile(entry.tileIndex, {entry.x, entry.y, entry.layer});
        }
    } else {
        LevelGenFunc->SpawnObjects(database->AvailableForLevel(level, level->elementsPerLevel, BInGoldenActivity, env));
    }
    RaycastController::Disable();
    BInGoldenActivity = GoldActOpen();
    if (BInGoldenActivity) {
        BrineFramework::GameEvent::Send(static_cast<int>(fromSnapshot ? EventNameDef::LoadSaveLevelAnimFinish
                                                                      : EventNameDef::LoadLevelAnimFinish));
    }
    PlaySpawn(true, fromSnapshot ? 10 : 0, std::move(onLevelLoaded), fromSnapshot ? recoverLevelData.costTime : 0);
}

void LevelController::PlaySpawn(bool fromSave, int baLoadState, OnLevelLoaded onLevelLoaded, int costTime) {
    eng::Ref<LevelController> self(this);
    auto done = [self, fromSave, baLoadState, onLevelLoaded = std::move(onLevelLoaded), costTime]() {
        if (LevelController* controller = self.Get()) {
            controller->OnSpawnAnimationDone(fromSave, baLoadState, onLevelLoaded, costTime);
        }
    };
    if (LevelSpawnAnimation* spawn = levelSpawnAnimation.Get()) {
        spawn->Play(*LevelGenFunc, std::move(done));
    } else {
        for (const eng::Ref<PebblorBehavior>& ref : LevelGenFunc->m_ActTiles) {
            if (PebblorBehavior* tile = ref.Get()) {
                tile->node()->transform().SetLocalScale(eng::Vec3::One());
            }
        }
        done();
    }
    if (DockBehavior* d = dock.Get()) {
        d->PlayAppearAnimation();
    }
    LoadBackground(nullptr);
}

void LevelController::OnSpawnAnimationDone(bool fromSave, int baLoadState, OnLevelLoaded onLevelLoaded,
                                           int costTime) {
    const bool full = GameData::BFromStartScene();
    eng::Ref<LevelController> self(this);
    auto continuation = [self, fromSave, onLevelLoaded]() {
        GameController::RecordLastPlayTime(false);
        if (LevelController* controller = self.Get()) {
            controller->RefreshLevel(onLevelLoaded);
        }
        if (fromSave && LevelGenFunc) {
            LevelGenFunc->UpdateClickableStates(false);
        }
    };
    if (!fromSave) {
        RecoverLevelData::SaveCurrentLevelData();
        ShowLevelTintDlg(continuation, false);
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

::LevelGenFunc* LevelController::BuildBoard(int levelIndex) {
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
    return LevelGenFunc->ViewOf(LevelGenFunc->SpawnTile(kind, position));
}

void LevelController::FinishBoard() {
    if (!LevelGenFunc) {
        return;
    }
    for (const eng::Ref<PebblorBehavior>& ref : LevelGenFunc->m_ActTiles) {
        if (PebblorBehavior* tile = ref.Get()) {
            tile->node()->transform().SetLocalScale(eng::Vec3::One());
        }
    }
    RefreshLevel(nullptr);
}

void LevelController::RefreshLevel(OnLevelLoaded onLevelLoaded) {
    isLevelLoaded = true;
    RaycastController::Enable();
    isBusy = false;
    if (onLevelLoaded) {
        onLevelLoaded();
    }
    if (LevelGenFunc) {
        LevelGenFunc->UpdateClickableStates(false);
    }
}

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
        tile->Clear();
        return nullptr;
    }
    tile->SetIsClickable(true, true);
    return tile;
}

void LevelController::ShowOrHideLevelNode(bool show) {
    if (instance != nullptr) {
        if (eng::Node* n = instance->levelObject.Get()) {
            n->SetActive(show);
        }
    }
}

eng::Node* LevelController::LevelObject() {
    return instance != nullptr ? instance->levelObject.Get() : nullptr;
}

board::LevelDatabase* LevelController::Database() {
    return instance != nullptr ? instance->database : nullptr;
}

int LevelController::DisplayedLevelIndex() {
    return levelSave != nullptr ? levelSave->DisplayLevelIndex : 0;
}

int LevelController::MaxReachedLevelIndex() {
    return levelSave != nullptr ? levelSave->MaxReachedLevelIndex : 0;
}

int LevelController::GetCurrentLevelReward() {
    return level != nullptr ? level->coinsReward : 5;
}

const board::TileEffectTemplate* LevelController::GetTileEffect(TileEffectType type) {
    if (instance == nullptr) {
        return nullptr;
    }
    const board::TileEffectTemplate* const* found = instance->m_effectsLink.Find(static_cast<int>(type));
    return found != nullptr ? *found : nullptr;
}

board::Vector2Int LevelController::EvenLayerSize() {
    return HasGrids() ? level->EvenLayerSize() : board::Vector2Int{};
}

board::Vector2Int LevelController::OddLayerSize() {
    return HasGrids() ? level->OddLayerSize() : board::Vector2Int{};
}

eng::Vec3 LevelController::GetShowDelta() {
    return level != nullptr ? eng::Vec3{level->showLayerDeltaX, level->showLayerDeltaY, 0.0f} : eng::Vec3{};
}

float LevelController::GetShowScale() {
    return level != nullptr ? level->showLayerScale : 1.0f;
}

board::Vector2Int LevelController::GetMinShowSize() {
    return level != nullptr ? board::LevelScaler::GetMinShowSize(*level) : board::Vector2Int{};
}

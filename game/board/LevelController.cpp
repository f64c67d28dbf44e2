// The level controller: set-up, unloading, tiles and effects for the board, pools and the layout queries.
#include "game/board/LevelController.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Text.h"
#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/RecoverLevelData.h"
#include "game/board/BackgroundBehavior.h"
#include "game/board/LevelScaler.h"
#include "game/board/LevelSnapshotSource.h"
#include "game/board/LevelSpawnAnimation.h"
#include "game/board/RaycastController.h"
#include "game/board/TileViewFactory.h"
#include "game/board/effects/EffectFactory.h"
#include "game/flow/PUController.h"
#include "game/sdk/GPSDKMgr.h"
#include "kit/save/LevelSave.h"
#include "kit/save/SaveStore.h"

using flow::PUController;

using Marrowlight::GameSDK::GPSDKMgr;
using app::GPUserDataManager;
using app::RecoverLevelData;

namespace board {

namespace {

// The level snapshot reads the running level through this source.
const bool s_snapshotSourceInstalled = (board::InstallLevelSnapshotSource(), true);
// Built during static initialisation, this puts ResetStatics into the Game layer of the shared
// resets, so a static added to LevelController has to be cleared in ResetStatics as well.
const eng::StaticResetEntry s_staticReset("LevelController", &LevelController::ResetStatics,
                                          eng::StaticResets::Layer::Game);

// Guards both layer-size queries: a layout with fewer than two layers gives (0, 0) there, the same
// answer as no level at all.
bool HasGrids() {
    return LevelController::level != nullptr && LevelController::level->AmountOfLayers() >= 2;
}

/// A view asset by path (with or without ".json"); none when it cannot be read.
eng::Node* InstantiateAsset(const std::string& path) {
    // The path is tried as written and ".json" is appended only after that fails, so "bg/sea" can
    // resolve to "bg/sea.json". When both reads fail the result is null, which LoadBackground
    // handles.
    eng::Result<eng::json::Json> doc = eng::Assets::LoadJson(path);
    if (!doc.ok()) {
        doc = eng::Assets::LoadJson(path + ".json");
    }
    if (!doc.ok()) {
        return nullptr;
    }
    return eng::InstantiateFromJson(doc.value(), nullptr, path);
}

} // namespace

void LevelController::Awake() {
    instance = this;
}

void LevelController::OnDestroy() {
    // The game scene goes (a level change or the exit): the last snapshot is on disk before anything else.
    (void)RecoverLevelData::DrainWriter();
    if (DockBehavior* d = dock.Get()) {
        d->Unload();
    }
    // Runs before the database is unloaded, because the tiles hold non-owning pointers to the tile
    // kinds.
    DestroyTilePools();
    if (database != nullptr) {
        board::effects::UnloadTemplates();
        database->Unload();
    }
    LevelGenFunc.reset();
    m_effectsLink.Clear();
    // 0 is a valid level index, so -1 stands for no level.
    LoadedLevelIndex = -1;
    isLevelLoaded = false;
    isBusy = false;
    // The statics in this block are cleared only by the controller that instance points to. If
    // another controller has already taken over in Awake, a late destroy of the old one leaves
    // these references alone.
    if (instance == this) {
        instance = nullptr;
        Dock.Reset();
        GoldenTreeData.reset();
        level = nullptr;
        levelSave = nullptr;
    }
}

void LevelController::Init() {
    if (database != nullptr) {
        database->Init();
        board::effects::InitTemplates(*database);
    }
    // A factory assigned before Init is kept; MakeEffect is only the default.
    if (!effectFactory) {
        effectFactory = board::effects::MakeEffect;
    }
    if (DockBehavior* d = dock.Get()) {
        d->Init(this);
    }
    // The static and the member share one object, so counts written through inGameGoldenTreeData
    // during a load are visible through GoldenTreeData.
    GoldenTreeData = inGameGoldenTreeData;
    // Stays null when the save store is not loaded yet; DisplayedLevelIndex and
    // MaxReachedLevelIndex then answer 0, and the loads skip their save bookkeeping.
    levelSave =
        kit::SaveStore::IsLoaded() ? kit::SaveStore::GetSaveObject<kit::LevelSave>(kit::LevelSave::SAVE_NAME) : nullptr;
    // A repeated Init reuses the picker already on the node instead of adding a second one.
    if (node() != nullptr && node()->GetComponent<RaycastController>() == nullptr) {
        node()->AddComponent<RaycastController>()->Init();
    } else if (RaycastController* picker = GetComponent<RaycastController>()) {
        picker->Init();
    }
    // Emptied first, otherwise a second Init would report every effect as a duplicate.
    m_effectsLink.Clear();
    if (database != nullptr) {
        for (const board::TileEffectTemplate& effect : database->TileEffects()) {
            const int type = static_cast<int>(effect.effectType);
            // The first template of a type wins; later ones are logged and ignored.
            if (m_effectsLink.Contains(type)) {
                eng::Log::Error(eng::text::Format("Tile effect with type {0} has duplicates in the database!", type));
                continue;
            }
            // Stores the address of the database's own element, so an entry is valid only as long
            // as that list stays in place. OnDestroy empties the map for this reason.
            m_effectsLink.Insert(type, &effect);
        }
    }
    LoadBackground(nullptr);
}

// The background is created once and kept in a static. While it is alive backgroundData is ignored
// and a call only refreshes the picture, which is why PlaySpawn can pass null on every load.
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
            // The asset was instantiated but lacks the component; nothing else refers to the node,
            // so it is destroyed here.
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
    // The no-ads pack outranks the level rule. Without it index 3 still hides the banner and index
    // 4, shown to the player as level 5, is the first to show it.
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
    // The active tiles are listed in the generator, so they are cleared before it is dropped. They
    // stay in m_tilePools, where TakeTile can find them again for the next level.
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
    PUController::ResetBehaviors();
}

// Must run before the generator places anything, since these two callbacks give a board model its
// visible tile and effect. The raw gen pointer is captured instead of the shared one, so the
// generator does not own itself through its callbacks.
void LevelController::HookGenerator(board::LevelGenFunc& generator) {
    board::LevelGenFunc* gen = &generator;
    generator.SetTileSpawned([this, gen](board::BoardTile& model) {
        const TileData* kind = model.GetTileData();
        if (kind == nullptr) {
            return;
        }
        PebblorBehavior* tile = TakeTile(*kind);
        if (tile == nullptr) {
            return;
        }
        // A layer id outside the generator's layers falls back to the common layer parent below.
        eng::Node* layerNode =
            gen->Layers().Count() > model.LayerID() ? gen->Layers()[model.LayerID()].LayerObject() : nullptr;
        tile->node()->SetParent(layerNode != nullptr ? layerNode : layersParentObject.Get(), false);
        // Being active also marks the tile as taken, so the next TakeTile of this kind passes over
        // it.
        tile->node()->SetActive(true);
        // The empty deleter makes the shared pointer non-owning: the kind is the generator's, and
        // TakeTile later compares this very address.
        tile->Init(std::shared_ptr<const TileData>(kind, [](const TileData*) {}), model.GetElementPosition());
        tile->boardTile = &model;
        tile->node()->transform().SetLocalPosition(model.LocalPosition());
        tile->node()->transform().SetLocalScale(eng::Vec3::One());
        tile->SetScale(board::LevelScaler::TileSize());
        const ElementPosition& p = model.GetElementPosition();
        tile->node()->SetName(eng::text::Format("l:{0}_x:{1}_y:{2}", p.layerId, p.x, p.y));
        // Links model to tile; the effect callback below finds the tile through ViewOf, so a model
        // without this link gets its effect on the model alone.
        gen->SetView(model, tile);
    });
    generator.SetEffectApplier([this, gen](board::BoardTile& model, const board::TileEffectTemplate& effect) {
        PebblorBehavior* tile = gen->ViewOf(model);
        if (tile == nullptr || !effectFactory) {
            model.SetEffect(effect.effectType); // no component: the model alone keeps it
            return;
        }
        if (TileEffect* made = effectFactory(effect, *tile)) {
            made->linkedTile = tile;
            tile->ApplyEffect(made); // the tile keeps its model's effect in step
        }
    });
}

// Prefers an idle tile over a new one. With three tiles of a kind pooled and one inactive, that
// one is returned; with all three active a fourth is created and pooled.
PebblorBehavior* LevelController::TakeTile(const TileData& kind) {
    std::vector<eng::Ref<PebblorBehavior>>& pool = m_tilePools[kind.index];
    // Tiles destroyed with their nodes leave dead references; dropping them here lets the loop
    // below use ref.Get() without a null check.
    std::erase_if(pool, [](const eng::Ref<PebblorBehavior>& ref) { return ref.Get() == nullptr; });
    for (const eng::Ref<PebblorBehavior>& ref : pool) {
        PebblorBehavior* tile = ref.Get();
        // Idle means inactive and still bound to this same kind object; matching the index alone
        // would not be enough after the kinds were reloaded at other addresses.
        if (tile->node() != nullptr && !tile->node()->activeSelf() && tile->tileData.get() == &kind) {
            tile->node()->transform().SetLocalEulerAngles(eng::Vec3::Zero());
            return tile; // back from a cleared triple or an unloaded level
        }
    }
    PebblorBehavior* tile = tileFactory ? tileFactory(kind) : board::TileViewFactory::Create(kind);
    if (tile != nullptr) {
        // New tiles are pooled at creation, not on release, so the pool lists tiles in play too
        // and DestroyTilePools reaches both.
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
    return instance != nullptr ? instance->database.get() : nullptr;
}

int LevelController::DisplayedLevelIndex() {
    return levelSave != nullptr ? levelSave->DisplayLevelIndex : 0;
}

int LevelController::MaxReachedLevelIndex() {
    return levelSave != nullptr ? levelSave->MaxReachedLevelIndex : 0;
}

int LevelController::GetCurrentLevelReward() {
    return level != nullptr ? level->coinsReward : NoLevelCoinsReward;
}

// Null when there is no controller or the database had no template of this type.
const board::TileEffectTemplate* LevelController::GetTileEffect(board::TileEffectType type) {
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

// Unlike OnDestroy this returns the index to its starting 0, and it also disconnects the dock
// links, so that no hook of an earlier run fires into a new one.
void LevelController::ResetStatics() {
    instance = nullptr;
    isLevelLoaded = false;
    LoadedLevelIndex = 0;
    LevelGenFunc.reset();
    Dock = nullptr;
    GoldenTreeData.reset();
    level = nullptr;
    levelSave = nullptr;
    BInGoldenActivity = false;
    Background = nullptr;
    IsRaycastEnabled = true;
    isBusy = false;
    generatorTables.reset();
    for (eng::Connection& link : s_dockLinks) {
        link.Disconnect();
    }
}

} // namespace board

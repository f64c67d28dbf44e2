// The level-flow controller: creation, scene set-up, entering levels, the pause save and the idle hints.
#include "game/flow/GameController.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/camera/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "framework/core/GameEvent.h"
#include "framework/core/TypeName.h"
#include "framework/localization/LocalizationStore.h"
#include "framework/localization/LocalizeMgr.h"
#include "framework/modules/GameModule.h"
#include "engine/data/Assets.h"
#include "framework/modules/resource/ViewAsset.h"
#include "framework/modules/setting/SettingModule.h"
#include "game/app/ConfigHelper.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/MainBehaviour.h"
#include "game/app/RecoverLevelData.h"
#include "game/app/config/Tables.h"
#include "game/app/data/GameData.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelGenFunc.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/TileEffect.h"
#include "game/flow/AdsPlayStrategy.h"
#include "game/flow/GamePages.h"
#include "game/flow/PUController.h"
#include "game/flow/PUUIController.h"
#include "game/flow/TileHint.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "kit/audio/AudioController.h"
#include "kit/audio/MusicSource.h"
#include "kit/effects/FloatingTextController.h"
#include "kit/effects/ParticlesController.h"
#include "kit/save/SaveStore.h"
#include "kit/ui/PageManager.h"

#include <filesystem>
#include <memory>
#include <system_error>

using board::DockBehavior;
using board::LevelGenFunc;
using board::PebblorBehavior;
using board::TileEffect;
using board::LevelController;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;
using app::ConfigHelper;
using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;
using app::MainBehaviour;
using app::RecoverLevelData;

namespace flow {

namespace {

// These back the static accessors. They don't own the components, and read as null once the scene
// that holds them is gone, so callers must test the result.
eng::Ref<GameController> s_controller;
eng::Ref<kit::ParticlesController> s_particles;
eng::Ref<kit::FloatingTextController> s_floatingText;
eng::Ref<LevelController> s_level;

// Constructing this entry at start-up hands ResetStatics to the engine; nothing else refers to it.
const eng::StaticResetEntry s_reset("GameController", &GameController::ResetStatics);

MainBehaviour::PauseCallback PauseHook(GameController* controller) {
    // Awake and OnDestroy each build their own hook. Removal depends on both naming the same
    // controller and method, so they are made in this one place.
    MainBehaviour::PauseCallback hook(controller, &GameController::OnAppPause);
    hook.SetGuard(controller->LivenessGuard());
    return hook;
}

/// One line naming the board a resume rebuilt, read back from the live level, so a run can be checked against
/// the snapshot it resumed. Nothing when the snapshot was set aside and the level started afresh.
void LogResumedBoard(int index) {
    // The local shared_ptr keeps the generator alive while its tiles are read.
    const std::shared_ptr<LevelGenFunc> generator = LevelController::LevelGenFunc;
    std::error_code error;
    // The error_code overload doesn't throw; a failed lookup reads as no file and ends the log
    // quietly.
    if (generator == nullptr || !std::filesystem::exists(RecoverLevelData::GetSaveFilePath(), error)) {
        return;
    }
    // A scratch record in the snapshot's own format, filled only for its counts and BoardDigest
    // and never saved.
    RecoverLevelData live;
    for (const eng::Ref<PebblorBehavior>& ref : generator->m_ActTiles) {
        if (const PebblorBehavior* tile = ref.Get(); tile != nullptr && tile->tileData != nullptr) {
            RecoverLevelData::RLATileData& entry = live.AllTileDataList.emplace_back();
            entry.layer = tile->elementPosition.layerId;
            entry.x = tile->elementPosition.x;
            entry.y = tile->elementPosition.y;
            entry.tileIndex = tile->tileData->index;
            // A tile without an effect keeps the entry's default effectType.
            if (const TileEffect* effect = tile->effect.Get()) {
                entry.effectType = effect->effectType;
            }
        }
    }
    if (const DockBehavior* dock = LevelController::Dock.Get()) {
        for (const PebblorBehavior* tile : dock->GetOccupiedTileIndices()) {
            // A dock tile without data is kept as -1 so that the dock count stays right, while
            // board tiles without data are skipped above.
            live.DockTileIndices.emplace_back().tileIndex = tile->tileData != nullptr ? tile->tileData->index : -1;
        }
    }
    eng::Log::Info("resumed level " + std::to_string(index) + ": " + std::to_string(live.AllTileDataList.size()) +
                   " board tiles, " + std::to_string(live.DockTileIndices.size()) + " dock tiles, digest " +
                   live.BoardDigest());
}

int PlayerLevelNum() {
    // Before the player data is up the level number is 0, which is below the limit for idle hints
    // in CheckShowPlayHint.
    const GPUserDataManager* save = GPUserDataManager::HasInit() ? GPUserDataManager::Instance() : nullptr;
    return save != nullptr ? save->GetLevelNum() : 0;
}

} // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::Register() {
    eng::RegisterComponent<GameController>(TYPE_NAME);
}

GameController* GameController::Instance() {
    return s_controller.Get();
}

kit::ParticlesController* GameController::particlesController() {
    return s_particles.Get();
}

kit::FloatingTextController* GameController::floatingTextController() {
    return s_floatingText.Get();
}

LevelController* GameController::levelController() {
    return s_level.Get();
}

template <class T> bool GameController::CacheComponent(eng::Ref<T>& component) {
    // The result is stored even when null, so a reference from an earlier scene can't linger.
    component = node()->GetComponent<T>();
    if (component.Get() == nullptr) {
        eng::Log::Error(std::string("Scripts Holder doesn't have ") + BrineFramework::SimpleTypeName<T>() +
                        " script added to it");
        return false;
    }
    return true;
}

void GameController::Awake() {
    // The newest controller takes the slot; OnDestroy clears it only if it still holds that same
    // controller.
    s_controller = this;
    (void)CacheComponent(s_particles);
    (void)CacheComponent(s_floatingText);
    // The same event, object and method must be given again in OnDestroy to take the listener out.
    BrineFramework::GameEvent::AddEventListener(static_cast<int>(EventNameDef::ReviveShuffleComplete), this,
                                                &GameController::OnReviveShuffleComplete);
    if (MainBehaviour* hub = MainBehaviour::Instance()) {
        hub->AddOnAppPauseListener(PauseHook(this));
    }
}

void GameController::OnDestroy() {
    BrineFramework::GameEvent::RemoveEventListener(static_cast<int>(EventNameDef::ReviveShuffleComplete), this,
                                                   &GameController::OnReviveShuffleComplete);
    if (!eng::Engine::IsQuitting()) {
        if (MainBehaviour* hub = MainBehaviour::Instance()) {
            hub->RemoveOnAppPauseListener(PauseHook(this));
        }
    }
    // The level is unloaded before the slot is cleared, so Instance() can still find this
    // controller during the unload.
    LevelController::UnloadLevel();
    // When another controller has already taken the slot, it must stay registered.
    if (s_controller == this) {
        s_controller.Reset();
    }
}

void GameController::Start() {
    // SceneTime counts from here, and lastOperateTime is in those scene seconds. Both are set
    // before SetUpScene, which can enter a level and so read them.
    m_sceneStart = static_cast<float>(eng::Time::time());
    lastOperateTime = 0.0f;
    // This may only start an asynchronous bring-up. SetUpScene follows at once and can't count on
    // the framework being ready.
    EnsureFramework();
    SetUpScene();
}

void GameController::EnsureFramework() {
    // A present UI module is taken as the sign that the framework is already up.
    if (BrineFramework::GameModule::UI() != nullptr) {
        return;
    }
    // A game scene opened by itself (a development run) brings up the framework the first scene would have.
    // The resource module is not up yet, so the host's asset is read directly.
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(DEV_HOST_PATH);
    // Each step hands null on to the next, so a missing asset, a failed build and a host without
    // the component all reach the one error below.
    eng::Node* copy = json.ok() ? BrineFramework::ViewAsset(std::move(json).value()).Instantiate(nullptr) : nullptr;
    auto* host = copy != nullptr ? copy->GetComponent<BrineFramework::GameModule>() : nullptr;
    if (host == nullptr) {
        eng::Log::Error(std::string("GameController: no module host from ") + DEV_HOST_PATH);
        return;
    }
    // The task takes a Ref because the host may be destroyed before the task gets to use it.
    m_tasks.Start(BringUpDevelopmentRun(eng::Ref<BrineFramework::GameModule>(host)));
}

eng::Task<void> GameController::BringUpDevelopmentRun(eng::Ref<BrineFramework::GameModule> host) {
    if (BrineFramework::GameModule* module = host.Get()) {
        co_await module->Initialize();
    }
    // As the first scene does once the host is up: the translations, so the pages' terms read in the language.
    if (!BrineFramework::LocalizationStore::IsInitialized()) {
        BrineFramework::LocalizationStore::Initialize();
    }
    BrineFramework::LocalizeMgr::Instance()->UpdateSources();
}

void GameController::CheckSnapshotVersion() {
    const BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting();
    // Without settings the version is empty, and counts as changed unless the stored one is empty
    // too.
    const std::string version =
        setting != nullptr && setting->GetGameSettings() != nullptr ? setting->GetGameSettings()->GetVersion() : "";
    // The comparison has to come before SaveLocalGameVersion, which replaces the stored version.
    const bool changed = version != GPUserDataManager::GetLocalGameVersion();
    if (changed) {
        RecoverLevelData::ClearCurrentLevelData();
    }
    (void)GPUserDataManager::SaveLocalGameVersion();
    if (changed) {
        // On disk at once: a run killed before the preferences are next saved would find the old version
        // again and clear the snapshot of the level it was playing.
        (void)eng::PlayerPrefs::Save();
    }
}

void GameController::SetUpScene() {
    // Done before any level is entered, since EnterLevel could otherwise resume a snapshot left by
    // a different game version.
    if (GameData::BFromStartScene()) {
        CheckSnapshotVersion();
    }
    // The save store and the sound set are static and can be ready from an earlier visit to the
    // scene, so they are initialised only when needed.
    if (!kit::SaveStore::IsLoaded()) {
        kit::SaveStore::Init();
    }
    if (!kit::AudioController::HasClips()) {
        kit::AudioController::Init(); // the game's sound set, which the pages and the board play by name
    }
    if (auto* music = node()->GetComponent<kit::MusicSource>()) {
        music->Init();
        music->Activate();
    }
    kit::PageManager* pages = kit::PageManager::instance();
    if (pages != nullptr) {
        pages->Init();
    }
    if (s_particles.Get() != nullptr) {
        s_particles.Get()->Init();
    }
    if (s_floatingText.Get() != nullptr) {
        s_floatingText.Get()->Init();
    }
    // A holder without a PUController gets one here, so the power-ups are initialised either way.
    PUController* powerUps = node()->GetComponent<PUController>();
    (powerUps != nullptr ? powerUps : node()->AddComponent<PUController>())->Init();
    auto loaded = board::LevelDatabase::Load();
    // Without a database the set-up stops: no level is entered, no menu is shown and the SDK calls
    // below are left out.
    if (!loaded.ok()) {
        eng::Log::Error("GameController: " + loaded.error());
        return;
    }
    m_database = std::move(loaded).value();
    // Both sizes are cast first, as an integer division would drop the fraction: 1080 / 1920 would
    // be 0 instead of 0.5625.
    const float aspect = static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height());
    m_scene = board::LevelScene::Build(m_database, aspect);
    // Must be set before LoadLevel below, because EnterLevel finds the level controller through
    // it.
    s_level = m_scene.controller;
    if (pages != nullptr) {
        pages->InitPages();
    }
    // A player still at index 0 goes straight into the first level; anyone further on gets the
    // main menu. The full game asks the player's record, a development run the displayed level
    // index.
    const bool fresh = GameData::BFromStartScene() ? GPUserDataManager::Instance()->GetFinalLevelNum() == 0
                                                   : LevelController::DisplayedLevelIndex() == 0;
    if (fresh) {
        LoadLevel(0, nullptr, "", 0, false);
    } else {
        kit::PageManager::ShowPage<UIMainMenu>();
    }
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->InitAdsBeforeLoad();
        sdk->BindShushuAndAppflyer();
        sdk->QueryCurrencyInfo();
    }
}

float GameController::SceneTime() {
    const GameController* self = Instance();
    // With a scene start at 12 s, an engine time of 20 s gives 8. Without a controller nothing is
    // subtracted and the engine time comes back as it is.
    return static_cast<float>(eng::Time::time()) - (self != nullptr ? self->m_sceneStart : 0.0f);
}

bool GameController::ShouldResume(const RecoverLevelData* snapshot, int index, bool fullGame, bool forceOpen) {
    // The null test must stay first, as the later terms read the snapshot. A valid snapshot of
    // index 6 resumes only a full-game request for index 6, and forceOpen overrides even that.
    return snapshot != nullptr && fullGame && snapshot->LevelIndex == index && snapshot->IsValid() && !forceOpen;
}

void GameController::LoadLevel(int index, Callback onLevelLoaded, std::string dynamicStr, int baLoadState,
                               bool forceOpen) {
    // Restarts the idle clock; the hints on screen are taken down only if a level was active.
    RecordLastPlayTime(false);
    (void)AdsPlayStrategy::CheckPlayChapin(2);
    GameBAData::ClearBeforeNewGame();
    // The level is entered from the page's hide callback. The lambda holds only values, so it
    // doesn't depend on a controller, and it is mutable so that the callback and text can be moved
    // on.
    kit::PageManager::HidePage<UIMainMenu>(
        [index, onLevelLoaded = std::move(onLevelLoaded), dynamicStr = std::move(dynamicStr), baLoadState,
         forceOpen]() mutable { EnterLevel(index, std::move(onLevelLoaded), std::move(dynamicStr), baLoadState, forceOpen); });
}

void GameController::EnterLevel(int index, Callback onLevelLoaded, std::string dynamicStr, int baLoadState,
                                bool forceOpen) {
    LevelController* level = levelController();
    // On this path onLevelLoaded is dropped without being called.
    if (level == nullptr) {
        eng::Log::Error("GameController.LoadLevel: no level controller for level " + std::to_string(index));
        return;
    }
    // The previous level's result is cleared before the new one loads, so it can't be taken for
    // this level's outcome.
    s_winPending = false;
    lastOutcome = LevelOutcome::None;
    // Kept as a local because ShouldResume gets a pointer into it and LoadLevelFromSave is handed
    // the object itself.
    const std::optional<RecoverLevelData> snapshot = RecoverLevelData::GetCurrentLevelData();
    if (ShouldResume(snapshot ? &*snapshot : nullptr, index, GameData::BFromStartScene(), forceOpen)) {
        level->LoadLevelFromSave(index, std::move(onLevelLoaded), dynamicStr, baLoadState, *snapshot);
        LogResumedBoard(index);
    } else {
        // CheckShowStory runs the callback before it returns, so the board is loaded by the time
        // UIGame is shown.
        CheckShowStory(index, [level, index, onLevelLoaded = std::move(onLevelLoaded),
                               dynamicStr = std::move(dynamicStr), baLoadState]() mutable {
            level->LoadLevel(index, std::move(onLevelLoaded), std::move(dynamicStr), baLoadState);
        });
    }
    kit::PageManager::ShowPage<UIGame>();
    // Set last: it switches on the idle hints and the pause save, which need a level in place.
    isGameActive = true;
}

void GameController::LoadNextLevel(Callback onLevelLoaded) {
    // No step to the next index is made here. The record, or the displayed index in a development
    // run, must already have moved on.
    const int index = GameData::BFromStartScene() ? GPUserDataManager::Instance()->GetFinalLevelNum()
                                                  : LevelController::DisplayedLevelIndex();
    LoadLevel(index, std::move(onLevelLoaded), "", 0, false);
}

void GameController::CheckShowStory(int /*levelIndex*/, const Callback& act) {
    // Runs the callback at once; an empty one is skipped.
    if (act) {
        act();
    }
}

void GameController::RecordLastPlayTime(bool bforce) {
    // The idle clock restarts on every call. bforce matters only for the hints, which it hides
    // even when no level is active.
    lastOperateTime = SceneTime();
    if (bforce || isGameActive) {
        PUUIController::HideAllOperEffect();
        TileHint::HideCurrent();
    }
}

bool GameController::GetHasShowGuide() {
    // An override of 0 or 1 beats both the stored key and the level number; -1 means none is set.
    if (s_guideOverride >= 0) {
        return s_guideOverride == 1;
    }
    if (!GPUserDataManager::HasInit() || !DockBehavior::CheckShowGuide) {
        return true; // no in-level page to show it (tools, bots, tests): play goes on without the guide
    }
    // Level numbers from 10 up count as having seen the guide even when the key was never stored.
    return eng::PlayerPrefs::GetInt(guideKey, 0) == 1 || PlayerLevelNum() > 9;
}

void GameController::SetHasShowGuide() {
    // Stored in the preferences; while an override is set, GetHasShowGuide doesn't look at it.
    eng::PlayerPrefs::SetInt(guideKey, 1);
}

void GameController::SetHasShowGuide(bool shown) {
    // Lives in memory only and is dropped by ResetStatics; the stored key is left alone.
    s_guideOverride = shown ? 1 : 0;
}

bool GameController::HasBgChange(int levelIndex) {
    // The first level never reports a change, nor does the level whose change was reported last.
    if (levelIndex == 0 || levelIndex == eng::PlayerPrefs::GetInt(BG_SHOW_INDEX_KEY, -1)) {
        return false;
    }
    const auto& tables = ConfigHelper::Tables();
    if (tables == nullptr) {
        return false;
    }
    for (const auto& row : tables->TbGameBgShow().DataList()) {
        // StartLevel is 1-based, so a row with 11 matches index 10. A match also stores the index,
        // so the question isn't free of effects: asking again for the same level gives false.
        if (row->StartLevel() == levelIndex + 1) {
            eng::PlayerPrefs::SetInt(BG_SHOW_INDEX_KEY, levelIndex);
            return true;
        }
    }
    return false;
}

void GameController::OnAppPause(bool isPause) {
    // Only the move to the background during an active level saves; the return to the foreground
    // does nothing.
    if (!isPause || !isGameActive) {
        return;
    }
    // A failed save is logged and goes no further, so the exception doesn't reach the code that
    // reports the pause.
    try {
        RecoverLevelData::SaveCurrentLevelDataSync();
        eng::Log::Info("GameController: 应用切到后台，已保存关卡进度");
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("GameController: 保存关卡进度失败: ") + e.what());
    }
}

void GameController::OnReviveShuffleComplete() {
    // Lets the idle hints and the pause save work again after the revive.
    isGameActive = true;
}

void GameController::Update() {
    CheckShowPlayHint();
}

void GameController::CheckShowPlayHint() {
    if (!isGameActive) {
        return;
    }
    // The full game and a development run have their own idle limits for both hints below.
    const bool full = GameData::BFromStartScene();
    const float now = SceneTime();
    const float idle = now - lastOperateTime;
    const int levelNum = PlayerLevelNum();
    if (levelNum < 3) {
        return;
    }
    // ShowCurrent is asked only after the idle limit has passed. When it shows nothing, control
    // falls through to the power-up hint, which has a limit of its own.
    if (idle > (full ? IDLE_HINT_FULL : IDLE_HINT_DEV) && TileHint::ShowCurrent()) {
        // The push is added to now, so the next idle count runs from now + IDLE_PUSH and the hint
        // doesn't fire again on the next frame.
        lastOperateTime = now + IDLE_PUSH;
        return;
    }
    if (idle > (full ? IDLE_POWER_UP_FULL : IDLE_POWER_UP_DEV)) {
        lastOperateTime = now + IDLE_PUSH;
        PUUIController::CheckShowEffect();
        const DockBehavior* dock = LevelController::Dock.Get();
        // The page's effect has stricter terms than the power-up hint: level number 8 or higher
        // and at most 3 free dock slots.
        if (levelNum >= 8 && dock != nullptr && dock->GetSlotsAvailable() <= 3) {
            if (UIGame* page = kit::PageManager::GetPage<UIGame>()) {
                page->ShowOrHideAdEffect(true, true);
            }
        }
    }
}

void GameController::ResetStatics() {
    // Only plain values are reset. The component references above are left out, as they go null
    // with their objects.
    isGameActive = false;
    lastOperateTime = 0.0f;
    lastAddScoreLevel = -1;
    lastOutcome = LevelOutcome::None;
    s_winPending = false;
    // Back to -1, so the stored key and the level number decide about the guide again.
    s_guideOverride = -1;
}

} // namespace flow

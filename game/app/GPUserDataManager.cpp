// The player-save manager: creation, loading, saving, autosave and the simulated upload.
#include "game/app/GPUserDataManager.h"

#include <exception>
#include <system_error>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/data/Files.h"
#include "engine/data/Paths.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Delay.h"
#include "engine/task/TaskScheduler.h"
#include "game/app/MainBehaviour.h"
#include "kit/save/LogExcerpt.h"

namespace app {

namespace {

using eng::Log;
namespace files = eng::files;

// Both Instance() and Awake set this, so a manager that was placed on a node by other means
// registers itself too. HasInit only looks at it and creates nothing.
eng::Ref<GPUserDataManager> s_instance;

// Shorter than the 1 second between autosave checks, so the marks captured at one check are
// normally gone before the next. A longer delay would make the loop write the same change again.
constexpr float SYNC_SECONDS = 0.5f;

std::string PathText(const std::filesystem::path& path) {
    return path.string();
}

// Awake and OnDestroy both build the callback here, so the removal names the same object and
// method as the addition. The guard ties the callback to the manager's lifetime.
MainBehaviour::PauseCallback PauseHook(GPUserDataManager* manager) {
    MainBehaviour::PauseCallback hook(manager, &GPUserDataManager::OnAppPause);
    hook.SetGuard(manager->LivenessGuard());
    return hook;
}

} // namespace

GPUserDataManager* GPUserDataManager::Instance() {
    if (GPUserDataManager* live = s_instance.Get()) {
        return live;
    }
    eng::Node* node = eng::Node::Create("GPUserDataManager");
    auto* manager = node->AddComponent<GPUserDataManager>();
    eng::DontDestroyOnLoad(node);
    s_instance = manager;
    return manager;
}

// The reference points into the record that _userData owns. InitializeDefaultData and
// SyncDataFromServer replace that object, so do not keep the reference across them; ResetData
// resets an existing record in place.
app::GPUserData& GPUserDataManager::GPUserData() {
    return *Instance()->UserData();
}

bool GPUserDataManager::HasInit() {
    return s_instance.Get() != nullptr;
}

// Tests existence only: a file that would fail to load still counts. InitializeData writes a save
// for a new player, so a first launch can be told apart only before the manager is created.
bool GPUserDataManager::HasLocalData() {
    try {
        return files::Exists(GetSaveFilePath()) || eng::PlayerPrefs::HasKey(LOCAL_STORAGE_KEY);
    } catch (const std::exception&) {
        return false;
    }
}

std::filesystem::path GPUserDataManager::GetSaveFilePath() {
    return eng::Paths::PersistentDataPath() / SAVE_FILE_NAME;
}

void GPUserDataManager::Awake() {
    GPUserDataManager* remembered = s_instance.Get();
    // A duplicate leaves before it loads anything. Its _userData stays null, which is how
    // OnDestroy knows not to save or unhook for it.
    if (remembered != nullptr && remembered != this) {
        eng::Destroy(node());
        return;
    }
    s_instance = this;
    eng::DontDestroyOnLoad(node());
    // The record is loaded before the pause hook is added, so a pause notice finds something to
    // save.
    InitializeData();
    if (MainBehaviour* hub = MainBehaviour::Instance()) {
        hub->AddOnAppPauseListener(PauseHook(this));
        m_pauseHookAdded = true;
    }
}

void GPUserDataManager::Start() {
    // Keeps a duplicate that is still waiting for its destruction from running a second autosave
    // loop.
    if (s_instance == this) {
        StartAutoSave();
    }
}

void GPUserDataManager::OnApplicationPause(bool paused) {
    OnAppPause(paused);
}

void GPUserDataManager::OnApplicationQuit() {
    SaveData(true);
}

void GPUserDataManager::OnDestroy() {
    if (_userData == nullptr) {
        return; // a second manager that removed itself
    }
    StopAutoSave();
    // While the engine quits, the hub is not asked for at all. The flag limits the removal to a
    // hook that Awake really added.
    if (m_pauseHookAdded && !eng::Engine::IsQuitting()) {
        if (MainBehaviour* hub = MainBehaviour::Instance()) {
            hub->RemoveOnAppPauseListener(PauseHook(this));
        }
    }
    SaveData(true);
}

void GPUserDataManager::OnAppPause(bool isPause) {
    if (isPause) {
        SaveData(true);
    }
}

void GPUserDataManager::InitializeData() {
    _userData = LoadDataFromLocal();
    if (_userData != nullptr) {
        Log::Info("Data loaded successfully");
        return;
    }
    _userData = std::make_unique<app::GPUserData>();
    _userData->Reset();
    SaveData(true);
    Log::Info("First time initialization: Default data created and saved");
}

std::unique_ptr<app::GPUserData> GPUserDataManager::LoadDataFromLocal() {
    const std::filesystem::path path = GetSaveFilePath();
    std::unique_ptr<app::GPUserData> fromFile = ReadSaveFile(path);
    std::unique_ptr<app::GPUserData> fromPrefs = ReadPreferenceCopy();
    // A fallback copy written after the file is newer than it: the higher version wins.
    if (fromFile != nullptr && (fromPrefs == nullptr || fromPrefs->version() <= fromFile->version())) {
        Log::Info("GPUserData loaded from file: " + PathText(path));
        return fromFile;
    }
    if (fromPrefs == nullptr) {
        return nullptr;
    }
    // SaveDataToFile works on _userData, so the copy is parked there for the write. The write
    // raises the version first, so the new file outranks the copy that remains in the preferences.
    _userData = std::move(fromPrefs);
    // A failed write is no reason to drop the record: SaveDataToFile has then tried to store it in
    // the preferences again, and the caller still gets it.
    if (!SaveDataToFile(true)) {
        Log::Warning("Failed to migrate data to file: could not write " + PathText(path));
    }
    Log::Info("GPUserData migrated from PlayerPrefs to file: " + PathText(path));
    Log::Info("GPUserData loaded from PlayerPrefs");
    // A member needs the explicit move, since a unique_ptr cannot be copied. This leaves _userData
    // null, so the caller must store the result, as InitializeData does.
    return std::move(_userData);
}

std::unique_ptr<app::GPUserData> GPUserDataManager::ReadSaveFile(const std::filesystem::path& path) {
    if (!files::Exists(path)) {
        return nullptr;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The size is checked before reading, so an oversized file never enters memory. The limit is
    // 16777216 bytes: a file of exactly that size is read, one byte more is not.
    const std::optional<std::string> text =
        ec || size > MAX_SAVE_FILE_BYTES ? std::nullopt : files::ReadAll(path);
    std::string error;
    auto record = std::make_unique<app::GPUserData>();
    // When file_size fails it returns the largest uintmax_t value, so without the ec test a failed
    // query would be reported as an oversized file.
    if (!ec && size > MAX_SAVE_FILE_BYTES) {
        error = PathText(path) + " is larger than any player record (" + std::to_string(size) + " bytes)";
    } else if (!text.has_value()) {
        error = "cannot read " + PathText(path);
    } else if (text->empty()) {
        error = PathText(path) + " is empty";
    } else if (eng::Status status = record->LoadFromJson(*text); !status.ok()) {
        error = kit::LogExcerpt(status.error());
    } else {
        return record;
    }
    Log::Error("Failed to load GPUserData: " + error);
    // Kept beside the new save, so a later fix can still recover it.
    const std::filesystem::path aside = files::SetAside(path);
    if (!aside.empty()) {
        Log::Warning("Unreadable save file kept as " + PathText(aside));
    }
    return nullptr;
}

// Unlike the save file, a copy that fails to parse is only logged and stays where it is. An empty
// text counts as no copy.
std::unique_ptr<app::GPUserData> GPUserDataManager::ReadPreferenceCopy() {
    if (!eng::PlayerPrefs::HasKey(LOCAL_STORAGE_KEY)) {
        return nullptr;
    }
    const std::string text = eng::PlayerPrefs::GetString(LOCAL_STORAGE_KEY);
    if (text.empty()) {
        return nullptr;
    }
    auto record = std::make_unique<app::GPUserData>();
    if (eng::Status status = record->LoadFromJson(text); !status.ok()) {
        Log::Error("Failed to load GPUserData from PlayerPrefs: " + kit::LogExcerpt(status.error()));
        return nullptr;
    }
    return record;
}

void GPUserDataManager::SaveData(bool forceImmediate) {
    (void)SaveDataToFile(forceImmediate);
}

// Needs _userData to be set. The forceImmediate value only appears in the log; both values write
// at once. Saving clears no change marks, which is left to OnSyncSuccess.
bool GPUserDataManager::SaveDataToFile(bool forceImmediate) {
    if (_userData == nullptr) {
        Log::Warning("GPUserData is null, cannot save.");
        return false;
    }
    // Must come before the JSON is built, so that the text carries the raised version
    // LoadDataFromLocal compares.
    AddVersion();
    const std::string json = _userData->GetFullDataJson();
    if (json.empty()) {
        Log::Error("Failed to serialize GPUserData to JSON");
        return false;
    }
    const std::filesystem::path path = GetSaveFilePath();
    const bool folderReady = path.parent_path().empty() || files::CreateDirectories(path.parent_path());
    // If either the folder or the write fails, the same JSON goes to the preferences, so the copy
    // has a higher version than the file left on disk.
    if (folderReady && files::WriteAtomic(path, json)) {
        Log::Info(
            eng::text::Format("GPUserData saved to file: {0} (forceImmediate: {1})", PathText(path), forceImmediate));
        return true;
    }
    Log::Error("Failed to save GPUserData: cannot write " + PathText(path));
    SaveFallbackCopy(json);
    return false;
}

void GPUserDataManager::SaveFallbackCopy(const std::string& json) {
    eng::PlayerPrefs::SetString(LOCAL_STORAGE_KEY, json);
    if (eng::PlayerPrefs::Save()) {
        Log::Warning("GPUserData saved to PlayerPrefs as fallback");
    } else {
        Log::Error("Failed to save GPUserData to PlayerPrefs: cannot write " + PathText(eng::PlayerPrefs::FilePath()));
    }
}

void GPUserDataManager::StartAutoSave() {
    // Cancels a running loop first, so repeated calls leave one active loop.
    StopAutoSave();
    _autoSaveCts.emplace();
    eng::TaskScheduler::Main().Start(LivenessGuard(), AutoSaveAsync(_autoSaveCts->Token()));
}

void GPUserDataManager::StopAutoSave() {
    if (_autoSaveCts.has_value()) {
        _autoSaveCts->Cancel();
        _autoSaveCts.reset();
    }
}

eng::Task<void> GPUserDataManager::AutoSaveAsync(eng::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        co_await eng::Delay(_autoSaveInterval, eng::TimeKind::Scaled, token);
        // Gold-tree setters leave no mark, so a change to those fields alone does not trigger a
        // write here. They reach the file with the next save of the whole record.
        if (_userData != nullptr && _userData->HasChanges()) {
            // The save comes first, so marks set while saving are part of the capture that
            // SyncToServer takes.
            SaveData(false);
            SyncToServer();
        }
    }
}

void GPUserDataManager::SyncToServer() {
    if (_userData == nullptr || !_userData->HasChanges()) {
        Log::Info("No changes to sync");
        return;
    }
    try {
        Log::Info("Syncing changed data to server: " + _userData->GetChangedDataJson());
        Log::Info("GPUserData saved to local storage");
        // Only the marks seen now are cleared when the upload ends; later changes keep theirs.
        eng::TaskScheduler::Main().Start(LivenessGuard(), SimulateSyncAsync(_userData->CaptureChanges()));
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to sync data: ") + e.what());
    }
}

// The marks are taken by value because the coroutine outlives the call that started it; a
// reference would dangle after the delay.
eng::Task<void> GPUserDataManager::SimulateSyncAsync(app::GPUserData::ChangeMarks captured) {
    co_await eng::Delay(SYNC_SECONDS, eng::TimeKind::Scaled);
    OnSyncSuccess(captured);
}

void GPUserDataManager::OnSyncSuccess(const app::GPUserData::ChangeMarks& captured) {
    if (_userData != nullptr) {
        // Cleared before OnDataSynced is raised, so listeners that ask HasChanges see the result
        // of this upload.
        _userData->ClearChanges(captured);
    }
    OnDataSynced.Invoke();
    Log::Info("Data synced to server successfully");
}

void GPUserDataManager::OnSyncFailed() {
    Log::Error("Failed to sync data to server");
}

void GPUserDataManager::ResetData() {
    const std::filesystem::path path = GetSaveFilePath();
    if (files::Exists(path)) {
        if (files::Remove(path)) {
            Log::Info("Deleted save file: " + PathText(path));
        } else {
            Log::Error("Failed to delete save file: " + PathText(path));
        }
    }
    // The copy must go as well. Reset takes the version back to its default of 0, so a leftover
    // copy at version 40 would beat the fresh file at the next load.
    if (eng::PlayerPrefs::HasKey(LOCAL_STORAGE_KEY)) {
        eng::PlayerPrefs::DeleteKey(LOCAL_STORAGE_KEY);
        (void)eng::PlayerPrefs::Save();
    }
    if (_userData == nullptr) {
        _userData = std::make_unique<app::GPUserData>();
    }
    _userData->Reset();
    SaveData(true);
    // Raised last, so listeners read the default values after the save attempt.
    Raise("reset");
}

// Unlike ResetData, this installs a new object, so the name and avatar are not kept, and it
// neither deletes the preference copy nor raises "reset".
void GPUserDataManager::InitializeDefaultData() {
    _userData = std::make_unique<app::GPUserData>();
    SaveData(true);
    Log::Info("Default data initialized and saved");
}

void GPUserDataManager::SyncDataFromServer(const app::GPUserData& svrData) {
    // The copy is complete before the old record is released, so svrData may even be the current
    // record. Its change marks are copied along with the fields.
    _userData = std::make_unique<app::GPUserData>(svrData);
    SaveData(true);
}

std::string GPUserDataManager::GetFullDataJson() const {
    return _userData != nullptr ? _userData->GetFullDataJson() : std::string();
}

void GPUserDataManager::Raise(std::string_view key) {
    OnDataChanged.Invoke(std::string(key));
}

// Until the delay ends the coins are not part of the record, so a save made before then does not
// contain them.
void GPUserDataManager::DelayAddCoin(int coin, float time) {
    eng::TaskScheduler::Main().Start(LivenessGuard(), DelayAddCoinAsync(coin, time));
}

eng::Task<void> GPUserDataManager::DelayAddCoinAsync(int coin, float time) {
    co_await eng::Delay(time, eng::TimeKind::Scaled);
    // Going through AddCoin keeps its refusal of negative amounts and its change event.
    AddCoin(coin);
}

} // namespace app

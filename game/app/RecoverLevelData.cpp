// The level snapshot: taking it, its writers, reading and clearing its file.
#include "game/app/RecoverLevelData.h"

#include <atomic>
#include <cstdlib>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "engine/data/Json.h"
#include "engine/data/Paths.h"
#include "kit/save/LogExcerpt.h"
#include "game/board/LevelController.h"
#include "game/flow/GameController.h"
#include "game/sdk/GameBAData.h"

namespace {

using eng::Log;
namespace files = eng::files;

/// Shared with the writer threads; never destroyed, so a writer still running at exit finds it whole.
struct WriterState {
    std::mutex saveLock;         ///< every write, delete and read of the file
    std::uint64_t committed = 0; ///< sequence of the newest snapshot written or cleared; under saveLock
    std::atomic<std::uint64_t> nextSequence{0};

    std::mutex writerMutex; ///< guards the fields below
    std::condition_variable writerEnded;
    bool writerRunning = false; ///< the last writer thread has not ended yet
    std::thread writer;         ///< the last writer, joined before the next starts and at shutdown
    std::chrono::milliseconds waitLimit = RecoverLevelData::WRITER_WAIT_LIMIT;
    std::function<void()> beforeWrite;
};

bool s_backgroundSaves = true; ///< main thread only

WriterState& State() {
    static WriterState* state = new WriterState();
    return *state;
}

void DrainAtExit() {
    (void)RecoverLevelData::DrainWriter();
}

/// A run that ends without the level controller's teardown still joins its last writer, before the
/// statics the writer logs through are destroyed.
void EnsureDrainAtExit() {
    static const bool registered = [] {
        (void)Log::Enabled(); // the log's state exists first, so it outlives the handler
        return std::atexit(DrainAtExit) == 0;
    }();
    (void)registered;
}

/// Under saveLock: claims the file for the snapshot with this sequence; false when a newer one came first.
bool Claim(WriterState& state, std::uint64_t sequence) {
    if (sequence <= state.committed) {
        return false;
    }
    state.committed = sequence;
    return true;
}

/// Under saveLock: replaces the file whole; the reason on failure.
std::optional<std::string> WriteFile(const std::filesystem::path& path, const std::string& json) {
    if (!path.parent_path().empty() && !files::CreateDirectories(path.parent_path())) {
        return "cannot create " + path.parent_path().string();
    }
    if (!files::WriteAtomic(path, json)) {
        return "cannot write " + path.string();
    }
    return std::nullopt;
}

void RunWriter(const std::string& json, const std::filesystem::path& path, std::uint64_t sequence,
               const std::function<void()>& beforeWrite) {
    WriterState& state = State();
    try {
        if (beforeWrite) {
            beforeWrite();
        }
        std::lock_guard lock(state.saveLock);
        if (Claim(state, sequence)) {
            if (std::optional<std::string> error = WriteFile(path, json)) {
                Log::Error("Failed to save RecoverLevelData to file: " + *error);
            } else {
                Log::Info("RecoverLevelData saved to file: " + path.string());
            }
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to save RecoverLevelData to file: ") + e.what());
    }
    {
        std::lock_guard lock(state.writerMutex);
        state.writerRunning = false;
    }
    state.writerEnded.notify_all();
}

/// Under saveLock: the unusable file goes aside (renamed beside itself), the reason logged.
void SetAsideLocked(const std::filesystem::path& path, const std::string& reason) {
    const std::filesystem::path aside = files::Exists(path) ? files::SetAside(path) : std::filesystem::path();
    Log::Error("Failed to load RecoverLevelData: " + reason +
               (aside.empty() ? std::string() : "; set aside as " + aside.string()));
}

RecoverLevelData::RLATileData BoardEntry(const PebblorBehavior& tile) {
    RecoverLevelData::RLATileData entry;
    entry.layer = tile.elementPosition.layerId;
    entry.x = tile.elementPosition.x;
    entry.y = tile.elementPosition.y;
    entry.tileIndex = tile.tileData->index;
    if (const TileEffect* effect = tile.effect.Get()) {
        entry.effectType = effect->effectType;
        entry.effectData = effect->GetEffectData();
    }
    return entry;
}

} // namespace

eng::Result<RecoverLevelData> RecoverLevelData::TakeSnapshotGuarded() {
    try {
        return TakeSnapshot();
    } catch (const std::exception& e) {
        return eng::Result<RecoverLevelData>::Fail(e.what());
    }
}

eng::Result<RecoverLevelData> RecoverLevelData::TakeSnapshot() {
    const std::shared_ptr<::LevelGenFunc> generator = LevelController::LevelGenFunc;
    if (generator == nullptr) {
        return eng::Result<RecoverLevelData>::Fail("no level generator");
    }
    RecoverLevelData data;
    data.LevelIndex = LevelController::LoadedLevelIndex;
    data.dynamicStr = generator->m_dynamicCfgStr;
    for (std::size_t i = 0; i < generator->m_ActTiles.size(); ++i) {
        const PebblorBehavior* tile = generator->m_ActTiles[i].Get();
        if (tile == nullptr || tile->tileData == nullptr) {
            return eng::Result<RecoverLevelData>::Fail("board tile " + std::to_string(i) + " is gone or has no kind");
        }
        data.AllTileDataList.push_back(BoardEntry(*tile));
    }
    if (const DockBehavior* dock = LevelController::Dock.Get()) {
        for (const PebblorBehavior* tile : dock->GetOccupiedTileIndices()) {
            RLATileData entry;
            entry.layer = tile->elementPosition.layerId;
            entry.x = tile->elementPosition.x;
            entry.y = tile->elementPosition.y;
            entry.tileIndex = tile->tileData->index;
            data.DockTileIndices.push_back(entry);
        }
    }
    data.costTime = GameBAData::GetCurrentCostTime();
    if (const std::shared_ptr<InGameGoldenTreeData> trees = LevelController::GoldenTreeData) {
        data.goldTreeCol = trees->CurrentGoldenTreeCnt();
        data.goldTreeMaxCol = trees->MaxGoldenTreeCnt();
    }
    return eng::Result<RecoverLevelData>::Ok(std::move(data));
}

void RecoverLevelData::SetBackgroundSavesEnabled(bool enabled) {
    s_backgroundSaves = enabled;
}

bool RecoverLevelData::BackgroundSavesEnabled() {
    return s_backgroundSaves;
}

void RecoverLevelData::SaveCurrentLevelData() {
    if (!GameController::isGameActive || !s_backgroundSaves) {
        return;
    }
    eng::Result<RecoverLevelData> snapshot = TakeSnapshotGuarded();
    if (!snapshot.ok()) {
        Log::Error("Failed to save RecoverLevelData: " + snapshot.error());
        return;
    }
    SaveToFileAsync(snapshot.value());
}

void RecoverLevelData::SaveToFileAsync(const RecoverLevelData& data) {
    WriterState& state = State();
    std::unique_lock lock(state.writerMutex);
    if (!state.writerEnded.wait_for(lock, state.waitLimit, [&] { return !state.writerRunning; })) {
        return; // the previous writer is still busy: drop this one, the next move saves again
    }
    std::string json = data.ToJson();
    std::filesystem::path path = GetSaveFilePath();
    const std::uint64_t sequence = ++state.nextSequence;
    if (state.writer.joinable()) {
        state.writer.join(); // it has ended: only its exit is left
    }
    EnsureDrainAtExit();
    state.writerRunning = true;
    try {
        state.writer = std::thread(RunWriter, std::move(json), std::move(path), sequence, state.beforeWrite);
    } catch (const std::exception& e) {
        state.writerRunning = false;
        Log::Error(std::string("Failed to save RecoverLevelData to file: ") + e.what());
    }
}

void RecoverLevelData::SaveCurrentLevelDataSync() {
    if (!GameController::isGameActive) {
        return;
    }
    eng::Result<RecoverLevelData> snapshot = TakeSnapshotGuarded();
    if (!snapshot.ok()) {
        Log::Error("Failed to save RecoverLevelData synchronously: " + snapshot.error());
        return;
    }
    try {
        const std::string json = snapshot.value().ToJson();
        const std::filesystem::path path = GetSaveFilePath();
        WriterState& state = State();
        const std::uint64_t sequence = ++state.nextSequence;
        std::lock_guard lock(state.saveLock);
        (void)Claim(state, sequence);
        if (std::optional<std::string> error = WriteFile(path, json)) {
            Log::Error("Failed to save RecoverLevelData synchronously: " + *error);
            return;
        }
        Log::Info("RecoverLevelData saved synchronously to file: " + path.string());
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to save RecoverLevelData synchronously: ") + e.what());
    }
}

void RecoverLevelData::ClearCurrentLevelData() {
    try {
        const std::filesystem::path path = GetSaveFilePath();
        WriterState& state = State();
        const std::uint64_t sequence = ++state.nextSequence;
        std::lock_guard lock(state.saveLock);
        (void)Claim(state, sequence);
        if (!files::Remove(path)) {
            Log::Error("Failed to clear RecoverLevelData: cannot remove " + path.string());
            return;
        }
        Log::Info("RecoverLevelData cleared");
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to clear RecoverLevelData: ") + e.what());
    }
}

std::optional<RecoverLevelData> RecoverLevelData::GetCurrentLevelData() {
    try {
        const std::filesystem::path path = GetSaveFilePath();
        std::lock_guard lock(State().saveLock);
        if (!files::Exists(path)) {
            return std::nullopt;
        }
        const std::optional<std::string> text = files::ReadAll(path);
        if (!text.has_value()) {
            SetAsideLocked(path, "cannot read " + path.string());
            return std::nullopt;
        }
        if (text->empty()) {
            SetAsideLocked(path, "the file is empty");
            return std::nullopt;
        }
        eng::Result<RecoverLevelData> data = FromJson(*text);
        if (!data.ok()) {
            SetAsideLocked(path, kit::LogExcerpt(data.error()) + " in " + kit::LogExcerpt(*text));
            return std::nullopt;
        }
        if (!data.value().IsValid()) {
            SetAsideLocked(path, "no board tile, or board and dock tiles not whole triples");
            return std::nullopt;
        }
        return std::move(data).value();
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to load RecoverLevelData: ") + e.what());
        return std::nullopt;
    }
}

void RecoverLevelData::SetAsideCurrentLevelData(const std::string& reason) {
    try {
        WriterState& state = State();
        const std::uint64_t sequence = ++state.nextSequence;
        std::lock_guard lock(state.saveLock);
        (void)Claim(state, sequence); // a pending write of the unusable snapshot writes nothing
        SetAsideLocked(GetSaveFilePath(), reason);
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to set RecoverLevelData aside: ") + e.what());
    }
}

bool RecoverLevelData::IsValid() const {
    return !AllTileDataList.empty() && (AllTileDataList.size() + DockTileIndices.size()) % 3 == 0;
}

std::filesystem::path RecoverLevelData::GetSaveFilePath() {
    return eng::Paths::PersistentDataPath() / saveFileName;
}

std::string RecoverLevelData::ToJson() const {
    return eng::json::ToJsonText(*this);
}

eng::Result<RecoverLevelData> RecoverLevelData::FromJson(std::string_view json) {
    RecoverLevelData data;
    const eng::Status status = eng::json::FromJsonText(json, data, eng::json::Mode::Strict);
    if (!status.ok()) {
        return eng::Result<RecoverLevelData>::Fail(status.error());
    }
    return eng::Result<RecoverLevelData>::Ok(std::move(data));
}

bool RecoverLevelData::WaitForWriter(std::chrono::milliseconds timeout) {
    WriterState& state = State();
    std::unique_lock lock(state.writerMutex);
    return state.writerEnded.wait_for(lock, timeout, [&] { return !state.writerRunning; });
}

bool RecoverLevelData::DrainWriter(std::chrono::milliseconds timeout) {
    WriterState& state = State();
    std::unique_lock lock(state.writerMutex);
    if (!state.writerEnded.wait_for(lock, timeout, [&] { return !state.writerRunning; })) {
        Log::Warning("RecoverLevelData: the last snapshot is still being written at shutdown");
        return false; // the state is never freed, so the writer may still finish safely
    }
    if (state.writer.joinable()) {
        state.writer.join();
    }
    return true;
}

void RecoverLevelData::SetWriterWaitLimit(std::chrono::milliseconds limit) {
    std::lock_guard lock(State().writerMutex);
    State().waitLimit = limit;
}

void RecoverLevelData::SetBeforeWriteHook(std::function<void()> hook) {
    std::lock_guard lock(State().writerMutex);
    State().beforeWrite = std::move(hook);
}

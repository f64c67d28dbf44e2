// The level snapshot: taking it, its writers, reading and clearing its file.
#include "game/app/RecoverLevelData.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <tuple>
#include <cstdlib>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include <pthread.h>

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "engine/data/Json.h"
#include "engine/data/Paths.h"
#include "kit/save/LogExcerpt.h"

namespace app {

namespace {

using eng::Log;
namespace files = eng::files;

/// A snapshot waiting for the writer, with where it goes and its place in the order of saves.
struct WriteJob {
    RecoverLevelData data;
    std::filesystem::path path;
    std::uint64_t sequence = 0;
};

/// Shared with the writer thread; never destroyed, so a writer still running at exit finds it whole.
struct WriterState {
    std::mutex saveLock;         ///< every write, delete and read of the file
    std::uint64_t committed = 0; ///< sequence of the newest snapshot written or cleared; under saveLock
    std::atomic<std::uint64_t> nextSequence{0};

    std::mutex writerMutex; ///< guards the fields below
    std::condition_variable wake;  ///< a job came, or the writer is asked to stop
    std::condition_variable idle;  ///< no job is waiting and none is being written
    std::optional<WriteJob> pending; ///< only the newest: a newer snapshot replaces one not yet started
    bool writing = false;
    bool stop = false;
    std::thread* writer = nullptr; ///< the one writer thread, started by the first save, stopped by a drain
    std::function<void()> beforeWrite;

    [[nodiscard]] bool Idle() const { return !pending && !writing; }
};

bool s_backgroundSaves = true; ///< main thread only

WriterState*& StatePointer() {
    static WriterState* state = new WriterState();
    return state;
}

WriterState& State() {
    return *StatePointer();
}

/// In a forked child: the parent's state is left as it is (its locks and waits belong to threads that do
/// not exist here) and a fresh one carries on its order of saves.
void ForgetParentWriter() {
    WriterState* parent = StatePointer();
    auto* fresh = new WriterState();
    fresh->committed = parent->committed;
    fresh->nextSequence = parent->nextSequence.load();
    fresh->beforeWrite = parent->beforeWrite;
    StatePointer() = fresh;
}

void DrainAtExit() {
    (void)RecoverLevelData::DrainWriter();
}

/// A run that ends without the level controller's teardown still joins its writer, before the statics the
/// writer logs through are destroyed.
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

/// On the writer thread: the JSON is made here, so a move costs the main thread only the snapshot.
void WriteSnapshot(WriterState& state, const WriteJob& job, const std::function<void()>& beforeWrite) {
    try {
        if (beforeWrite) {
            beforeWrite();
        }
        std::lock_guard lock(state.saveLock);
        if (!Claim(state, job.sequence)) {
            return; // a newer save, a clear or a set-aside came first
        }
        if (std::optional<std::string> error = WriteFile(job.path, job.data.ToJson())) {
            Log::Error("Failed to save RecoverLevelData to file: " + *error);
        } else {
            Log::Info("RecoverLevelData saved to file: " + job.path.string());
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to save RecoverLevelData to file: ") + e.what());
    }
}

void RunWriter(WriterState* writerState) {
    WriterState& state = *writerState;
    std::unique_lock lock(state.writerMutex);
    while (true) {
        state.wake.wait(lock, [&] { return state.pending.has_value() || state.stop; });
        if (!state.pending) {
            return; // stopped with nothing left to write
        }
        const WriteJob job = std::move(*state.pending);
        state.pending.reset();
        state.writing = true;
        const std::function<void()> beforeWrite = state.beforeWrite;
        lock.unlock();
        WriteSnapshot(state, job, beforeWrite);
        lock.lock();
        state.writing = false;
        if (state.Idle()) {
            state.idle.notify_all();
        }
    }
}

/// Under writerMutex: the writer thread of this process, started when there is none.
void EnsureWriter(WriterState& state) {
    if (state.writer != nullptr) {
        return;
    }
    static const bool forkHandled = ::pthread_atfork(nullptr, nullptr, ForgetParentWriter) == 0;
    (void)forkHandled;
    EnsureDrainAtExit();
    state.stop = false;
    state.writer = new std::thread(RunWriter, &state);
}

/// Under saveLock: the unusable file goes aside (renamed beside itself), the reason logged.
void SetAsideLocked(const std::filesystem::path& path, const std::string& reason) {
    const std::filesystem::path aside = files::Exists(path) ? files::SetAside(path) : std::filesystem::path();
    Log::Error("Failed to load RecoverLevelData: " + reason +
               (aside.empty() ? std::string() : "; set aside as " + aside.string()));
}

RecoverLevelData::SnapshotSource& Source() {
    static RecoverLevelData::SnapshotSource source;
    return source;
}

bool GameActive() {
    const RecoverLevelData::SnapshotSource& source = Source();
    return source.isGameActive && source.isGameActive();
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
    const SnapshotSource& source = Source();
    if (!source.take) {
        return eng::Result<RecoverLevelData>::Fail("no level generator");
    }
    return source.take();
}

void RecoverLevelData::SetSnapshotSource(SnapshotSource source) {
    Source() = std::move(source);
}

void RecoverLevelData::SetBackgroundSavesEnabled(bool enabled) {
    s_backgroundSaves = enabled;
}

bool RecoverLevelData::BackgroundSavesEnabled() {
    return s_backgroundSaves;
}

void RecoverLevelData::SaveCurrentLevelData() {
    if (!GameActive() || !s_backgroundSaves) {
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
    try {
        WriteJob job{data, GetSaveFilePath(), 0};
        std::lock_guard lock(state.writerMutex);
        job.sequence = ++state.nextSequence;
        EnsureWriter(state);
        state.pending = std::move(job); // one not yet started would be skipped as older anyway
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to save RecoverLevelData to file: ") + e.what());
        return;
    }
    state.wake.notify_one();
}

void RecoverLevelData::SaveCurrentLevelDataSync() {
    if (!GameActive()) {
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

std::string RecoverLevelData::BoardDigest() const {
    std::vector<const RLATileData*> board;
    board.reserve(AllTileDataList.size());
    for (const RLATileData& tile : AllTileDataList) {
        board.push_back(&tile);
    }
    std::sort(board.begin(), board.end(), [](const RLATileData* a, const RLATileData* b) {
        return std::tie(a->layer, a->y, a->x) < std::tie(b->layer, b->y, b->x);
    });
    std::uint64_t hash = 14695981039346656037ULL; // FNV-1a
    const auto mix = [&hash](int value) {
        for (int i = 0; i < 4; ++i) {
            hash = (hash ^ ((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFFU)) * 1099511628211ULL;
        }
    };
    for (const RLATileData* tile : board) {
        mix(tile->layer);
        mix(tile->x);
        mix(tile->y);
        mix(tile->tileIndex);
        mix(static_cast<int>(tile->effectType));
    }
    mix(-1); // board and dock apart
    for (const RLATileData& tile : DockTileIndices) {
        mix(tile.tileIndex);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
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
    if (state.writer == nullptr) {
        return true;
    }
    return state.idle.wait_for(lock, timeout, [&] { return state.Idle(); });
}

bool RecoverLevelData::DrainWriter(std::chrono::milliseconds timeout) {
    WriterState& state = State();
    std::thread* writer = nullptr;
    {
        std::unique_lock lock(state.writerMutex);
        if (state.writer == nullptr) {
            return true;
        }
        if (!state.idle.wait_for(lock, timeout, [&] { return state.Idle(); })) {
            Log::Warning("RecoverLevelData: the last snapshot is still being written at shutdown");
            return false; // the state is never freed, so the writer may still finish safely
        }
        state.stop = true;
        writer = std::exchange(state.writer, nullptr);
    }
    state.wake.notify_all();
    writer->join();
    delete writer;
    return true;
}

void RecoverLevelData::SetBeforeWriteHook(std::function<void()> hook) {
    std::lock_guard lock(State().writerMutex);
    State().beforeWrite = std::move(hook);
}

} // namespace app

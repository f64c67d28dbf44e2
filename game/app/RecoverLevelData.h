// The snapshot of the level in progress: its record, its file, and the rules for writing, reading and clearing.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "game/app/TileEffectType.h"

namespace app {

/// The file "RecoverLevelData.json" in the data folder. Every access to it holds one lock; each snapshot gets
/// a sequence number when it is saved, and a background write whose snapshot is older than the last one
/// written or cleared writes nothing, so a newer save or a clear is never undone. Files are replaced whole.
/// Background saves go to one writer thread that holds at most one waiting snapshot, the newest.
class RecoverLevelData {
public:
    struct RLATileData {
        int layer = 0;     ///< the tile's layer id; 0 is the top layer
        int x = 0;         ///< grid column
        int y = 0;         ///< grid row
        int tileIndex = 0; ///< index of the tile's kind
        int dockIndex = 0; ///< always 0: the dock order is the list order
        board::TileEffectType effectType = board::TileEffectType::None;
        std::string effectData; ///< the effect's own save text

        template <class V> void Visit(V& v) {
            v("layer", layer);
            v("x", x);
            v("y", y);
            v("tileIndex", tileIndex);
            v("dockIndex", dockIndex);
            v("effectType", effectType);
            v("effectData", effectData);
        }
        bool operator==(const RLATileData&) const = default;
    };

    static constexpr std::string_view saveFileName = "RecoverLevelData.json";
    /// How long the shutdown waits for a writer still running.
    static constexpr std::chrono::milliseconds WRITER_DRAIN_LIMIT{2000};

    int LevelIndex = 0;
    std::string dynamicStr;
    int costTime = 0; ///< whole seconds spent in the level so far
    std::vector<RLATileData> AllTileDataList;
    std::vector<RLATileData> DockTileIndices; ///< left to right
    int goldTreeCol = 0;
    int goldTreeMaxCol = 0;

    template <class V> void Visit(V& v) {
        v("LevelIndex", LevelIndex);
        v("dynamicStr", dynamicStr);
        v("costTime", costTime);
        v("AllTileDataList", AllTileDataList);
        v("DockTileIndices", DockTileIndices);
        v("goldTreeCol", goldTreeCol);
        v("goldTreeMaxCol", goldTreeMaxCol);
    }

    /// While a level is active: snapshots it on this thread; the writer thread makes its JSON and writes it.
    static void SaveCurrentLevelData();
    /// Off: SaveCurrentLevelData does nothing (a bot playing thousands of levels has no use for them).
    static void SetBackgroundSavesEnabled(bool enabled);
    [[nodiscard]] static bool BackgroundSavesEnabled();
    /// While a level is active: snapshots it and writes it on this thread.
    static void SaveCurrentLevelDataSync();
    /// Deletes the file; a background write still pending then writes nothing.
    static void ClearCurrentLevelData();
    /// A snapshot the resume cannot use: the file is renamed beside itself and the reason logged; a
    /// background write still pending then writes nothing.
    static void SetAsideCurrentLevelData(const std::string& reason);
    /// The stored snapshot when the file exists, parses and is valid; a file that does not is set aside.
    [[nodiscard]] static std::optional<RecoverLevelData> GetCurrentLevelData();
    /// At least one board tile, and board plus dock tiles a multiple of 3.
    [[nodiscard]] bool IsValid() const;
    /// A digest of the board's kinds, places and effect types (in any order) and the dock's kinds (in order), as
    /// 16 hex digits: equal boards give equal digests.
    [[nodiscard]] std::string BoardDigest() const;
    [[nodiscard]] static std::filesystem::path GetSaveFilePath();
    [[nodiscard]] std::string ToJson() const;
    /// Every member must have its kind; members the record lacks are ignored.
    [[nodiscard]] static eng::Result<RecoverLevelData> FromJson(std::string_view json);
    /// Hands a snapshot to the writer thread without waiting; one still waiting there is replaced, as the
    /// newer one supersedes it.
    static void SaveToFileAsync(const RecoverLevelData& data);

    /// Waits up to timeout until no snapshot waits for the writer or is being written; true when so.
    static bool WaitForWriter(std::chrono::milliseconds timeout);
    /// At shutdown: waits up to timeout for the writer to finish and joins it; false (logged) when it is
    /// still busy. A later save starts a new writer.
    static bool DrainWriter(std::chrono::milliseconds timeout = WRITER_DRAIN_LIMIT);
    /// Runs on the writer thread before each write takes the lock, for tests; an empty function removes it.
    static void SetBeforeWriteHook(std::function<void()> hook);

    /// Where snapshots come from, installed by the level's side (the board), so the snapshot reads no
    /// controller state itself. Without a source no level is active. Main thread only.
    struct SnapshotSource {
        std::function<bool()> isGameActive;                  ///< a level is being played
        std::function<eng::Result<RecoverLevelData>()> take; ///< the running level as a record
    };
    static void SetSnapshotSource(SnapshotSource source);

    bool operator==(const RecoverLevelData&) const = default;

private:
    /// The running level as a record, or why it could not be read.
    [[nodiscard]] static eng::Result<RecoverLevelData> TakeSnapshot();
    /// TakeSnapshot with an exception turned into a failure.
    [[nodiscard]] static eng::Result<RecoverLevelData> TakeSnapshotGuarded();
};

} // namespace app

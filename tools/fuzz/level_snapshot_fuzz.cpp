// Fuzz target: any text as the level snapshot, through the checks a restore makes against the shipped
// levels; what reads must write back the same.
#include "FuzzSupport.h"
#include "game/app/RecoverLevelData.h"
#include "game/board/LevelData.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelRestore.h"

#include <memory>

using app::RecoverLevelData;

namespace {

// Loads the levels on the first call and keeps them for the life of the process, so later inputs
// reuse the same database.
const board::LevelDatabase& Database() {
    static const std::unique_ptr<board::LevelDatabase> database = [] {
        auto loaded = board::LevelDatabase::Load();
        if (!loaded.ok()) {
            fuzz::Fail("the shipped level database does not load");
        }
        return std::move(loaded.value());
    }();
    return *database;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    const board::LevelDatabase& database = Database();
    auto parsed = RecoverLevelData::FromJson(fuzz::Text(data, size));
    if (!parsed.ok()) {
        return 0;
    }
    const RecoverLevelData& snapshot = parsed.value();
    const std::string once = snapshot.ToJson();
    auto again = RecoverLevelData::FromJson(once);
    // Compares the snapshots as values, so a field that FromJson reads but ToJson omits shows up
    // here if it held something other than its default.
    if (!again.ok() || !(again.value() == snapshot)) {
        fuzz::Fail("the snapshot changes on a round trip");
    }
    // Check runs only on snapshots that pass IsValid. A refusal by either ends the input quietly,
    // since most text that parses need not fit a shipped level.
    if (!snapshot.IsValid() || !board::LevelRestore::Check(snapshot, database).ok()) {
        return 0;
    }
    // A null level skips the loop. The results are dropped: these calls are here to run with both
    // flag values, not to be compared.
    if (const board::LevelData* level = database.GetLevel(snapshot.LevelIndex)) {
        for (const RecoverLevelData::RLATileData& entry : snapshot.AllTileDataList) {
            (void)board::LevelRestore::IsOnLayout(entry, *level);
            (void)board::LevelRestore::RestoresEffect(entry, false);
            (void)board::LevelRestore::RestoresEffect(entry, true);
        }
    }
    return 0;
}

// Fuzz target: any text as a layout file; what reads writes a file that reads back the same, and the quick
// layout reader takes only what the JSON path reads, reading it the same.
#include "FuzzSupport.h"
#include "engine/data/Json.h"
#include "game/board/LevelDataJson.h"
#include "game/board/LevelDatabaseLayoutReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    const std::string text(fuzz::Text(data, size));
    const std::optional<board::LevelData> quick = board::LevelDatabaseLayoutReader::Read(text);
    auto parsed = eng::json::Parse(text);
    if (!parsed.ok()) {
        if (quick) {
            fuzz::Fail("the quick layout reader takes a text that is no JSON");
        }
        return 0;
    }
    auto level = board::LevelDataJson::Read(parsed.value(), "fuzz");
    if (!level.ok()) {
        if (quick) {
            fuzz::Fail("the quick layout reader takes a layout the JSON path refuses");
        }
        return 0;
    }
    if (quick && board::LevelDataJson::Write(*quick) != board::LevelDataJson::Write(level.value())) {
        fuzz::Fail("the quick layout reader reads a layout otherwise than the JSON path");
    }
    (void)level.value().GetAmountOfFilledCells();
    (void)level.value().Difficulty();
    (void)level.value().GetLevelCurCntStr();
    const eng::json::Json once = board::LevelDataJson::Write(level.value());
    auto again = board::LevelDataJson::Read(once, "fuzz (written)");
    if (!again.ok()) {
        fuzz::Fail("a written layout does not read back");
    }
    if (board::LevelDataJson::Write(again.value()) != once) {
        fuzz::Fail("a layout changes on a round trip");
    }
    return 0;
}

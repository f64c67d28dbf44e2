// Fuzz target: any text as a layout file; what reads writes a file that reads back the same.
#include "FuzzSupport.h"
#include "engine/data/Json.h"
#include "game/board/LevelDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    auto parsed = eng::json::Parse(fuzz::Text(data, size));
    if (!parsed.ok()) {
        return 0;
    }
    auto level = board::LevelDataJson::Read(parsed.value(), "fuzz");
    if (!level.ok()) {
        return 0;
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

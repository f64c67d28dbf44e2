// Fuzz target: any text through the level generator's text parsers: the configuration text, its lists and
// the placement strategy.
#include "FuzzSupport.h"
#include "game/board/LevelGenFunc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    const std::string text(fuzz::Text(data, size));
    board::LevelGenFunc generator;
    const bool taken = generator.ParseDynamicConfig(text);
    if (taken != board::LevelGenFunc::IsWellFormedConfig(text)) {
        fuzz::Fail("IsWellFormedConfig disagrees with ParseDynamicConfig");
    }
    (void)board::LevelGenFunc::ParseStringToList(text);
    (void)board::LevelGenFunc::ParseStrategyGenData(text);
    (void)board::LevelGenFunc::ParseStrategyGenData(generator.GetDynamicData().sameColorStr);
    return 0;
}

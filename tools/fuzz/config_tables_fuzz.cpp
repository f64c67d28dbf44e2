// Fuzz target: any text as a configuration table file, read as each of the twelve tables. Bad data must
// raise the tables' own errors, nothing else.
#include "FuzzSupport.h"
#include "game/app/config/ConfigFiles.h"
#include "game/app/config/Tables.h"

namespace {

template <class Table> void Read(const cfg::Json& document) {
    try {
        const Table table(document);
        for (const auto& row : table.DataList()) {
            (void)row->ToString();
        }
    } catch (const cfg::ConfigError&) {
    } catch (const cfg::ConfigFormatError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    cfg::Json document;
    try {
        document = cfg::ParseConfigText("fuzz", std::string(fuzz::Text(data, size)));
    } catch (const cfg::ConfigError&) {
        return 0;
    }
    using namespace cfg::Game;
    Read<TbGameLeveConfig>(document);
    Read<TbGameLevelTilesCfg>(document);
    Read<TbPayProductCfg>(document);
    Read<TbGameBgShow>(document);
    Read<TbLevelPassCfg>(document);
    Read<TbShopCfg>(document);
    Read<TbShopCoinShowCfg>(document);
    Read<TbActivityCircleAwardCfg>(document);
    Read<TbGoldMahjongRankAwardCfg>(document);
    Read<TbGoldMahjongRobotCfg>(document);
    Read<TbCSVRobotNameCfg>(document);
    Read<TbLevelAdReward>(document);
    return 0;
}

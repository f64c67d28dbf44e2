/*
 * Builds every table in one pass, asking the loader for each document by the table's own
 * FILE_NAME.
 */
#include "game/app/config/Tables.h"

namespace cfg {
namespace {

// The document is local to this call, so a table must not keep references into it.
template <class Table> Table Load(const Tables::Loader& loader) {
    const std::optional<Json> document = loader(std::string(Table::FILE_NAME));
    if (!document) {
        throw ConfigError("config table " + std::string(Table::FILE_NAME) + ": the file is missing");
    }
    return Table(*document);
}

} // namespace

// The member declarations in the header set the load order, not this list; a new table needs the
// same place there and in FILE_NAMES.
Tables::Tables(const Loader& loader)
    : m_tbGameLeveConfig(Load<Game::TbGameLeveConfig>(loader)),
      m_tbGameLevelTilesCfg(Load<Game::TbGameLevelTilesCfg>(loader)),
      m_tbPayProductCfg(Load<Game::TbPayProductCfg>(loader)), m_tbGameBgShow(Load<Game::TbGameBgShow>(loader)),
      m_tbLevelPassCfg(Load<Game::TbLevelPassCfg>(loader)), m_tbShopCfg(Load<Game::TbShopCfg>(loader)),
      m_tbShopCoinShowCfg(Load<Game::TbShopCoinShowCfg>(loader)),
      m_tbActivityCircleAwardCfg(Load<Game::TbActivityCircleAwardCfg>(loader)),
      m_tbGoldMahjongRankAwardCfg(Load<Game::TbGoldMahjongRankAwardCfg>(loader)),
      m_tbGoldMahjongRobotCfg(Load<Game::TbGoldMahjongRobotCfg>(loader)),
      m_tbCSVRobotNameCfg(Load<Game::TbCSVRobotNameCfg>(loader)),
      m_tbLevelAdReward(Load<Game::TbLevelAdReward>(loader)) {}

} // namespace cfg

// The registry of the twelve configuration tables, built once from a loader.
#pragma once

#include "game/app/config/ConfigRowBase.h"
#include "game/app/config/TbActivityCircleAwardCfg.h"
#include "game/app/config/TbCSVRobotNameCfg.h"
#include "game/app/config/TbGameBgShow.h"
#include "game/app/config/TbGameLeveConfig.h"
#include "game/app/config/TbGameLevelTilesCfg.h"
#include "game/app/config/TbGoldMahjongRankAwardCfg.h"
#include "game/app/config/TbGoldMahjongRobotCfg.h"
#include "game/app/config/TbLevelAdReward.h"
#include "game/app/config/TbLevelPassCfg.h"
#include "game/app/config/TbPayProductCfg.h"
#include "game/app/config/TbShopCfg.h"
#include "game/app/config/TbShopCoinShowCfg.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cfg {

/// The twelve tables, each built once by the constructor and never replaced.
class Tables {
public:
    /// Gives the document of a table file (by file name, without folder or extension), or
    /// none when there is no such file; raises ConfigError when the text is no JSON.
    using Loader = std::function<std::optional<Json>(const std::string& fileName)>;

    /// The file names in load order.
    static constexpr std::array<std::string_view, 12> FILE_NAMES = {
        Game::TbGameLeveConfig::FILE_NAME,
        Game::TbGameLevelTilesCfg::FILE_NAME,
        Game::TbPayProductCfg::FILE_NAME,
        Game::TbGameBgShow::FILE_NAME,
        Game::TbLevelPassCfg::FILE_NAME,
        Game::TbShopCfg::FILE_NAME,
        Game::TbShopCoinShowCfg::FILE_NAME,
        Game::TbActivityCircleAwardCfg::FILE_NAME,
        Game::TbGoldMahjongRankAwardCfg::FILE_NAME,
        Game::TbGoldMahjongRobotCfg::FILE_NAME,
        Game::TbCSVRobotNameCfg::FILE_NAME,
        Game::TbLevelAdReward::FILE_NAME,
    };

    /// Loads the tables in load order; raises ConfigError at the first missing file, bad
    /// document, bad row or repeated id, and nothing built so far survives.
    explicit Tables(const Loader& loader);

    [[nodiscard]] const Game::TbGameLeveConfig& TbGameLeveConfig() const { return m_tbGameLeveConfig; }
    [[nodiscard]] const Game::TbGameLevelTilesCfg& TbGameLevelTilesCfg() const { return m_tbGameLevelTilesCfg; }
    [[nodiscard]] const Game::TbPayProductCfg& TbPayProductCfg() const { return m_tbPayProductCfg; }
    [[nodiscard]] const Game::TbGameBgShow& TbGameBgShow() const { return m_tbGameBgShow; }
    [[nodiscard]] const Game::TbLevelPassCfg& TbLevelPassCfg() const { return m_tbLevelPassCfg; }
    [[nodiscard]] const Game::TbShopCfg& TbShopCfg() const { return m_tbShopCfg; }
    [[nodiscard]] const Game::TbShopCoinShowCfg& TbShopCoinShowCfg() const { return m_tbShopCoinShowCfg; }
    [[nodiscard]] const Game::TbActivityCircleAwardCfg& TbActivityCircleAwardCfg() const {
        return m_tbActivityCircleAwardCfg;
    }
    [[nodiscard]] const Game::TbGoldMahjongRankAwardCfg& TbGoldMahjongRankAwardCfg() const {
        return m_tbGoldMahjongRankAwardCfg;
    }
    [[nodiscard]] const Game::TbGoldMahjongRobotCfg& TbGoldMahjongRobotCfg() const { return m_tbGoldMahjongRobotCfg; }
    [[nodiscard]] const Game::TbCSVRobotNameCfg& TbCSVRobotNameCfg() const { return m_tbCSVRobotNameCfg; }
    [[nodiscard]] const Game::TbLevelAdReward& TbLevelAdReward() const { return m_tbLevelAdReward; }

private:
    // Declared in load order: members are built in this order.
    Game::TbGameLeveConfig m_tbGameLeveConfig;
    Game::TbGameLevelTilesCfg m_tbGameLevelTilesCfg;
    Game::TbPayProductCfg m_tbPayProductCfg;
    Game::TbGameBgShow m_tbGameBgShow;
    Game::TbLevelPassCfg m_tbLevelPassCfg;
    Game::TbShopCfg m_tbShopCfg;
    Game::TbShopCoinShowCfg m_tbShopCoinShowCfg;
    Game::TbActivityCircleAwardCfg m_tbActivityCircleAwardCfg;
    Game::TbGoldMahjongRankAwardCfg m_tbGoldMahjongRankAwardCfg;
    Game::TbGoldMahjongRobotCfg m_tbGoldMahjongRobotCfg;
    Game::TbCSVRobotNameCfg m_tbCSVRobotNameCfg;
    Game::TbLevelAdReward m_tbLevelAdReward;
};

} // namespace cfg

// The generation settings of each level (GameLevelConfig) and their table TbGameLeveConfig.
#pragma once

#include "game/app/config/ConfigTable.h"
#include "game/app/config/RowReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cfg::Game {

/// The generation settings and display data of one level.
class GameLevelConfig final : public ConfigRowBase {
public:
    static constexpr int32_t TYPE_ID = 43195032;

    /// Reads every field in declaration order; raises ConfigFormatError at the first bad one.
    explicit GameLevelConfig(const Json& node);
    /// Takes every field as given, with no checks.
    GameLevelConfig(int id, std::string passRate, int difficulty, std::string defaultCfg, std::string win1,
                    std::string win2, std::string win3, std::string win4, std::string fail1, std::string fail2,
                    std::string fail3, std::string fail4, std::string nonetwork, std::vector<int> tileIndexInclude);

    [[nodiscard]] static std::shared_ptr<const GameLevelConfig> DeserializeGameLevelConfig(const Json& node);

    [[nodiscard]] int Id() const { return m_id; }
    [[nodiscard]] const std::string& PassRate() const { return m_passRate; }
    [[nodiscard]] int Difficulty() const { return m_difficulty; }
    [[nodiscard]] const std::string& DefaultCfg() const { return m_defaultCfg; }
    [[nodiscard]] const std::string& Win1() const { return m_win1; }
    [[nodiscard]] const std::string& Win2() const { return m_win2; }
    [[nodiscard]] const std::string& Win3() const { return m_win3; }
    [[nodiscard]] const std::string& Win4() const { return m_win4; }
    [[nodiscard]] const std::string& Fail1() const { return m_fail1; }
    [[nodiscard]] const std::string& Fail2() const { return m_fail2; }
    [[nodiscard]] const std::string& Fail3() const { return m_fail3; }
    [[nodiscard]] const std::string& Fail4() const { return m_fail4; }
    [[nodiscard]] const std::string& Nonetwork() const { return m_nonetwork; }
    [[nodiscard]] const std::vector<int>& TileIndexInclude() const { return m_tileIndexInclude; }

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] int32_t GetTypeId() const override { return TYPE_ID; }

private:
    explicit GameLevelConfig(const RowReader& reader);

    int m_id = 0;             ///< level number
    std::string m_passRate;   ///< pass rate in percent, with or without a trailing "%"; empty for none
    int m_difficulty = 0;     ///< 0 normal, 1 and 2 the harder grades of the badge
    std::string m_defaultCfg; ///< generation text with no streak, after one win, or when the chosen one is empty
    std::string m_win1;       ///< after 2 wins in a row
    std::string m_win2;       ///< after 3 or 4 wins in a row
    std::string m_win3;       ///< after 5 or 6 wins in a row
    std::string m_win4;       ///< after 7 or more wins in a row
    std::string m_fail1;      ///< after 1 or 2 losses in a row
    std::string m_fail2;      ///< after 3 or 4 losses in a row
    std::string m_fail3;      ///< after 5 to 8 losses in a row
    std::string m_fail4;      ///< after 9 or more losses in a row
    std::string m_nonetwork;  ///< used while the network is lost and no-ads is not owned
    std::vector<int> m_tileIndexInclude; ///< tile-kind indexes the level uses first
};

/// The level settings, keyed by level number (level index + 1).
class TbGameLeveConfig final : public ConfigTable<GameLevelConfig> {
public:
    static constexpr std::string_view FILE_NAME = "game_tbgameleveconfig";
    static constexpr std::string_view REGISTERED_NAME = "Game.TbGameLeveConfig";

    explicit TbGameLeveConfig(const Json& document);
};

} // namespace cfg::Game

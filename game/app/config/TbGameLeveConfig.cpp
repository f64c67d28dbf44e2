/*
 * Reads the settings of each level from JSON, prints them as text and builds their table through
 * the base class. The generation texts are stored as plain strings; nothing here parses them or
 * picks one by streak.
 */
#include "game/app/config/TbGameLeveConfig.h"

#include <utility>

namespace cfg::Game {

GameLevelConfig::GameLevelConfig(const Json& node) : GameLevelConfig(RowReader(node)) {}

// "Difficulty" and "TileIndexInclude" start with a capital in the JSON, unlike the other keys, and
// matching is exact, so changing their case makes each row fail as missing a field. The texts may
// be empty but must be present. passRate must be a JSON string: "85%" loads, the bare number 85
// throws.
GameLevelConfig::GameLevelConfig(const RowReader& reader)
    : m_id(reader.Int("id")), m_passRate(reader.String("passRate")), m_difficulty(reader.Int("Difficulty")),
      m_defaultCfg(reader.String("defaultCfg")), m_win1(reader.String("win1")), m_win2(reader.String("win2")),
      m_win3(reader.String("win3")), m_win4(reader.String("win4")), m_fail1(reader.String("fail1")),
      m_fail2(reader.String("fail2")), m_fail3(reader.String("fail3")), m_fail4(reader.String("fail4")),
      m_nonetwork(reader.String("nonetwork")), m_tileIndexInclude(reader.IntList("TileIndexInclude")) {}

// The string parameters follow the member order, wins before fails; a swapped pair would still
// compile and put a text under the wrong streak.
GameLevelConfig::GameLevelConfig(int id, std::string passRate, int difficulty, std::string defaultCfg, std::string win1,
                                 std::string win2, std::string win3, std::string win4, std::string fail1,
                                 std::string fail2, std::string fail3, std::string fail4, std::string nonetwork,
                                 std::vector<int> tileIndexInclude)
    : m_id(id), m_passRate(std::move(passRate)), m_difficulty(difficulty), m_defaultCfg(std::move(defaultCfg)),
      m_win1(std::move(win1)), m_win2(std::move(win2)), m_win3(std::move(win3)), m_win4(std::move(win4)),
      m_fail1(std::move(fail1)), m_fail2(std::move(fail2)), m_fail3(std::move(fail3)), m_fail4(std::move(fail4)),
      m_nonetwork(std::move(nonetwork)), m_tileIndexInclude(std::move(tileIndexInclude)) {}

std::shared_ptr<const GameLevelConfig> GameLevelConfig::DeserializeGameLevelConfig(const Json& node) {
    return std::make_shared<const GameLevelConfig>(node);
}

std::string GameLevelConfig::ToString() const {
    return RowText()
        .Add("Id", m_id)
        .Add("PassRate", m_passRate)
        .Add("Difficulty", m_difficulty)
        .Add("DefaultCfg", m_defaultCfg)
        .Add("Win1", m_win1)
        .Add("Win2", m_win2)
        .Add("Win3", m_win3)
        .Add("Win4", m_win4)
        .Add("Fail1", m_fail1)
        .Add("Fail2", m_fail2)
        .Add("Fail3", m_fail3)
        .Add("Fail4", m_fail4)
        .Add("Nonetwork", m_nonetwork)
        .Add("TileIndexInclude", m_tileIndexInclude)
        .Str();
}

TbGameLeveConfig::TbGameLeveConfig(const Json& document) : ConfigTable(FILE_NAME, document) {}

} // namespace cfg::Game

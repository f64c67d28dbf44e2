/*
 * Builds a level-pass stage from a JSON object or from given values, prints it as text, and starts
 * its table through the ConfigTable base.
 */
#include "game/app/config/TbLevelPassCfg.h"

#include <utility>

namespace cfg::Game {

LevelPassCfg::LevelPassCfg(const Json& node) : LevelPassCfg(RowReader(node)) {}

// C++ initialises members in declaration order, whatever order is written here, so keep both
// alike: with progressValue and award both bad, the error concerns progressValue.
LevelPassCfg::LevelPassCfg(const RowReader& reader)
    : m_id(reader.Int("id")), m_progressValue(reader.Int("progressValue")), m_addValue(reader.Int("addValue")),
      m_award(reader.StringList("award")) {}

LevelPassCfg::LevelPassCfg(int id, int progressValue, int addValue, std::vector<std::string> award)
    : m_id(id), m_progressValue(progressValue), m_addValue(addValue), m_award(std::move(award)) {}

std::shared_ptr<const LevelPassCfg> LevelPassCfg::DeserializeLevelPassCfg(const Json& node) {
    return std::make_shared<const LevelPassCfg>(node);
}

std::string LevelPassCfg::ToString() const {
    return RowText()
        .Add("Id", m_id)
        .Add("ProgressValue", m_progressValue)
        .Add("AddValue", m_addValue)
        .Add("Award", m_award)
        .Str();
}

TbLevelPassCfg::TbLevelPassCfg(const Json& document) : ConfigTable(FILE_NAME, document) {}

} // namespace cfg::Game

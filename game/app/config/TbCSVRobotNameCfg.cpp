/*
 * Reads robot name rows from JSON, prints them, and passes the table's document to the base class
 * with its file name.
 */
#include "game/app/config/TbCSVRobotNameCfg.h"

#include <utility>

namespace cfg::Game {

CSVRobotNameCfg::CSVRobotNameCfg(const Json& node) : CSVRobotNameCfg(RowReader(node)) {}

// An empty playerName is accepted; a missing one throws.
CSVRobotNameCfg::CSVRobotNameCfg(const RowReader& reader)
    : m_id(reader.Int("id")), m_playerName(reader.String("playerName")) {}

CSVRobotNameCfg::CSVRobotNameCfg(int id, std::string playerName) : m_id(id), m_playerName(std::move(playerName)) {}

// A bad row throws out of make_shared, so the caller never gets a half-filled row.
std::shared_ptr<const CSVRobotNameCfg> CSVRobotNameCfg::DeserializeCSVRobotNameCfg(const Json& node) {
    return std::make_shared<const CSVRobotNameCfg>(node);
}

std::string CSVRobotNameCfg::ToString() const {
    return RowText().Add("Id", m_id).Add("PlayerName", m_playerName).Str();
}

TbCSVRobotNameCfg::TbCSVRobotNameCfg(const Json& document) : ConfigTable(FILE_NAME, document) {}

} // namespace cfg::Game

/*
 * Reads colour group rows from JSON, prints them as text and builds their table through the base
 * class.
 */
#include "game/app/config/TbGameLevelTilesCfg.h"

#include <utility>

namespace cfg::Game {

GameLevelTilesCfg::GameLevelTilesCfg(const Json& node) : GameLevelTilesCfg(RowReader(node)) {}

// sameColorList is one string despite its name, so a JSON array here throws. Its content is kept
// unparsed.
GameLevelTilesCfg::GameLevelTilesCfg(const RowReader& reader)
    : m_id(reader.Int("id")), m_sameColorList(reader.String("sameColorList")) {}

GameLevelTilesCfg::GameLevelTilesCfg(int id, std::string sameColorList)
    : m_id(id), m_sameColorList(std::move(sameColorList)) {}

std::shared_ptr<const GameLevelTilesCfg> GameLevelTilesCfg::DeserializeGameLevelTilesCfg(const Json& node) {
    return std::make_shared<const GameLevelTilesCfg>(node);
}

std::string GameLevelTilesCfg::ToString() const {
    return RowText().Add("Id", m_id).Add("SameColorList", m_sameColorList).Str();
}

// FILE_NAME is a static constant, so it can be passed before the table object exists.
TbGameLevelTilesCfg::TbGameLevelTilesCfg(const Json& document) : ConfigTable(FILE_NAME, document) {}

} // namespace cfg::Game

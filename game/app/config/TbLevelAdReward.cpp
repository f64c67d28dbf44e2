/*
 * Builds a reel row, an id with a list of award strings, from a JSON object or from given values,
 * and gives ConfigTable the name and document of the table.
 */
#include "game/app/config/TbLevelAdReward.h"

#include <utility>

namespace cfg::Game {

CSVLevelAdReward::CSVLevelAdReward(const Json& node) : CSVLevelAdReward(RowReader(node)) {}

CSVLevelAdReward::CSVLevelAdReward(const RowReader& reader)
    : m_id(reader.Int("id")), m_award(reader.StringList("award")) {}

// The list is taken by value and moved, so a caller that passes a temporary avoids copying its
// strings.
CSVLevelAdReward::CSVLevelAdReward(int id, std::vector<std::string> award) : m_id(id), m_award(std::move(award)) {}

std::shared_ptr<const CSVLevelAdReward> CSVLevelAdReward::DeserializeCSVLevelAdReward(const Json& node) {
    return std::make_shared<const CSVLevelAdReward>(node);
}

std::string CSVLevelAdReward::ToString() const {
    return RowText().Add("Id", m_id).Add("Award", m_award).Str();
}

TbLevelAdReward::TbLevelAdReward(const Json& document) : ConfigTable(FILE_NAME, document) {}

} // namespace cfg::Game

/*
 * Reads league reward rows from JSON, prints them as text and builds their table through the base
 * class.
 */
#include "game/app/config/TbGoldMahjongRankAwardCfg.h"

#include <utility>

namespace cfg::Game {

GoldMahjongRankAwardCfg::GoldMahjongRankAwardCfg(const Json& node) : GoldMahjongRankAwardCfg(RowReader(node)) {}

// Only the element types are checked, not the length of rank or the order of its bounds.
GoldMahjongRankAwardCfg::GoldMahjongRankAwardCfg(const RowReader& reader)
    : m_id(reader.Int("id")), m_rank(reader.IntList("rank")), m_award(reader.StringList("award")) {}

GoldMahjongRankAwardCfg::GoldMahjongRankAwardCfg(int id, std::vector<int> rank, std::vector<std::string> award)
    : m_id(id), m_rank(std::move(rank)), m_award(std::move(award)) {}

std::shared_ptr<const GoldMahjongRankAwardCfg>
GoldMahjongRankAwardCfg::DeserializeGoldMahjongRankAwardCfg(const Json& node) {
    return std::make_shared<const GoldMahjongRankAwardCfg>(node);
}

// A row 2 for ranks 4 to 10 with award "a" gives "{ Id:2,Rank:[4,10],Award:[a],}".
std::string GoldMahjongRankAwardCfg::ToString() const {
    return RowText().Add("Id", m_id).Add("Rank", m_rank).Add("Award", m_award).Str();
}

TbGoldMahjongRankAwardCfg::TbGoldMahjongRankAwardCfg(const Json& document) : ConfigTable(FILE_NAME, document) {}

} // namespace cfg::Game

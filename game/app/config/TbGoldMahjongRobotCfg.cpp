/*
 * Turns one JSON object, or a set of given values, into a robot row that can print itself as
 * labelled text, and the table passes its file name and whole document to the ConfigTable base,
 * which is instantiated for this row type.
 */
#include "game/app/config/TbGoldMahjongRobotCfg.h"

#include <utility>

namespace cfg::Game {

GoldMahjongRobotCfg::GoldMahjongRobotCfg(const Json& node) : GoldMahjongRobotCfg(RowReader(node)) {}

GoldMahjongRobotCfg::GoldMahjongRobotCfg(const RowReader& reader)
    : m_id(reader.Int("id")), m_rank(reader.Int("rank")), m_pictureUrl(reader.String("pictureUrl")),
      m_score(reader.Int("score")), m_playerName(reader.String("playerName")) {}

GoldMahjongRobotCfg::GoldMahjongRobotCfg(int id, int rank, std::string pictureUrl, int score, std::string playerName)
    : m_id(id), m_rank(rank), m_pictureUrl(std::move(pictureUrl)), m_score(score), m_playerName(std::move(playerName)) {
}

std::shared_ptr<const GoldMahjongRobotCfg> GoldMahjongRobotCfg::DeserializeGoldMahjongRobotCfg(const Json& node) {
    // make_shared constructs the row from outside the class, so it goes through the public Json
    // constructor; the RowReader one is private.
    return std::make_shared<const GoldMahjongRobotCfg>(node);
}

std::string GoldMahjongRobotCfg::ToString() const {
    return RowText()
        .Add("Id", m_id)
        .Add("Rank", m_rank)
        .Add("PictureUrl", m_pictureUrl)
        .Add("Score", m_score)
        .Add("PlayerName", m_playerName)
        .Str();
}

TbGoldMahjongRobotCfg::TbGoldMahjongRobotCfg(const Json& document) : ConfigTable(FILE_NAME, document) {}

} // namespace cfg::Game

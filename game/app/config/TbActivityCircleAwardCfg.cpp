/*
 * Turns JSON rows into immutable wheel prizes and hands the whole document to the base table under
 * this table's file name. The public JSON constructor wraps the node in a RowReader, and the
 * private one pulls the fields from it.
 */
#include "game/app/config/TbActivityCircleAwardCfg.h"

#include <utility>

namespace cfg::Game {

ActivityCircleAwardCfg::ActivityCircleAwardCfg(const Json& node) : ActivityCircleAwardCfg(RowReader(node)) {}

// An award entry that is a number throws, as the list takes strings only.
ActivityCircleAwardCfg::ActivityCircleAwardCfg(const RowReader& reader)
    : m_id(reader.Int("id")), m_rate(reader.Int("rate")), m_award(reader.StringList("award")),
      m_poolArr(reader.IntList("poolArr")), m_ruleOrder(reader.Int("ruleOrder")) {}

ActivityCircleAwardCfg::ActivityCircleAwardCfg(int id, int rate, std::vector<std::string> award,
                                               std::vector<int> poolArr, int ruleOrder)
    : m_id(id), m_rate(rate), m_award(std::move(award)), m_poolArr(std::move(poolArr)), m_ruleOrder(ruleOrder) {}

std::shared_ptr<const ActivityCircleAwardCfg>
ActivityCircleAwardCfg::DeserializeActivityCircleAwardCfg(const Json& node) {
    return std::make_shared<const ActivityCircleAwardCfg>(node);
}

// Lists appear in brackets, for example "{ Id:1,Rate:10,Award:[a],PoolArr:[1,0],RuleOrder:2,}".
std::string ActivityCircleAwardCfg::ToString() const {
    return RowText()
        .Add("Id", m_id)
        .Add("Rate", m_rate)
        .Add("Award", m_award)
        .Add("PoolArr", m_poolArr)
        .Add("RuleOrder", m_ruleOrder)
        .Str();
}

TbActivityCircleAwardCfg::TbActivityCircleAwardCfg(const Json& document) : ConfigTable(FILE_NAME, document) {}

} // namespace cfg::Game

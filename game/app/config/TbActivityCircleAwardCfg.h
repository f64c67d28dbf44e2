// The daily wheel's prizes (ActivityCircleAwardCfg) and their table TbActivityCircleAwardCfg.
#pragma once

#include "game/app/config/ConfigTable.h"
#include "game/app/config/RowReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cfg::Game {

/// One prize of the daily award wheel.
class ActivityCircleAwardCfg final : public ConfigRowBase {
public:
    static constexpr int32_t TYPE_ID = 2104827938;

    /// Reads every field in declaration order; raises ConfigFormatError at the first bad one.
    explicit ActivityCircleAwardCfg(const Json& node);
    /// Takes every field as given, with no checks.
    ActivityCircleAwardCfg(int id, int rate, std::vector<std::string> award, std::vector<int> poolArr, int ruleOrder);

    [[nodiscard]] static std::shared_ptr<const ActivityCircleAwardCfg>
    DeserializeActivityCircleAwardCfg(const Json& node);

    [[nodiscard]] int Id() const { return m_id; }
    [[nodiscard]] int Rate() const { return m_rate; }
    [[nodiscard]] const std::vector<std::string>& Award() const { return m_award; }
    [[nodiscard]] const std::vector<int>& PoolArr() const { return m_poolArr; }
    [[nodiscard]] int RuleOrder() const { return m_ruleOrder; }

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] int32_t GetTypeId() const override { return TYPE_ID; }

private:
    explicit ActivityCircleAwardCfg(const RowReader& reader);

    int m_id = 0;                     ///< wheel slot number from 1
    int m_rate = 0;                   ///< draw weight, also shown as a percentage; negative counts as 0
    std::vector<std::string> m_award; ///< the prize: its first entry, an award text
    std::vector<int> m_poolArr;       ///< entry s is 1 when the prize can be drawn at spin s of the cycle
    int m_ruleOrder = 0;              ///< position in the rules list, ascending
};

/// The six wheel prizes, keyed by slot number.
class TbActivityCircleAwardCfg final : public ConfigTable<ActivityCircleAwardCfg> {
public:
    static constexpr std::string_view FILE_NAME = "game_tbactivitycircleawardcfg";
    static constexpr std::string_view REGISTERED_NAME = "Game.TbActivityCircleAwardCfg";

    explicit TbActivityCircleAwardCfg(const Json& document);
};

} // namespace cfg::Game

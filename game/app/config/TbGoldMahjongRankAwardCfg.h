// The league rewards by rank (GoldMahjongRankAwardCfg) and their table TbGoldMahjongRankAwardCfg.
#pragma once

#include "game/app/config/ConfigTable.h"
#include "game/app/config/RowReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cfg::Game {

/// The league reward for a rank or a range of ranks.
class GoldMahjongRankAwardCfg final : public ConfigRowBase {
public:
    static constexpr int32_t TYPE_ID = 1610986697;

    /// Reads every field in declaration order; raises ConfigFormatError at the first bad one.
    explicit GoldMahjongRankAwardCfg(const Json& node);
    /// Takes every field as given, with no checks.
    GoldMahjongRankAwardCfg(int id, std::vector<int> rank, std::vector<std::string> award);

    [[nodiscard]] static std::shared_ptr<const GoldMahjongRankAwardCfg>
    DeserializeGoldMahjongRankAwardCfg(const Json& node);

    [[nodiscard]] int Id() const { return m_id; }
    [[nodiscard]] const std::vector<int>& Rank() const { return m_rank; }
    [[nodiscard]] const std::vector<std::string>& Award() const { return m_award; }

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] int32_t GetTypeId() const override { return TYPE_ID; }

private:
    explicit GoldMahjongRankAwardCfg(const RowReader& reader);

    int m_id = 0;                     ///< row id
    std::vector<int> m_rank;          ///< [r]: rank r alone; [lo, hi]: ranks lo to hi inclusive
    std::vector<std::string> m_award; ///< award texts, all of them granted
};

/// The league rewards; the first row in file order that matches a rank gives its reward.
class TbGoldMahjongRankAwardCfg final : public ConfigTable<GoldMahjongRankAwardCfg> {
public:
    static constexpr std::string_view FILE_NAME = "game_tbgoldmahjongrankawardcfg";
    static constexpr std::string_view REGISTERED_NAME = "Game.TbGoldMahjongRankAwardCfg";

    explicit TbGoldMahjongRankAwardCfg(const Json& document);
};

} // namespace cfg::Game

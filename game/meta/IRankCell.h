// A league board row or top cell, as the board and the rank-change dialog use it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/app/config/TbGoldMahjongRankAwardCfg.h"
#include "game/app/data/RankData.h"

namespace eng {
class Node;
class RectTransform;
} // namespace eng

namespace meta {

class IRankCell {
public:
    using AwardCfgPtr = std::shared_ptr<const cfg::Game::GoldMahjongRankAwardCfg>;

    IRankCell() = default;
    IRankCell(const IRankCell&) = delete;
    IRankCell& operator=(const IRankCell&) = delete;
    virtual ~IRankCell() = default;

    virtual void UpdateData(const app::RankData::OneUserData& data) = 0;
    virtual void SetBtnClickCb(std::function<void(IRankCell&)> cb) = 0;
    [[nodiscard]] virtual eng::Node* GetAwardIconObj() const = 0;
    /// The award row of the remembered entry's place; none without one.
    [[nodiscard]] virtual AwardCfgPtr GetRankAwardData() const = 0;
    [[nodiscard]] virtual std::int64_t GetRank() const = 0;
    [[nodiscard]] virtual eng::RectTransform* GetLayoutNode() const = 0;
    /// The +N effect: the effect node moves under the cell's effect anchor and shows its "Collect_<n>" child
    /// (n = addNum capped at 6); after the cell's effect time it hides and action runs.
    virtual void PlayAddTreeAnim(eng::Node* effect, int addNum, std::function<void()> action) = 0;
    virtual void RefreshBgByMe() = 0;
    virtual void SetDefaultBg() = 0;

    static constexpr int MAX_ADD = 6;
};

} // namespace meta

namespace meta {
/// Puts the effect node under the anchor with a reset transform, shown, with only "Collect_<n>" of its
/// children "Collect_1" to "Collect_6" shown (n = addNum capped at 6).
void ShowAddTreeEffect(eng::Node* effect, eng::Node* anchor, int addNum);
} // namespace meta

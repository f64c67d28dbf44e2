// The league board's cells: a list row and a top-three cell.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/app/data/RankData.h"
#include "game/meta/IRankCell.h"
#include "game/views/UIRankCellNodeBase.h"
#include "game/views/UIRankTopCellBase.h"

namespace meta {

/// What both cells keep: the shown entry and the click callback.
template <class ViewBase> class RankCellOf : public ViewBase, public IRankCell {
public:
    void SetBtnClickCb(std::function<void(IRankCell&)> cb) override { mBtnFunc = std::move(cb); }
    [[nodiscard]] std::int64_t GetRank() const override { return mUserData.rank; }
    [[nodiscard]] eng::RectTransform* GetLayoutNode() const override { return this->viewRect(); }
    [[nodiscard]] const app::RankData::OneUserData& userData() const { return mUserData; }

protected:
    app::RankData::OneUserData mUserData;
    std::function<void(IRankCell&)> mBtnFunc;
};

class UINormalRankCell : public RankCellOf<UIRankCellNodeBase> {
public:
    static constexpr int AWARD_PLACES = 6; ///< places with the award mark
    static constexpr float ADD_EFFECT_SECONDS = 2.0f; ///< scaled

    void UpdateData(const app::RankData::OneUserData& data) override;
    [[nodiscard]] eng::Node* GetAwardIconObj() const override;
    [[nodiscard]] AwardCfgPtr GetRankAwardData() const override;
    void PlayAddTreeAnim(eng::Node* effect, int addNum, std::function<void()> action) override;
    void RefreshBgByMe() override;
    void SetDefaultBg() override;

protected:
    void OnClicked(eng::Button* button) override;
};

class UIRankTopCell : public RankCellOf<UIRankTopCellBase> {
public:
    static constexpr float ADD_EFFECT_SECONDS = 1.5f; ///< scaled

    void UpdateData(const app::RankData::OneUserData& data) override;
    [[nodiscard]] eng::Node* GetAwardIconObj() const override;
    [[nodiscard]] AwardCfgPtr GetRankAwardData() const override;
    void PlayAddTreeAnim(eng::Node* effect, int addNum, std::function<void()> action) override;
    void RefreshBgByMe() override {}
    void SetDefaultBg() override {}

protected:
    void OnClicked(eng::Button* button) override;
};

} // namespace meta

namespace BrineFramework {
class UIView;
class UIWidgetBehaviour;
} // namespace BrineFramework

namespace meta {
constexpr int TOP_RANK_CELLS = 3; ///< places shown in the top cells; the list rows start after them

/// The widget slot a cell is made on: the node's widget behaviour, or null.
[[nodiscard]] BrineFramework::UIWidgetBehaviour* SlotOf(eng::Node* node);
/// The top cells on the slots `tops` (one per top place), appended to `cells`.
void CreateTopCells(BrineFramework::UIView& owner, const eng::Ref<eng::RectTransform>* const (&tops)[TOP_RANK_CELLS],
                    std::vector<std::shared_ptr<IRankCell>>& cells);
/// The list row of a place past the top cells, on its "RankyCellNode (n)" under `list`, appended to `cells`
/// and shown; a missing row node is logged under `who` and adds nothing.
void CreateListRow(BrineFramework::UIView& owner, eng::Node* list, int place, std::string_view who,
                   std::vector<std::shared_ptr<IRankCell>>& cells);
/// The cell at an index of `cells`, or null.
[[nodiscard]] IRankCell* CellAt(const std::vector<std::shared_ptr<IRankCell>>& cells, int index);
/// The entries the league board shows now; none without the rank data.
[[nodiscard]] std::vector<app::RankData::Entry> ShownRankList();
/// Seconds to the season's end by the server clock: 0 without the event's rules, negative once past.
[[nodiscard]] std::int64_t SeasonSecondsLeft();
/// Puts `entries` into the rows in place order, a missing row made through `createRow(place)` first; after each
/// update `onRow(cell, entry, place)` runs. An entry without a row or without data is passed by.
void FillRankRows(const std::vector<std::shared_ptr<IRankCell>>& cells, const std::vector<app::RankData::Entry>& entries,
                  const std::function<void(int)>& createRow,
                  const std::function<void(IRankCell&, const app::RankData::OneUserData&, int)>& onRow);
/// Points every cell's award button at `onClick`.
void SetAwardClicks(const std::vector<std::shared_ptr<IRankCell>>& cells,
                    const std::function<void(IRankCell&)>& onClick);

/// The avatar sprite of a picture id; ids outside 1 to 12 read as 1.
[[nodiscard]] std::string AvatarSprite(const std::string& pictureUrl);
} // namespace meta

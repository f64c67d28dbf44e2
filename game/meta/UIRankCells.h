// The league board's cells: a list row and a top-three cell.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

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

/// The avatar sprite of a picture id; ids outside 1 to 12 read as 1.
[[nodiscard]] std::string AvatarSprite(const std::string& pictureUrl);
} // namespace meta

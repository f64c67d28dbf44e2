/*
 * Fills ranking rows from rank entries and plays the tree-gain effect on them. The creation
 * helpers append top cells first and list rows after them to one vector, so index i is meant to
 * hold place i + 1, and FillRankRows and CellAt's callers rely on that order. UpdateData copies
 * the entry into the cell; the award lookup, the own-row highlight and the top cell's score effect
 * read that copy later, so it must run before them.
 */
#include "game/meta/UIRankCells.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/meta/MetaViewHelpers.h"

using app::GPUserDataManager;
using app::GameData;
using app::GoldTreeActData;
using app::RankData;

namespace meta {

std::string AvatarSprite(const std::string& pictureUrl) {
    constexpr int AVATAR_COUNT = 12;
    int id = 0;
    try {
        std::size_t used = 0;
        id = std::stoi(pictureUrl, &used);
        // stoi stops at the first character it cannot use, so "7abc" gives 7 with used at 1;
        // comparing used with the full length turns that into 0.
        id = used == pictureUrl.size() ? id : 0;
    } catch (const std::exception&) {
        // stoi throws on empty or non-numeric text and on numbers too large for int; each ends as
        // picture 1 below.
        id = 0;
    }
    // Only a known picture id reaches the asset path.
    id = id >= 1 && id <= AVATAR_COUNT ? id : 1;
    return BrineFramework::UIView::LoadAtlasSprite("UserInfo", "Avatar_" + std::to_string(id));
}

} // namespace meta

namespace meta {

namespace {

IRankCell::AwardCfgPtr AwardOfRank(std::int64_t rank) {
    const GoldTreeActData* rules = GameData::GoldTreeActData();
    // The range is checked on the 64-bit rank, because the cast below could turn a huge rank into
    // a valid-looking small one.
    if (rules == nullptr || rank <= 0 || rank > INT_MAX) {
        return nullptr;
    }
    return rules->GetAwardCfgByRank(static_cast<int>(rank));
}

void SetAvatar(const eng::Ref<eng::Image>& image, const std::string& pictureUrl) {
    const std::string sprite = meta::AvatarSprite(pictureUrl);
    // With no sprite found, the image keeps the picture it had.
    if (image.Get() != nullptr && !sprite.empty()) {
        image->SetSprite(sprite);
    }
}

} // namespace

void UINormalRankCell::UpdateData(const RankData::OneUserData& data) {
    if (nameTxt.Get() != nullptr) {
        nameTxt->SetText(data.playerName);
    }
    if (scoreLb.Get() != nullptr) {
        scoreLb->SetText(std::to_string(data.score));
    }
    if (rankLb.Get() != nullptr) {
        rankLb->SetText(std::to_string(data.rank));
    }
    SetAvatar(headIcon, data.pictureUrl);
    mUserData = data;
    // AWARD_PLACES is 6, so rank 6 still shows the mark and rank 7 does not. It is set either way
    // because rows are refilled with other entries.
    meta::SetShown(meta::NodeOf(awardSp), data.rank < AWARD_PLACES + 1);
}

eng::Node* UINormalRankCell::GetAwardIconObj() const {
    return meta::NodeOf(awardSp);
}

IRankCell::AwardCfgPtr UINormalRankCell::GetRankAwardData() const {
    return AwardOfRank(mUserData.rank);
}

// Compares the id of the entry last given to UpdateData with the local player's; without the user
// data manager the row counts as someone else's.
void UINormalRankCell::RefreshBgByMe() {
    const GPUserDataManager* save = GPUserDataManager::Instance();
    const bool mine = save != nullptr && mUserData.playerId == save->GetUID();
    meta::SetShown(meta::NodeOf(cellBg2), mine);
    meta::SetShown(meta::NodeOf(cellBg1), !mine);
}

void UINormalRankCell::SetDefaultBg() {
    meta::SetShown(meta::NodeOf(cellBg1), true);
    meta::SetShown(meta::NodeOf(cellBg2), false);
}

void UINormalRankCell::OnClicked(eng::Button* button) {
    if (button == emptyButton.Get()) {
        // Runs a copy, so a callback that sets a new click callback on this cell does not destroy
        // the function being executed.
        if (std::function<void(IRankCell&)> cb = mBtnFunc) {
            cb(*this);
        }
    }
}

void UIRankTopCell::UpdateData(const RankData::OneUserData& data) {
    mUserData = data;
    if (nameLb.Get() != nullptr) {
        nameLb->SetText(data.playerName);
    }
    if (scoreLb.Get() != nullptr) {
        scoreLb->SetText(std::to_string(data.score));
    }
    SetAvatar(headIcon, data.pictureUrl);
}

eng::Node* UIRankTopCell::GetAwardIconObj() const {
    return meta::NodeOf(awardIcon);
}

IRankCell::AwardCfgPtr UIRankTopCell::GetRankAwardData() const {
    return AwardOfRank(mUserData.rank);
}

void UIRankTopCell::OnClicked(eng::Button* button) {
    UIRankTopCellBase::OnClicked(button);
    if (button == emptyButton.Get()) {
        if (std::function<void(IRankCell&)> cb = mBtnFunc) {
            cb(*this);
        }
    }
}

} // namespace meta

namespace meta {

// Moves one effect node onto the cell's anchor, so the same node can serve different cells in
// turn; without an anchor it stays under its present parent.
void ShowAddTreeEffect(eng::Node* effect, eng::Node* anchor, int addNum) {
    if (effect == nullptr) {
        return;
    }
    if (anchor != nullptr) {
        (void)effect->SetParent(anchor, false);
    }
    // Reset after the reparenting, so the offset, rotation and scale from the last use do not
    // carry over.
    effect->transform().SetLocal(eng::Vec3::Zero(), eng::Vec3::Zero(), eng::Vec3::One());
    effect->SetActive(true);
    // Of the children Collect_1 to Collect_MAX_ADD just the one matching the gain is shown: a gain
    // of 1 shows Collect_1, a gain above MAX_ADD shows the last, and 0 shows none.
    const int shown = std::min(addNum, IRankCell::MAX_ADD);
    for (int i = 1; i <= IRankCell::MAX_ADD; ++i) {
        SetShown(effect->Find("Collect_" + std::to_string(i)), i == shown);
    }
}

} // namespace meta

namespace meta {

namespace {

/// Hides the effect node after the cell's effect time (a view timer: it dies with the cell), then runs action.
void HideEffectLater(BrineFramework::UIView& cell, float seconds, eng::Node* effect, std::function<void()> after,
                     std::function<void()> action) {
    // The timer keeps a Ref instead of the raw pointer and asks it for the node only when the time
    // is up.
    eng::Ref<eng::Node> ref = effect;
    cell.Delay(seconds, [ref, after = std::move(after), action = std::move(action)] {
        meta::SetShown(ref.Get(), false);
        // The cell's own clean-up comes before the caller's action, so the action starts from a
        // finished cell.
        if (after) {
            after();
        }
        if (action) {
            action();
        }
    });
}

} // namespace

// The score text is not touched here, so a caller that wants it to change calls UpdateData from
// the action.
void UINormalRankCell::PlayAddTreeAnim(eng::Node* effect, int addNum, std::function<void()> action) {
    meta::ShowAddTreeEffect(effect, meta::NodeOf(effFromNode), addNum);
    HideEffectLater(*this, ADD_EFFECT_SECONDS, effect, {}, std::move(action));
}

void UIRankTopCell::PlayAddTreeAnim(eng::Node* effect, int addNum, std::function<void()> action) {
    meta::ShowAddTreeEffect(effect, meta::NodeOf(effFromNode), addNum);
    const std::int64_t score = mUserData.score;
    if (scoreLb.Get() != nullptr) {
        // The entry already holds the new score, so the label steps back first: with a score of
        // 120 and a gain of 1 it reads 119 during the effect and 120 after it. mUserData keeps 120
        // throughout.
        scoreLb->SetText(std::to_string(score - std::min(addNum, IRankCell::MAX_ADD)));
    }
    eng::Ref<eng::Text> label = scoreLb;
    HideEffectLater(
        *this, ADD_EFFECT_SECONDS, effect,
        [label, score] {
            if (label.Get() != nullptr) {
                label->SetText(std::to_string(score));
            }
        },
        std::move(action));
}

} // namespace meta

namespace meta {

BrineFramework::UIWidgetBehaviour* SlotOf(eng::Node* node) {
    return node != nullptr ? node->GetComponent<BrineFramework::UIWidgetBehaviour>() : nullptr;
}

void CreateTopCells(BrineFramework::UIView& owner, const eng::Ref<eng::RectTransform>* const (&tops)[TOP_RANK_CELLS],
                    std::vector<std::shared_ptr<IRankCell>>& cells) {
    for (int i = 0; i < TOP_RANK_CELLS; ++i) {
        // Appended in place order: with all three made, indexes 0 to 2 hold places 1 to 3.
        auto cell = BrineFramework::CreateWidget<UIRankTopCell>(owner, "cell" + std::to_string(i + 1),
                                                                SlotOf(NodeOf(*tops[i])));
        if (cell != nullptr) {
            cells.push_back(cell);
        }
    }
}

void CreateListRow(BrineFramework::UIView& owner, eng::Node* list, int place, std::string_view who,
                   std::vector<std::shared_ptr<IRankCell>>& cells) {
    // Row nodes are numbered from 1 after the top cells, so place 4 looks for "RankyCellNode (1)"
    // and place 10 for "RankyCellNode (7)".
    const std::string name = "RankyCellNode (" + std::to_string(place - TOP_RANK_CELLS) + ")";
    eng::Node* node = list != nullptr ? list->Find(name) : nullptr;
    if (node == nullptr) {
        eng::Log::Error(std::string(who) + ": no row node " + name + " for place " + std::to_string(place));
        return;
    }
    auto row = BrineFramework::CreateWidget<UINormalRankCell>(owner, "cell" + std::to_string(place), SlotOf(node));
    if (row != nullptr) {
        cells.push_back(row);
        // Shown only once its cell exists, so a row that cannot be filled is not switched on.
        node->SetActive(true);
    }
}

// Callers pass place - 1, so a place of 0 or one past the last row gives null instead of a read
// outside the vector.
IRankCell* CellAt(const std::vector<std::shared_ptr<IRankCell>>& cells, int index) {
    return index >= 0 && index < static_cast<int>(cells.size()) ? cells[index].get() : nullptr;
}

std::vector<app::RankData::Entry> ShownRankList() {
    app::RankData* rank = app::GameData::Rank();
    return rank != nullptr ? rank->GetRankList() : std::vector<app::RankData::Entry>{};
}

std::int64_t SeasonSecondsLeft() {
    app::GoldTreeActData* rules = app::GameData::GoldTreeActData();
    return rules != nullptr ? rules->GetEndTime() - app::GameData::GetServerTime() : 0;
}

void FillRankRows(const std::vector<std::shared_ptr<IRankCell>>& cells, const std::vector<app::RankData::Entry>& entries,
                  const std::function<void(int)>& createRow,
                  const std::function<void(IRankCell&, const app::RankData::OneUserData&, int)>& onRow) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int place = static_cast<int>(i) + 1;
        // createRow is expected to append to this same vector, which is why the size is read again
        // afterwards and rows are reached by index, not by iterator.
        if (static_cast<int>(cells.size()) < place) {
            createRow(place);
        }
        if (static_cast<int>(cells.size()) < place || entries[i] == nullptr) {
            continue; // no row node for this place: logged when it was looked up
        }
        cells[i]->UpdateData(*entries[i]);
        onRow(*cells[i], *entries[i], place);
    }
}

void SetAwardClicks(const std::vector<std::shared_ptr<IRankCell>>& cells,
                    const std::function<void(IRankCell&)>& onClick) {
    for (const auto& cell : cells) {
        cell->SetBtnClickCb(onClick);
    }
}

} // namespace meta

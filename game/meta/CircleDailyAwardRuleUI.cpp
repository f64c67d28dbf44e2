/*
 * Fills a fixed set of six cells from the prize table each time the panel opens. OnOpen takes the
 * rows from the activity data, sorts them by RuleOrder and writes icon, amount and chance into the
 * cell at the same position. With no activity data the list is empty and the cells keep what they
 * had.
 */
#include "game/meta/CircleDailyAwardRuleUI.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/app/data/ActivityData.h"
#include "game/app/data/GameData.h"
#include "game/meta/MetaViewHelpers.h"

using app::ActivityData;
using app::GameData;

namespace meta {

void CircleDailyAwardRuleUI::OnOpen() {
    CircleDailyAwardRuleUIBase::OnOpen();
    const ActivityData* activity = GameData::Activity();
    mDataList = activity != nullptr ? activity->GetActivityCircleAwardCfgs() : decltype(mDataList){};
    // The sort is stable, so rows with the same RuleOrder stay in table order.
    std::stable_sort(mDataList.begin(), mDataList.end(),
                     [](const auto& a, const auto& b) { return a->RuleOrder() < b->RuleOrder(); });
    BrineFramework::UIWidgetBehaviour* const cells[] = {cell1.Get(), cell2.Get(), cell3.Get(),
                                                        cell4.Get(), cell5.Get(), cell6.Get()};
    // Rows past the sixth are not shown. A missing cell is skipped together with its row; later
    // rows don't move up.
    for (std::size_t i = 0; i < 6 && i < mDataList.size(); ++i) {
        eng::Node* cell = cells[i] != nullptr ? cells[i]->node() : nullptr;
        if (cell == nullptr) {
            continue;
        }
        const auto& row = *mDataList[i];
        // An award text "7,50" gives the sprite item_7 and the label x50; a row with no award
        // gives item_0 and x0.
        const std::vector<std::string> parts =
            row.Award().empty() ? std::vector<std::string>{"0"} : meta::Split(row.Award().front(), ',');
        meta::SetSprite(cell->Find("icon"), LoadAtlasSprite("LevelAward", "item_" + parts[0]));
        if (auto* desc = cell->Find("rateDescLb") ? cell->Find("rateDescLb")->GetComponent<eng::Text>() : nullptr) {
            desc->SetText("x" + (parts.size() > 1 ? parts[1] : std::string("0")));
        }
        if (auto* rate = cell->Find("rateNumLb") ? cell->Find("rateNumLb")->GetComponent<eng::Text>() : nullptr) {
            rate->SetText(std::to_string(row.Rate()) + "%");
        }
    }
}

void CircleDailyAwardRuleUI::OnClicked(eng::Button* button) {
    CircleDailyAwardRuleUIBase::OnClicked(button);
    if (button == closeBtn.Get()) {
        (void)CloseSelf();
    }
}

} // namespace meta

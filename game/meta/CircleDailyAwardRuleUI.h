// The wheel's rules panel: every prize with its chance, in rule order.
#pragma once

#include <memory>
#include <vector>

#include "game/app/config/TbActivityCircleAwardCfg.h"
#include "game/views/CircleDailyAwardRuleCellBase.h"
#include "game/views/CircleDailyAwardRuleUIBase.h"

namespace meta {

class CircleDailyAwardRuleCell : public CircleDailyAwardRuleCellBase {
public:
    void UpdateData() {}
};

class CircleDailyAwardRuleUI : public CircleDailyAwardRuleUIBase {
protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;

private:
    std::vector<std::shared_ptr<const cfg::Game::ActivityCircleAwardCfg>> mDataList;
};

} // namespace meta

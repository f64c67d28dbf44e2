// The daily wheel's module: its prizes and the weighted draw of a spin's prize.
#pragma once

#include <memory>
#include <vector>

#include "game/app/config/TbActivityCircleAwardCfg.h"
#include "game/app/data/BaseData.h"

namespace app {

class ActivityData final : public BaseData {
public:
    using AwardCfgPtr = std::shared_ptr<const cfg::Game::ActivityCircleAwardCfg>;

    /// One wheel cell; nothing uses it.
    struct OneCellData {
        int cfg = 0;
    };

    ActivityData() = default;
    void OnInit() override {}
    void OnReset() override {}
    void OnRemove() override {}

    /// The wheel table's rows in file order; empty when the tables are not loaded. Read only: a caller
    /// that needs another order sorts its own copy.
    [[nodiscard]] const std::vector<AwardCfgPtr>& GetActivityCircleAwardCfgs() const;
    /// The prize of the spin with 0-based number useCnt, drawn by weight with the shared generator from
    /// the rows whose PoolArr holds 1 at useCnt; null when no row can be drawn.
    [[nodiscard]] AwardCfgPtr GetRandomAwardByCnt(int useCnt) const;
};

} // namespace app

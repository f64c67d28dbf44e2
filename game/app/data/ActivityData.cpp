// The daily wheel's weighted prize draw over the wheel table.
#include "game/app/data/ActivityData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Random.h"
#include "game/app/data/DataTables.h"

namespace app {

// The static empty list gives the returned reference something to refer to when the tables are not
// loaded.
const std::vector<ActivityData::AwardCfgPtr>& ActivityData::GetActivityCircleAwardCfgs() const {
    static const std::vector<AwardCfgPtr> s_none;
    const cfg::Tables* tables = datatables::Find("GetActivityCircleAwardCfgs");
    return tables != nullptr ? tables->TbActivityCircleAwardCfg().DataList() : s_none;
}

ActivityData::AwardCfgPtr ActivityData::GetRandomAwardByCnt(int useCnt) const {
    // A negative count would pass the signed size test below and then become a huge index.
    if (useCnt < 0) {
        return nullptr;
    }
    std::vector<AwardCfgPtr> candidates;
    std::int64_t total = 0;
    for (const AwardCfgPtr& row : GetActivityCircleAwardCfgs()) {
        const std::vector<int>& pool = row->PoolArr();
        // A PoolArr too short to have an entry for this spin leaves its row out; with three
        // entries a row can be drawn for useCnt 0 to 2 at most.
        if (static_cast<int>(pool.size()) > useCnt && pool[static_cast<size_t>(useCnt)] == 1) {
            candidates.push_back(row);
            total += std::max(row->Rate(), 0);
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    // With no positive rate among the candidates, each gets the same chance.
    if (total <= 0) {
        return candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
    }
    // Rates are ints; their sum fits an int for any table that lists fewer than two billion prizes.
    const int draw = eng::Random::Range(0, static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max())));
    std::int64_t running = 0;
    // Walks the cumulative rates: with rates 10, 30 and 60, draws 0 to 9 take the first row, 10 to
    // 39 the second and 40 to 99 the third. A negative rate counts as 0 here as in the total, so
    // its row is passed over.
    for (const AwardCfgPtr& row : candidates) {
        running += std::max(row->Rate(), 0);
        if (draw < running) {
            return row;
        }
    }
    return candidates.front();
}

} // namespace app

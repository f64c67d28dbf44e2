// The level-pass stages walked with a running start.
#include "game/app/data/LevelPassData.h"

#include <algorithm>
#include <cstdint>

#include "game/app/GPUserDataManager.h"
#include "game/app/data/DataTables.h"

namespace app {

// Maps a level index to its stage by laying the stages end to end and walking them in ascending
// Id. Initialisation must come first, since both the walk and the largest-Id lookup rely on the
// sorted list. The stage and point queries share one walk, so they agree about where a level
// belongs.
void LevelPassData::OnInit() {
    cfgList = datatables::Require("LevelPassData").TbLevelPassCfg().DataList();
    std::stable_sort(cfgList.begin(), cfgList.end(),
                     [](const LevelPassCfgPtr& a, const LevelPassCfgPtr& b) { return a->Id() < b->Id(); });
}

LevelPassData::Place LevelPassData::Find(int levelIdx) const {
    std::int64_t index = levelIdx;
    if (levelIdx == -1) {
        const GPUserDataManager* save = GPUserDataManager::Instance();
        index = save != nullptr ? std::max(save->GetLevelNum(), 0) : 0;
    }
    if (index < 0) {
        return {};
    }
    // Each stage covers the half-open range from start to end. With ProgressValue 5 then 10, index
    // 7 misses 0 to 4, falls in 5 to 14 and gets point 7 - 5 + 1 = 3.
    std::int64_t start = 0;
    for (const LevelPassCfgPtr& stage : cfgList) {
        const std::int64_t end = start + stage->ProgressValue();
        if (start <= index && index < end) {
            return {stage, static_cast<int>(index - start + 1)};
        }
        start = end;
    }
    return {};
}

LevelPassData::LevelPassCfgPtr LevelPassData::GetCurrentStageLevelCfg(int levelIdx) const {
    return Find(levelIdx).stage;
}

int LevelPassData::GetCurrentStagePoint(int levelIdx) const {
    return Find(levelIdx).point;
}

int LevelPassData::GetMaxStage() const {
    return cfgList.empty() ? 0 : cfgList.back()->Id();
}

} // namespace app

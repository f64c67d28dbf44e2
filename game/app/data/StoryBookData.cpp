// The story-book grouping and the background lookup over the background table.
#include "game/app/data/StoryBookData.h"

#include <algorithm>
#include <cstdint>

#include "game/app/data/DataTables.h"

namespace app {

void StoryBookData::OnInit() {
    const cfg::Tables& tables = datatables::Require("StoryBookData");
    // Emptied first, so that a repeated OnInit does not append the same rows a second time.
    m_cfgDic.clear();
    for (const GameBgCfgPtr& row : tables.TbGameBgShow().DataList()) {
        m_cfgDic[row->Category()].push_back(row);
    }
    // The rows were appended in file order, so each category needs its own sort.
    for (auto& [category, rows] : m_cfgDic) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const GameBgCfgPtr& a, const GameBgCfgPtr& b) { return a->Id() < b->Id(); });
    }
    eng::Log::Info("hello ~");
}

std::string StoryBookData::GetBgPathByLevelIndex(int levelIndex) const {
    const cfg::Tables* tables = datatables::Find("GetBgPathByLevelIndex");
    if (tables == nullptr) {
        return DEFAULT_BG_PATH;
    }
    // Indices start at 0 and the table's levels at 1, so index 0 looks for level 1. Widening
    // before the addition keeps the largest int from overflowing.
    const std::int64_t level = static_cast<std::int64_t>(levelIndex) + 1;
    // Reads the table and not m_cfgDic, so it still answers after OnReset has emptied the groups.
    for (const GameBgCfgPtr& row : tables->TbGameBgShow().DataList()) {
        if (row->StartLevel() <= level && level <= row->EndLevel()) {
            return row->Path();
        }
    }
    return DEFAULT_BG_PATH;
}

} // namespace app

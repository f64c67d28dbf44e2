// The story-book module: backgrounds grouped by chapter, and the background of a level.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/app/config/TbGameBgShow.h"
#include "game/app/data/BaseData.h"

namespace app {

class StoryBookData final : public BaseData {
public:
    using GameBgCfgPtr = std::shared_ptr<const cfg::Game::GameBgCfg>;
    /// Category to its rows in ascending Id; enumerated in ascending category, as the story book shows them.
    using CfgDic = std::map<int, std::vector<GameBgCfgPtr>>;

    static constexpr const char* DEFAULT_BG_PATH = "1_1";

    StoryBookData() = default;
    void OnInit() override;
    void OnReset() override { m_cfgDic.clear(); }
    void OnRemove() override { m_cfgDic.clear(); }

    [[nodiscard]] const CfgDic& GetCfgDic() const { return m_cfgDic; }
    /// The Path of the first row (file order) whose level range holds levelIndex + 1; "1_1" when none.
    [[nodiscard]] std::string GetBgPathByLevelIndex(int levelIndex) const;

private:
    CfgDic m_cfgDic;
};

} // namespace app

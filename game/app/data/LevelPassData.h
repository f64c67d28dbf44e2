// The level-pass module: the stage that holds a level and the level's place in it.
#pragma once

#include <memory>
#include <vector>

#include "game/app/config/TbLevelPassCfg.h"
#include "game/app/data/BaseData.h"

namespace app {

class LevelPassData final : public BaseData {
public:
    using LevelPassCfgPtr = std::shared_ptr<const cfg::Game::LevelPassCfg>;

    LevelPassData() = default;
    /// Takes its own copy of the stages in ascending Id.
    void OnInit() override;
    void OnReset() override {}
    void OnRemove() override {}

    /// The stage holding a 0-based level index (-1: the player's current level); null past the last stage.
    [[nodiscard]] LevelPassCfgPtr GetCurrentStageLevelCfg(int levelIdx) const;
    /// The 1-based position of the level inside its stage; 0 when no stage holds it.
    [[nodiscard]] int GetCurrentStagePoint(int levelIdx) const;
    /// The largest stage Id; 0 when there are no stages.
    [[nodiscard]] int GetMaxStage() const;

    [[nodiscard]] const std::vector<LevelPassCfgPtr>& CfgList() const { return cfgList; }

private:
    struct Place {
        LevelPassCfgPtr stage;
        int point = 0;
    };
    [[nodiscard]] Place Find(int levelIdx) const;

    std::vector<LevelPassCfgPtr> cfgList; ///< the stages in ascending Id
};

} // namespace app

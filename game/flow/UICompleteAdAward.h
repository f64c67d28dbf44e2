// The level-complete page's ad award reel: three award cells that spin to a picked cell, with the nice and
// lucky marks, and the fly-out that grants a non-coin award.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/views/UICompleteAdAwardBase.h"

namespace flow {

class UICompleteAdAward final : public UICompleteAdAwardBase {
public:
    static constexpr float CELL_HEIGHT = 100.0f;
    static constexpr float MAX_SPEED = 1500.0f;  ///< layout units per second at curve value 1
    static constexpr float MARK_AT = 0.7f;       ///< share of the spin at which the marks show
    static constexpr float EFFECT_DELAY = 0.75f; ///< scaled seconds from a mark's background to its effect
    /// The spin ends once this little is left: the default curve slows to a crawl and never quite arrives.
    static constexpr float SNAP_DISTANCE = 1.0f;
    /// The speed factor never falls below this, so the last stretch takes a moment, not minutes.
    static constexpr float MIN_SPEED_FACTOR = 0.04f;
    static constexpr float FLY_UP = 120.0f;
    static constexpr float FLY_SECONDS = 1.0f;
    static constexpr float FLY_SCALE = 0.4f;

    /// The speed factor over the spin's progress: an ease-in-out from start at 0 to end at 1, flat at both ends.
    struct EaseCurve {
        float start = 1.0f;
        float end = 0.0f;
        [[nodiscard]] float Evaluate(float t) const;
    };

    /// Starts a spin that lands on cell target.
    void PlayScrollAnim(int target);
    /// Starts a spin to a random cell.
    void PlayScrollAnim();
    /// The award text of a cell; "" when the cell has none (a development run keeps the asset's cells).
    [[nodiscard]] std::string GetRewardString(int idx) const;
    /// Grants the award of cell idx at once and flies a copy of the cell out; afterFunc runs when it has faded.
    void PlayGetAwardAnim(int idx, std::function<void()> afterFunc);
    /// Fills the cells from the reel's award table (full game only).
    void CheckInitData();
    /// Fills the cells from rows 1 to 3 of the award table, when the tables are loaded.
    void FillFromTable();
    /// One fixed step of the spin; the page calls it from its fixed update.
    void FixedStep(float dt);

    [[nodiscard]] bool IsAnimating() const { return isAnimating; }
    [[nodiscard]] float MoveDis() const { return moveDis; }
    [[nodiscard]] float TargetDis() const { return targetDis; }
    [[nodiscard]] int CurTargetIdx() const { return mCurTargetIdx; }
    [[nodiscard]] bool HasShowQuality() const { return hasShowQuality; }
    [[nodiscard]] const std::vector<std::string>& AwardDatas() const { return awardDatas; }
    [[nodiscard]] std::vector<eng::Node*> Cells() const;
    [[nodiscard]] float CellY(int index) const;
    [[nodiscard]] eng::Node* NiceBg() const { return niceBg.Get() != nullptr ? niceBg->node() : nullptr; }
    [[nodiscard]] eng::Node* NiceEffect() const { return niceEffect.Get() != nullptr ? niceEffect->node() : nullptr; }
    [[nodiscard]] eng::Node* LuckyBg() const { return luckyBg.Get() != nullptr ? luckyBg->node() : nullptr; }
    [[nodiscard]] eng::Node* LuckEffect() const { return luckEffect.Get() != nullptr ? luckEffect->node() : nullptr; }
    void SetEaseCurve(EaseCurve curve) { easeCurve = curve; }
    void SetMoveUp(bool up) { moveUp = up; }

protected:
    void OnCreating() override;
    void OnDestroying() override;

private:
    void ResetCellPos();
    void Reposition();
    void CheckShowNiceOrLucky();
    void PlayGetOtherItemAnim(eng::Node* copy);

    float cellHeight = CELL_HEIGHT;
    float maxSpeed = MAX_SPEED;
    bool moveUp = true;
    EaseCurve easeCurve;

    std::vector<eng::Ref<eng::Node>> m_cells; ///< the spin walks these without building a list per step
    std::vector<std::string> awardDatas;
    float contentHeight = 0.0f;
    bool isAnimating = false;
    float moveDis = 0.0f;
    float targetDis = 1000.0f;
    int mCurTargetIdx = 0;
    bool hasShowQuality = false;
    int nextLapToAnnounce = 1;
    std::function<void()> mAwardGotAction;
    std::vector<eng::Tween> m_tweens; ///< delays and fly-outs, killed with the reel
};

} // namespace flow

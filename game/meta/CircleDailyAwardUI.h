// The daily award wheel: six prizes on a disc, one free spin then four ad spins per cycle, doubles today.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/app/config/TbActivityCircleAwardCfg.h"
#include "game/views/CricleDailyAwardUIBase.h"

namespace meta {

class CircleDailyAwardUI : public CricleDailyAwardUIBase {
public:
    using Row = std::shared_ptr<const cfg::Game::ActivityCircleAwardCfg>;

    static constexpr const char* dailyAdKey = "DailyCircleReward";
    static constexpr int AD_TYPE = 6;
    static constexpr int mMaxCnt = 5;
    static constexpr int CELL_COUNT = 6;
    static constexpr float SPIN_SECONDS = 4.0f;   ///< scaled
    static constexpr float FULL_TURNS = 2160.0f;  ///< six turns, degrees
    static constexpr float COVER_SECONDS = 0.8f;  ///< the cover after the open, scaled

    /// The disc's final angle for a prize id from its current angle (degrees).
    [[nodiscard]] static float FinalAngle(float start, int id);
    /// The spin's place in the current cycle of five (0: free).
    [[nodiscard]] static int UsedInCycle();

    void RefreshAwards();
    void UpdateTime();
    /// The spin button: draws the prize, then spins at once (free) or after the ad's grant.
    void ReqCircleAward();
    void CbAdSuc();
    void PlayRotateAnim();
    void SetTouchEnable(bool enable);

    [[nodiscard]] const Row& currentAward() const { return mCurAwardData; }
    [[nodiscard]] bool spinning() const { return m_spinning; }
    [[nodiscard]] eng::Node* disc() const;
    [[nodiscard]] eng::Node* cellNode(int index) const;
    /// Lap ticks announced by the running spin.
    [[nodiscard]] int ticks() const { return m_ticks; }

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;
    void OnDestroying() override;
    void OnDestroyed() override;

private:
    void InitAwards();
    void InitIcons();
    void InitSpine();
    void SetIdle();
    void PlayRewardedAd();
    void OnRotateEnd();
    void PlayGetAwardAnim();
    void PlayChosenEffect();
    void PlayDoubleEffect(eng::Node* icon, eng::Node* label);
    void PlayGetOtherItemAnim(eng::Node* copy);
    void CreditCoins(int amount, eng::Node* copy);
    void RefreshCoinLabel();

    std::vector<eng::Ref<eng::Node>> mAwardCellList;
    std::vector<Row> mDataList;
    Row mCurAwardData;
    int mAwardIndex = -1;
    bool m_spinning = false;
    bool m_waitingForAd = false;
    int m_ticks = 0;
    int m_quarters = 0;
    eng::Tween m_spin;
    eng::Sequence m_double;
};

} // namespace meta

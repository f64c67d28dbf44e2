// Interstitial pacing: when an interstitial shows at the fixed points of the level flow, and whether a rewarded
// ad can be offered.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace flow {

class AdsPlayStrategy {
public:
    static constexpr const char* dayFirstChapinKey = "dayFirstChapinKey";
    static constexpr int INTERSTITIAL_AD_TYPE = 2;
    static constexpr std::int64_t LONG_ABSENCE = 299; ///< seconds away that count as a long absence

    /// Play types: 1 focus regained in a level, 2 level start, 3 the loss, 4 win, 5 replay after a loss.
    enum PlayType : int { InLevelForeground = 1, LevelStart = 2, Loss = 3, Win = 4, ReplayAfterLoss = 5 };

    AdsPlayStrategy() = delete;

    /// True when an interstitial was started, directly or after the ad-break notice.
    static bool CheckPlayChapin(int playType);
    /// True when a rewarded ad is loaded; otherwise a toast tells the player why not.
    static bool CheckRewardAdsPlay();
    static void PlayInterstitialAd(const std::string& placeStr, int adType);
    /// True until today's first chance was used (a next or replay button today).
    [[nodiscard]] static bool GetBTodayFirstTimeChapin();
    static void SetBTodayFirstChapin();
    /// Back in the foreground: a long absence in a level asks for an interstitial, outside one flags the next
    /// level start.
    static void EnterForeground();
    static void SaveBackgroundTime();
    static void ClearBackgroundTime();
    /// Opens the ad-break notice, which runs func when it ends (1.5 s or a tap); without a UI, func at once.
    static void ShowAdBreakDlg(const std::function<void()>& func);
    static void ShowTestDlg(const std::string& text);

    [[nodiscard]] static std::int64_t EnterBackGroundTime() { return enterBackGroundTime; }
    [[nodiscard]] static bool OnbackgroudPlayAd() { return onbackgroudPlayAd; }
    [[nodiscard]] static int UnlockLevel() { return unlockLevel; }
    [[nodiscard]] static int ContinMinWinCnt() { return continMinWinCnt; }
    /// The placement of the last interstitial asked for ("" before the first).
    [[nodiscard]] static const std::string& LastPlacement() { return s_lastPlacement; }
    static void ResetStatics();

private:
    static void SetParamByMediaType();
    [[nodiscard]] static std::int64_t Now();
    [[nodiscard]] static std::string Today();

    static inline std::int64_t enterBackGroundTime = 0;
    static inline bool onbackgroudPlayAd = false;
    static inline int unlockLevel = 8;
    static inline int continMinWinCnt = 2;
    static inline int continFailCnt = 4;
    static inline std::string s_lastPlacement;
};

} // namespace flow

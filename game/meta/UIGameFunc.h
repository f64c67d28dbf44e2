// Helpers that open feature dialogs under their rules: privacy, rating, league board, purchase results.
#pragma once

#include <functional>
#include <string>

namespace meta {

class UIRankChangeDlg;
class UIRankView;

class UIGameFunc {
public:
    static constexpr const char* PRIVACY_KEY = "privacyKey4"; ///< int: non-zero once the player accepted
    static constexpr int RATE_LEVEL = 8;
    static constexpr int RATE_LATER_LEVEL = 50;

    UIGameFunc() = delete;

    /// Runs action at once when the player's level number is above 4 or consent is stored; otherwise opens
    /// the privacy dialog, which stores the consent and runs action when the player accepts.
    static void CheckShowPrivacyDlg(std::function<void()> action);
    static constexpr int WHEEL_LEVEL = 12;

    /// The daily award wheel, for a player past level 12.
    static void OpenCircleAwardActivity();
    /// The live league board view shown again, else a new one.
    static UIRankView* OpenRankView();
    /// The live rank-change dialog shown again, else a new one; the caller then sets its AfterAct.
    static UIRankChangeDlg* OpenRankChangeDlg();
    /// The board view in its season-result mode, as the gold-tree data asks for it.
    static void ShowRankResult();
    /// Connects the views to the data modules' requests (GoldTreeActData::ActivityResultRequested);
    /// safe to repeat.
    static void ConnectDataRequests();
    /// The rating prompt at level 8, and at level 50 when the player chose later before.
    static void CheckShowRateDlg();
    /// The purchase-result panel with the shop row of the product; it shows and grants the awards. False
    /// when no shop row sells that store product (the panel then shows and grants nothing).
    static bool ShowCommonBuySucDlg(const std::string& payId);
    /// Marks the no-ads pack owned, then opens its confirmation.
    static void ShowNoAdsBuySucDlg();
};

} // namespace meta

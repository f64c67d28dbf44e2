// Helpers that open feature dialogs under their rules: the privacy consent and the league board view.
#pragma once

#include <functional>
#include <string>

class UIRankView;

class UIGameFunc {
public:
    static constexpr const char* PRIVACY_KEY = "privacyKey4"; ///< int: non-zero once the player accepted

    UIGameFunc() = delete;

    /// Runs action at once when the player's level number is above 4 or consent is stored; otherwise opens
    /// the privacy dialog, which stores the consent and runs action when the player accepts.
    static void CheckShowPrivacyDlg(std::function<void()> action);
    /// The no-ads pack was bought: the player's no-ads flag goes on and the success dialog opens.
    static void ShowNoAdsBuySucDlg();
    /// A product was bought: its shop row's awards are granted with the success dialog. False (nothing
    /// granted) when no shop row sells that store product.
    static bool ShowCommonBuySucDlg(const std::string& payId);
    /// The live league board view shown again, else a new one.
    static UIRankView* OpenRankView();
};

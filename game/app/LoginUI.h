// The login screen: a famous quote, the privacy check, the consent start, a filled loading bar and the
// one switch to the game scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"
#include "game/views/LoginUIBase.h"

namespace app {

class LoginUI : public LoginUIBase {
public:
    static constexpr int LOGIN_QUOTE_ID = 13;
    static constexpr float CHECK_DELAY = 0.2f;       ///< seconds of game time before the privacy check
    static constexpr float WAIT_WITH_SAVE = 3.0f;    ///< seconds to the switch when a local save exists
    static constexpr float WAIT_WITHOUT_SAVE = 4.0f; ///< seconds to the switch on a fresh install

    /// The translation split at each run of hyphen-minus characters or of em dashes; empty pieces kept.
    [[nodiscard]] static std::vector<std::string> SplitQuote(std::string_view text);
    /// Writes "FamousQuotes<id>" into the two labels: the quote and "—" + its author. With fewer than two
    /// pieces the labels are emptied when clearOnMissing, else left as they are.
    static void ShowQuote(int quoteId, eng::Text* descLabel, eng::Text* nameLabel, bool clearOnMissing);

    /// Switches to the game scene once; later calls do nothing.
    void EnterGame();
    /// Waits loadingDuration of game time, then posts the player record (nothing calls it).
    void InitNonePlatform();

    [[nodiscard]] bool HasEnterGame() const { return hasEnterGame; }
    [[nodiscard]] float LoadingDuration() const { return loadingDuration; }
    /// The loading bar's fill, -1 without a bar.
    [[nodiscard]] float LoadingFill() const { return loadingBar.Get() != nullptr ? loadingBar.Get()->fillAmount() : -1.0f; }

protected:
    void OnOpen() override;
    void OnDestroyed() override;

private:
    /// After the privacy check: the consent flow, then the bar, the wait and the user post.
    void AfterPrivacy();
    void BeginLoginWait();
    static eng::Task<void> PostUserAfter(float seconds);
    static eng::Task<void> DelayedEnterGameAsync(float seconds);
    static void OnGameSceneEntered();

    float loadingDuration = 3.0f; ///< seconds of game time the bar takes to fill
    eng::Sequence mSecureSequence;
    bool hasEnterGame = false;
    bool m_hadLocalSave = false; ///< taken when the screen opened, before the consent check makes a save
};

} // namespace app

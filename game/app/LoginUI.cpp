// The login screen.
#include "game/app/LoginUI.h"

#include "engine/core/Log.h"
#include "engine/task/Delay.h"
#include "engine/tween/NodeTweens.h"
#include "framework/core/Utility.h"
#include "framework/localization/LocalizeMgr.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "framework/ui/UIModule.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/GameApp.h"
#include "game/app/SceneLoaderHelper.h"
#include "game/app/data/GameData.h"
#include "game/app/data/PlayerData.h"
#include "game/meta/UIGameFunc.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"

using meta::UIGameFunc;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;

namespace app {

using BrineFramework::GameModule;

namespace {

constexpr std::string_view EM_DASH = "\xE2\x80\x94";

/// The length of the dash run at pos: hyphen-minus characters or em dashes, never mixed.
std::size_t DashRun(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    // Reads text[pos] directly, so pos must lie inside the text; the loop in SplitQuote ensures
    // that.
    if (text[pos] == '-') {
        while (end < text.size() && text[end] == '-') {
            ++end;
        }
    } else {
        // Moves three bytes per em dash. Any other character leaves end at pos, and the result 0
        // means no dash here.
        while (text.substr(end, EM_DASH.size()) == EM_DASH) {
            end += EM_DASH.size();
        }
    }
    return end - pos;
}

} // namespace

// Walks the bytes once, closing a piece at each dash run. "A--B" gives "A" and "B": the run at 1
// has length 2, so the next piece starts at 3. A hyphen followed by an em dash counts as two runs,
// with an empty piece between them.
std::vector<std::string> LoginUI::SplitQuote(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t run = DashRun(text, pos);
        if (run == 0) {
            ++pos;
            continue;
        }
        pieces.emplace_back(text.substr(start, pos - start));
        pos += run;
        start = pos;
    }
    // The rest after the last run is added even when empty, so the result has at least one piece
    // and an empty text gives one empty string.
    pieces.emplace_back(text.substr(start));
    return pieces;
}

// A translation "Be kind--Anon" shows "Be kind" in the first label and "—Anon" in the second: the
// split drops the dashes, so one em dash is put back before the author. Either label may be null.
void LoginUI::ShowQuote(int quoteId, eng::Text* descLabel, eng::Text* nameLabel, bool clearOnMissing) {
    const std::string translation = BrineFramework::LocalizeMgr::GetString("FamousQuotes" + std::to_string(quoteId));
    const std::vector<std::string> pieces = SplitQuote(translation);
    const bool whole = pieces.size() >= 2;
    if (!whole && !clearOnMissing) {
        return;
    }
    if (descLabel != nullptr) {
        descLabel->SetText(whole ? pieces[0] : std::string());
    }
    if (nameLabel != nullptr) {
        nameLabel->SetText(whole ? std::string(EM_DASH) + pieces[1] : std::string());
    }
}

void LoginUI::OnOpen() {
    m_hadLocalSave = GameApp::HadLocalSave();
    GameBAData::ExcuteLoadingEvent10010();
    if (BrineFramework::SettingModule* setting = GameModule::Setting()) {
        setting->SetFrameRate();
    }
    if (GameData::Player() != nullptr) {
        // Kept in the player data, where LoadingUI::OnCreating looks up the id of its own quote.
        GameData::Player()->SetQuateId(LOGIN_QUOTE_ID);
    }
    ShowQuote(LOGIN_QUOTE_ID, quateDescLb.Get(), quateNameLb.Get(), false);
    // The delayed call and the dialog's callback can both outlive this screen, so they hold a weak
    // pointer and do nothing once the view is gone or destroyed.
    std::weak_ptr<BrineFramework::UIView> weak = weak_from_this();
    BrineFramework::Utility::TweenDelayedCall(CHECK_DELAY, [weak] {
        UIGameFunc::CheckShowPrivacyDlg([weak] {
            auto self = std::dynamic_pointer_cast<LoginUI>(weak.lock());
            if (self != nullptr && !self->IsDestroyed()) {
                self->AfterPrivacy();
            }
        });
    });
}

void LoginUI::AfterPrivacy() {
    // The consent start is skipped without an SDK manager, but the login wait begins either way.
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->StartCMPSDK();
    }
    BeginLoginWait();
}

// Starts three things side by side: the switch to the game scene, the bar's fill and the user
// post. The bar and the post take 3 seconds; the switch comes after 3 with a local save and after
// 4 without, so on a fresh install the bar stands full for about a second.
void LoginUI::BeginLoginWait() {
    loadingDuration = 3.0f;
    const float wait = m_hadLocalSave ? WAIT_WITH_SAVE : WAIT_WITHOUT_SAVE;
    std::weak_ptr<BrineFramework::UIView> weak = weak_from_this();
    // Kept in a member so that OnDestroyed can stop it.
    mSecureSequence = BrineFramework::Utility::TweenDelayedCall(wait, [weak] {
        if (auto self = std::dynamic_pointer_cast<LoginUI>(weak.lock())) {
            self->EnterGame();
        }
    });
    if (eng::Image* bar = loadingBar.Get()) {
        bar->SetFillAmount(0.0f);
        eng::DOFillAmount(bar, 1.0f, loadingDuration).SetEase(eng::Ease::Linear);
    }
    PostUserAfter(loadingDuration).Forget();
}

// Static and given its delay by value, so it uses nothing of the screen and still posts if the
// screen has closed during the wait.
eng::Task<void> LoginUI::PostUserAfter(float seconds) {
    co_await eng::Delay(seconds, eng::TimeKind::Scaled);
    eng::Log::Info("Proc ==== Login登录");
    GameBAData::ExcuteLoading("", "", "10012", "拉起SDK登录", 1);
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->PostUserData([] {
            if (const GPUserDataManager* save = GPUserDataManager::Instance()) {
                eng::Log::Info("俺的UID  =   " + save->GetUID());
            }
        });
    }
}

void LoginUI::EnterGame() {
    if (hasEnterGame) {
        return;
    }
    // Set before the scene is opened, so a call that arrives while the switch is under way returns
    // at once.
    hasEnterGame = true;
    SceneLoaderHelper::OpenSceneNew(GameSceneName::GameScene, &LoginUI::OnGameSceneEntered, false, true);
}

// Static because the login screen may no longer exist when the new scene is entered; it clears the
// open panels before reporting the arrival.
void LoginUI::OnGameSceneEntered() {
    if (BrineFramework::UIModule* ui = GameModule::UI()) {
        ui->DestroyAllPanel();
    }
    GameBAData::ExcuteLoading("", "", "10029", "到达主界面", 1);
}

void LoginUI::InitNonePlatform() {
    DelayedEnterGameAsync(loadingDuration).Forget();
}

// Posts like PostUserAfter, but with an empty callback and without the loading event.
eng::Task<void> LoginUI::DelayedEnterGameAsync(float seconds) {
    co_await eng::Delay(seconds, eng::TimeKind::Scaled);
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->PostUserData({});
    }
}

// Stops the delayed EnterGame call if it is still running. The user post is not held in this
// sequence and goes on.
void LoginUI::OnDestroyed() {
    if (mSecureSequence.IsActive()) {
        mSecureSequence.Kill(false);
    }
    mSecureSequence = eng::Sequence();
}

} // namespace app

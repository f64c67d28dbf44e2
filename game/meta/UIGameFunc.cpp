// The feature-dialog helpers.
#include "game/meta/UIGameFunc.h"

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/app/data/ShopData.h"
#include "game/meta/CircleDailyAwardUI.h"
#include "game/meta/UIPackNoAdGetDlg.h"
#include "game/meta/UIPrivacyDlg.h"
#include "game/meta/UIRankChangeDlg.h"
#include "game/meta/UIRankView.h"
#include "game/meta/UIRatesDlg.h"
#include "game/meta/UIShopGetDlg.h"

using app::GPUserDataManager;
using app::GameData;
using app::GoldTreeActData;
using app::ShopData;

namespace meta {

namespace {

// Without a save manager the level reads as 0, so the helpers below treat the player as new:
// consent may be asked for, and the wheel and the rating prompt stay closed.
int LevelNum() {
    const GPUserDataManager* save = GPUserDataManager::Instance();
    return save != nullptr ? save->GetLevelNum() : 0;
}

} // namespace

void UIGameFunc::CheckShowPrivacyDlg(std::function<void()> action) {
    // With nothing stored, level 4 opens the dialog, while level 5 skips it and runs the action at
    // once. Either condition is enough alone, so stored consent also lets a level 1 player
    // through.
    if (LevelNum() > 4 || eng::PlayerPrefs::GetInt(PRIVACY_KEY, 0) != 0) {
        if (action) {
            action();
        }
        return;
    }
    UIPrivacyDlg::Open(std::move(action));
}

void UIGameFunc::OpenCircleAwardActivity() {
    // The limit is inclusive: level 12 returns here and level 13 is the first that opens the
    // wheel.
    if (LevelNum() <= WHEEL_LEVEL) {
        return;
    }
    if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        (void)ui->OpenPanel<CircleDailyAwardUI>();
    }
}

UIRankView* UIGameFunc::OpenRankView() {
    // The live instance is reused first, so a repeated call shows the same view instead of
    // stacking a second one.
    if (UIRankView* view = UIRankView::Instance()) {
        view->ShowMe();
        return view;
    }
    return UIRankView::OpenNew();
}

UIRankChangeDlg* UIGameFunc::OpenRankChangeDlg() {
    if (UIRankChangeDlg* dlg = UIRankChangeDlg::Instance()) {
        dlg->ShowMe();
        return dlg;
    }
    return UIRankChangeDlg::OpenNew();
}

void UIGameFunc::CheckShowRateDlg() {
    const int level = LevelNum();
    const bool later = eng::PlayerPrefs::GetInt(UIRatesDlg::LATER_KEY, 0) == 1;
    // Level 8 passes whatever the stored answer is. Level 50 passes only with a stored 1, and
    // level 9 or 51 returns even then.
    if (level != RATE_LEVEL && !(level == RATE_LATER_LEVEL && later)) {
        return;
    }
    if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        (void)ui->OpenPanel<UIRatesDlg>();
    }
}

bool UIGameFunc::ShowCommonBuySucDlg(const std::string& payId) {
    const ShopData* shop = GameData::Shop();
    ShopData::ShopCfgPtr row = shop != nullptr ? shop->GetCfgByStoreProductId(payId) : nullptr;
    // An unknown product does not return here: the panel still opens and receives the null row,
    // and only the final result tells the caller.
    if (row == nullptr) {
        eng::Log::Warning("UIGameFunc: no shop row sells " + payId + "; nothing is granted");
    }
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    std::shared_ptr<UIShopGetDlg> dlg = ui != nullptr ? ui->OpenPanel<UIShopGetDlg>() : nullptr;
    if (dlg != nullptr) {
        // The panel grants the awards itself, so the loop below must stay in the other branch;
        // running both would grant the purchase twice.
        dlg->ShowAwards(row);
    } else if (row != nullptr) {
        // No UI to show them: the bought awards are granted all the same, so nothing is lost.
        eng::Log::Warning("UIGameFunc: the purchase result cannot open; the awards of " + payId + " are granted");
        for (const std::string& award : row->Award()) {
            UIShopGetDlg::GrantAward(award);
        }
    }
    // The result says only that a shop row was found, not that a panel opened.
    return row != nullptr;
}

void UIGameFunc::ShowNoAdsBuySucDlg() {
    // Ownership is stored before the UI is looked up, so the pack counts as owned even when no
    // confirmation can open.
    if (GPUserDataManager* save = GPUserDataManager::Instance()) {
        save->EnableNoAd();
    }
    if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        (void)ui->OpenPanel<UIPackNoAdGetDlg>();
    }
}

void UIGameFunc::ShowRankResult() {
    if (UIRankView* view = OpenRankView()) {
        view->ShowGetResultAward();
    }
}

void UIGameFunc::ConnectDataRequests() {
    const eng::Event<>::Handler show = &UIGameFunc::ShowRankResult;
    // The handler is added only when absent, so a repeated call does not make one request open the
    // result twice.
    if (!GoldTreeActData::ActivityResultRequested.Contains(show)) {
        GoldTreeActData::ActivityResultRequested.Add(show);
    }
}

} // namespace meta

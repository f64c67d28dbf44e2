// The feature-dialog helpers.
#include "game/meta/UIGameFunc.h"

#include "engine/data/PlayerPrefs.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/meta/UIPrivacyDlg.h"
#include "game/meta/UIRankView.h"

void UIGameFunc::CheckShowPrivacyDlg(std::function<void()> action) {
    const GPUserDataManager* save = GPUserDataManager::Instance();
    const bool pastConsentLevels = save != nullptr && save->GetLevelNum() > 4;
    if (pastConsentLevels || eng::PlayerPrefs::GetInt(PRIVACY_KEY, 0) != 0) {
        if (action) {
            action();
        }
        return;
    }
    UIPrivacyDlg::Open(std::move(action));
}

UIRankView* UIGameFunc::OpenRankView() {
    if (UIRankView* view = UIRankView::Instance()) {
        view->Show();
        return view;
    }
    return UIRankView::Open();
}

void UIGameFunc::ShowRankResult() {
    if (UIRankView* view = OpenRankView()) {
        view->ShowGetResultAward();
    }
}

void UIGameFunc::ConnectDataRequests() {
    const eng::Event<>::Handler show = &UIGameFunc::ShowRankResult;
    if (!GoldTreeActData::ActivityResultRequested.Contains(show)) {
        GoldTreeActData::ActivityResultRequested.Add(show);
    }
}

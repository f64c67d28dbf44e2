// The feature-dialog helpers.
#include "game/meta/UIGameFunc.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/data/PlayerPrefs.h"
#include "game/app/data/GameData.h"
#include "game/app/data/ShopData.h"
#include "game/app/GPUserDataManager.h"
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

void UIGameFunc::ShowNoAdsBuySucDlg() {
    if (GPUserDataManager* manager = GPUserDataManager::Instance()) {
        manager->EnableNoAd();
    }
    eng::Log::Info("UIGameFunc: the no-ads pack is owned");
}

bool UIGameFunc::ShowCommonBuySucDlg(const std::string& payId) {
    const ShopData* shop = GameData::Shop();
    const ShopData::ShopCfgPtr row = shop != nullptr ? shop->GetCfgByStoreProductId(payId) : nullptr;
    GPUserDataManager* manager = GPUserDataManager::Instance();
    if (row == nullptr || manager == nullptr) {
        eng::Log::Warning("UIGameFunc: no shop row sells " + payId + "; nothing is granted");
        return false;
    }
    // Award texts: an item id and a count joined by a comma.
    for (const std::string& award : row->Award()) {
        const std::size_t comma = award.find(',');
        const std::optional<int> id = comma == std::string::npos ? std::nullopt
                                                                  : eng::text::ParseInt(award.substr(0, comma));
        const std::optional<int> count =
            comma == std::string::npos ? std::nullopt : eng::text::ParseInt(award.substr(comma + 1));
        if (!id || !count || *count <= 0) {
            eng::Log::Warning("UIGameFunc: shop row " + std::to_string(row->Id()) + ": award '" + award +
                              "' is not an item and a count");
            continue;
        }
        manager->AddCommonItemData(*id, *count);
    }
    return true;
}

// The shop module's lists and lookups over the shop, pay-product and coin-show tables.
#include "game/app/data/ShopData.h"

#include <algorithm>

#include "framework/core/MethodExtensions.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/DataTables.h"
#include "game/app/data/GameData.h"
#include "game/app/data/PayData.h"
#include "game/sdk/GPSDKMgr.h"

using Marrowlight::GameSDK::GPSDKMgr;

namespace app {

using Core::Tools::MethodExtension::MethodExtensions;

namespace {

/// The first pay-product row (file order) sold under the store product id.
const cfg::Game::PayProductCfg* PayRowByStoreId(const cfg::Tables& tables, const std::string& storeProdId) {
    // One row carries the product ids of both stores, so a match on either is enough. The pointer
    // returned belongs to the tables and is valid only as long as they keep the row.
    for (const auto& row : tables.TbPayProductCfg().DataList()) {
        if (row->ProductIdIos() == storeProdId || row->ProductIdGoogle() == storeProdId) {
            return row.get();
        }
    }
    return nullptr;
}

} // namespace

void ShopData::OnInit() {
    const cfg::Tables& tables = datatables::Require("ShopData");
    // Assigning copies the list of row pointers, so the sort below leaves the table's own file
    // order alone. Rows with equal Ids stay in file order because the sort is stable.
    mCfgList = tables.TbShopCfg().DataList();
    std::stable_sort(mCfgList.begin(), mCfgList.end(),
                     [](const ShopCfgPtr& a, const ShopCfgPtr& b) { return a->Id() < b->Id(); });
}

std::vector<ShopData::ShopCfgPtr> ShopData::GetShopCfgList(bool bSpread) const {
    std::vector<ShopCfgPtr> list;
    for (const ShopCfgPtr& row : mCfgList) {
        // With bSpread set, the row's BSpreadShow is not looked at and every row passes; otherwise
        // only rows holding 0 do.
        if (bSpread || row->BSpreadShow() == 0) {
            list.push_back(row);
        }
    }
    const GPUserDataManager* save = GPUserDataManager::Instance();
    if (save != nullptr && save->GetBNoAd()) {
        // Only the first match is removed, and only from the local list. mCfgList keeps the row,
        // so the lookups by pay id still find the no-ads product after it has been bought.
        const auto noAds = std::find_if(list.begin(), list.end(),
                                        [](const ShopCfgPtr& row) { return row->PayDicIdGP() == NO_ADS_PAY_DIC_ID; });
        if (noAds != list.end()) {
            list.erase(noAds);
        }
    }
    return list;
}

int ShopData::GetIntValueByItemStr(const std::string& str) {
    const std::vector<std::string> parts = MethodExtensions::ToStringArray(str, ',');
    // "5,200" gives 200 and "5" gives 0; parts after the second are ignored.
    return parts.size() < 2 ? 0 : MethodExtensions::ToInt(parts[1]);
}

std::string ShopData::GetCoinSpritePathByCnt(int cnt) const {
    const cfg::Tables* tables = datatables::Find("GetCoinSpritePathByCnt");
    if (tables == nullptr || tables->TbShopCoinShowCfg().DataList().empty()) {
        return DEFAULT_COIN_ICON;
    }
    // A copy, because the table is shared and the steps below rely on ascending Id: the row with
    // the highest Id is taken as the top range.
    auto rows = tables->TbShopCoinShowCfg().DataList();
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    // The top range is tested first and without its upper end. If the last row covers 1000 to
    // 5000, an amount of 9000 still gets that row's icon, while an amount in a gap between lower
    // ranges falls through to the default.
    if (cnt >= rows.back()->StartNum()) {
        return rows.back()->Icon();
    }
    for (const auto& row : rows) {
        if (row->StartNum() <= cnt && cnt <= row->EndNum()) {
            return row->Icon();
        }
    }
    return DEFAULT_COIN_ICON;
}

void ShopData::CheckBuy(const cfg::Game::ShopCfg& cfg) const {
    // The shop row knows only the pay id, so the pay module translates it, as text, into the
    // store's product id before the SDK is asked.
    const std::string payId = std::to_string(cfg.PayDicIdGP());
    const PayData* pay = GameData::Pay();
    const std::string storeProductId = pay != nullptr ? pay->GetStoreProductIdByShopProduct(payId) : std::string();
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->TryPay(storeProductId);
    } else {
        eng::Log::Warning("CheckBuy: no SDK manager; the purchase of " + payId + " was not started");
    }
}

ShopData::ShopCfgPtr ShopData::FirstWithPayDicId(int payDicId) const {
    // mCfgList is sorted by Id, so when several rows share a pay id the one with the lowest Id
    // wins.
    for (const ShopCfgPtr& row : mCfgList) {
        if (row->PayDicIdGP() == payDicId) {
            return row;
        }
    }
    return nullptr;
}

ShopData::ShopCfgPtr ShopData::GetCfgByStoreProductId(const std::string& storeProdId) const {
    const cfg::Tables* tables = datatables::Find("GetCfgByStoreProductId");
    // Two steps: the store id finds the pay-product row, and that row's Id is then matched against
    // PayDicIdGP of the shop rows. Missing tables or an unknown store id end in null.
    const cfg::Game::PayProductCfg* pay = tables != nullptr ? PayRowByStoreId(*tables, storeProdId) : nullptr;
    return pay != nullptr ? GetCfgByPayID(std::to_string(pay->Id())) : nullptr;
}

ShopData::ShopCfgPtr ShopData::GetCfgByPayID(const std::string& payId) const {
    return FirstWithPayDicId(MethodExtensions::ToInt(payId));
}

ShopData::ShopCfgPtr ShopData::GetCfgBuyGID(const std::string& gid) const {
    const cfg::Tables* tables = datatables::Find("GetCfgBuyGID");
    const cfg::Game::PayProductCfg* pay = tables != nullptr ? PayRowByStoreId(*tables, gid) : nullptr;
    return pay != nullptr ? FirstWithPayDicId(pay->Id()) : nullptr;
}

} // namespace app

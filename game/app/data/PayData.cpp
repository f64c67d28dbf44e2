// The pay module's lookups over the pay-product table and the SDK manager's prices.
#include "game/app/data/PayData.h"

#include <cmath>
#include <limits>

#include "engine/data/Json.h"
#include "framework/core/MethodExtensions.h"
#include "game/app/data/DataTables.h"
#include "game/sdk/GPSDKMgr.h"

using Marrowlight::GameSDK::GPSDKMgr;

namespace app {

using Core::Tools::MethodExtension::MethodExtensions;

namespace {

std::string LocalPrice(const std::string& storeProductId) {
    GPSDKMgr* sdk = GPSDKMgr::Instance();
    return sdk != nullptr ? sdk->GetLocalPrice(storeProductId, true) : std::string("??");
}

} // namespace

std::string PayData::ServerProduct::ToJson() const {
    return eng::json::ToJsonText(*this);
}

bool PayData::QuerySuccess() const {
    const GPSDKMgr* sdk = GPSDKMgr::Instance();
    return sdk != nullptr && sdk->m_bPayQuerySuc;
}

std::string PayData::GetNoAdPriceText() const {
    return LocalPrice(NO_ADS_STORE_PRODUCT_ID);
}

std::string PayData::GetStoreProductIdByShopProduct(const std::string& shopProductId) const {
    const cfg::Tables* tables = datatables::Find("GetStoreProductIdByShopProduct");
    if (tables == nullptr) {
        return {};
    }
    const cfg::Game::PayProductCfg* row =
        tables->TbPayProductCfg().GetOrDefault(MethodExtensions::ToInt(shopProductId));
    return row != nullptr ? row->ProductIdGoogle() : std::string();
}

std::string PayData::GetPriceByLocalProductId(int localPId) const {
    const cfg::Tables* tables = datatables::Find("GetPriceByLocalProductId");
    const cfg::Game::PayProductCfg* row =
        tables != nullptr ? tables->TbPayProductCfg().GetOrDefault(localPId) : nullptr;
    // A missing table and an unknown id end here alike, so the caller gets a displayable text in
    // both cases.
    if (row == nullptr) {
        eng::Log::Warning("GetPriceByLocalProductId: no pay product " + std::to_string(localPId));
        return "??";
    }
    return LocalPrice(GetProductIdByPlatform(*row));
}

std::optional<int> PayData::ConvertPriceToCent(float price) {
    if (std::isnan(price)) {
        eng::Log::Error("ConvertPriceToCent: the price is not a number");
        return std::nullopt;
    }
    // volatile keeps the product in single precision, as the prices are stored.
    const volatile float cents = price * 100.0f;
    // Rounding absorbs the error of the float product: 4.99 gives 499 even if the product lands
    // just below it, where a plain cast would cut it to 498.
    const float rounded = std::round(cents);
    if (!(rounded > static_cast<float>(std::numeric_limits<int>::min()))) {
        return std::numeric_limits<int>::min();
    }
    // The int maximum becomes 2147483648 as a float, one above what an int holds, so equality must
    // be clamped as well. Casting an out-of-range float is undefined, and both infinities are
    // caught by these two checks.
    if (!(rounded < static_cast<float>(std::numeric_limits<int>::max()))) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(rounded);
}

std::shared_ptr<const cfg::Game::PayProductCfg> PayData::GetPayCfgByStoreProdId(
    const std::string& storeProdId) const {
    const cfg::Tables* tables = datatables::Find("GetPayCfgByStoreProdId");
    if (tables == nullptr) {
        return nullptr;
    }
    for (const auto& row : tables->TbPayProductCfg().DataList()) {
        // Either store's id identifies the row, whatever the platform, although the price lookup
        // uses the Google id alone.
        if (row->ProductIdGoogle() == storeProdId || row->ProductIdIos() == storeProdId) {
            return row;
        }
    }
    return nullptr;
}

} // namespace app

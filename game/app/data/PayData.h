// The pay module: the no-ads product, store product ids of the pay-product rows and localized prices.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/app/config/TbPayProductCfg.h"
#include "game/app/data/BaseData.h"

namespace app {

class PayData final : public BaseData {
public:
    static constexpr const char* NO_ADS_STORE_PRODUCT_ID = "noadsmahjong";
    static constexpr const char* NO_ADS_PAY_ID = "1001";

    /// A store product description; nothing uses it.
    struct ServerProduct {
        std::string productId;
        std::string productType;
        std::string name;
        std::string title;
        std::string description;
        std::string currency;
        double price = 0;
        std::string formattedPrice;

        [[nodiscard]] std::string ToJson() const;
        [[nodiscard]] ServerProduct Clone() const { return *this; }
        template <class V> void Visit(V& v) {
            v("productId", productId);
            v("productType", productType);
            v("name", name);
            v("title", title);
            v("description", description);
            v("currency", currency);
            v("price", price);
            v("formattedPrice", formattedPrice);
        }
    };

    PayData() = default;
    void OnInit() override {}
    void OnReset() override {}
    void OnRemove() override {}

    /// Whether the store's product-details query has succeeded.
    [[nodiscard]] bool QuerySuccess() const;
    /// The store's price of the no-ads pack with its currency symbol; "??" when the store has none.
    [[nodiscard]] std::string GetNoAdPriceText() const;
    [[nodiscard]] std::string GetNoAdsStoreProductId() const { return NO_ADS_STORE_PRODUCT_ID; }
    [[nodiscard]] std::string GetNoAdsPayId() const { return NO_ADS_PAY_ID; }
    /// The Google product id of the pay-product row whose Id is the number in the text; "" when none.
    [[nodiscard]] std::string GetStoreProductIdByShopProduct(const std::string& shopProductId) const;
    /// The store's price of the pay-product row localPId; "??" when no row has that id.
    [[nodiscard]] std::string GetPriceByLocalProductId(int localPId) const;
    /// price × 100 in single precision, to the nearest whole number, halves away from zero, held at the
    /// int range; none (logged) for a price that is not a number.
    [[nodiscard]] static std::optional<int> ConvertPriceToCent(float price);
    /// The first row (file order) whose Google or iOS product id is exactly the text; null when none.
    [[nodiscard]] std::shared_ptr<const cfg::Game::PayProductCfg> GetPayCfgByStoreProdId(
        const std::string& storeProdId) const;

private:
    [[nodiscard]] static std::string GetProductIdByPlatform(const cfg::Game::PayProductCfg& cfg) {
        return cfg.ProductIdGoogle();
    }
};

} // namespace app

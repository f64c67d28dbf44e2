// The shop module: the shop's rows, coin icons by amount, award counts and the purchase start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/app/config/TbShopCfg.h"
#include "game/app/data/BaseData.h"

namespace app {

class ShopData final : public BaseData {
public:
    using ShopCfgPtr = std::shared_ptr<const cfg::Game::ShopCfg>;

    static constexpr int NO_ADS_PAY_DIC_ID = 1001;
    static constexpr const char* DEFAULT_COIN_ICON = "shop_jb_1";

    /// One owned-item cell of the shop's header.
    struct ShopAssetData {
        int id = 0;
        int cnt = 0;
    };

    ShopData() = default;
    /// Takes its own copy of the shop rows in ascending Id.
    void OnInit() override;
    void OnReset() override {}
    void OnRemove() override {}

    /// All rows (bSpread) or those with BSpreadShow 0, in ascending Id, without the no-ads row when the
    /// player owns the pack. The list is the caller's.
    [[nodiscard]] std::vector<ShopCfgPtr> GetShopCfgList(bool bSpread) const;
    [[nodiscard]] static int GetPayDicId(const cfg::Game::ShopCfg& cfg) { return cfg.PayDicIdGP(); }
    /// The count of an award text "item,count"; 0 without a second part.
    [[nodiscard]] static int GetIntValueByItemStr(const std::string& str);
    /// The coin-pack icon for an amount; the last icon above the last range, "shop_jb_1" when none fits.
    [[nodiscard]] std::string GetCoinSpritePathByCnt(int cnt) const;
    /// Starts the purchase of a shop row through the SDK manager.
    void CheckBuy(const cfg::Game::ShopCfg& cfg) const;
    /// The shop row sold under a store product id; null when none.
    [[nodiscard]] ShopCfgPtr GetCfgByStoreProductId(const std::string& storeProdId) const;
    /// The first row in ascending Id whose PayDicIdGP is the number in the text; null when none.
    [[nodiscard]] ShopCfgPtr GetCfgByPayID(const std::string& payId) const;
    /// The same search as GetCfgByStoreProductId.
    [[nodiscard]] ShopCfgPtr GetCfgBuyGID(const std::string& gid) const;
    void ExcuteGetShopCfgAward(const cfg::Game::ShopCfg& /*cfg*/) const {}

    [[nodiscard]] const std::vector<ShopCfgPtr>& CfgList() const { return mCfgList; }

private:
    [[nodiscard]] ShopCfgPtr FirstWithPayDicId(int payDicId) const;

    std::vector<ShopCfgPtr> mCfgList; ///< the shop rows in ascending Id
};

} // namespace app

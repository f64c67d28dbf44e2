// The purchasable products (PayProductCfg) and their table TbPayProductCfg.
#pragma once

#include "game/app/config/ConfigTable.h"
#include "game/app/config/RowReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cfg::Game {

/// One purchasable product.
class PayProductCfg final : public ConfigRowBase {
public:
    static constexpr int32_t TYPE_ID = -603857215;

    /// Reads every field in declaration order; raises ConfigFormatError at the first bad one.
    explicit PayProductCfg(const Json& node);
    /// Takes every field as given, with no checks.
    PayProductCfg(int id, std::string productIdGoogle, std::string productIdIos, std::string productName,
                  std::string productDesc, float productPrice, std::string currency);

    [[nodiscard]] static std::shared_ptr<const PayProductCfg> DeserializePayProductCfg(const Json& node);

    [[nodiscard]] int Id() const { return m_id; }
    [[nodiscard]] const std::string& ProductIdGoogle() const { return m_productIdGoogle; }
    [[nodiscard]] const std::string& ProductIdIos() const { return m_productIdIos; }
    [[nodiscard]] const std::string& ProductName() const { return m_productName; }
    [[nodiscard]] const std::string& ProductDesc() const { return m_productDesc; }
    [[nodiscard]] float ProductPrice() const { return m_productPrice; }
    [[nodiscard]] const std::string& Currency() const { return m_currency; }

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] int32_t GetTypeId() const override { return TYPE_ID; }

private:
    explicit PayProductCfg(const RowReader& reader);

    int m_id = 0;                  ///< the game's product number
    std::string m_productIdGoogle; ///< store product id on Google Play
    std::string m_productIdIos;    ///< store product id on iOS
    std::string m_productName;     ///< name sent with the no-ads offer's analytics
    std::string m_productDesc;     ///< not read by the game
    float m_productPrice = 0;      ///< list price in Currency
    std::string m_currency;        ///< currency code of ProductPrice
};

/// The products, keyed by the game's product number (1001 is the no-ads pack).
class TbPayProductCfg final : public ConfigTable<PayProductCfg> {
public:
    static constexpr std::string_view FILE_NAME = "game_tbpayproductcfg";
    static constexpr std::string_view REGISTERED_NAME = "Game.TbPayProductCfg";

    explicit TbPayProductCfg(const Json& document);
};

} // namespace cfg::Game

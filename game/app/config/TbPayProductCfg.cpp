/*
 * Builds a product row, with its store ids, texts, price and currency, from a JSON object or from
 * given values, and starts the product table through the ConfigTable base.
 */
#include "game/app/config/TbPayProductCfg.h"

#include <utility>

namespace cfg::Game {

PayProductCfg::PayProductCfg(const Json& node) : PayProductCfg(RowReader(node)) {}

// The keys here are snake_case, unlike the member names, and must match the table document
// exactly: product_id_google fills m_productIdGoogle.
PayProductCfg::PayProductCfg(const RowReader& reader)
    : m_id(reader.Int("id")), m_productIdGoogle(reader.String("product_id_google")),
      m_productIdIos(reader.String("product_id_ios")), m_productName(reader.String("product_name")),
      m_productDesc(reader.String("product_desc")), m_productPrice(reader.Float("product_price")),
      m_currency(reader.String("currency")) {}

// Four strings stand side by side, so swapped arguments still compile; keep calls in the order
// Google id, iOS id, name, description.
PayProductCfg::PayProductCfg(int id, std::string productIdGoogle, std::string productIdIos, std::string productName,
                             std::string productDesc, float productPrice, std::string currency)
    : m_id(id), m_productIdGoogle(std::move(productIdGoogle)), m_productIdIos(std::move(productIdIos)),
      m_productName(std::move(productName)), m_productDesc(std::move(productDesc)), m_productPrice(productPrice),
      m_currency(std::move(currency)) {}

std::shared_ptr<const PayProductCfg> PayProductCfg::DeserializePayProductCfg(const Json& node) {
    return std::make_shared<const PayProductCfg>(node);
}

// Labels follow the accessor names, not the JSON keys, so product_price prints as ProductPrice.
std::string PayProductCfg::ToString() const {
    return RowText()
        .Add("Id", m_id)
        .Add("ProductIdGoogle", m_productIdGoogle)
        .Add("ProductIdIos", m_productIdIos)
        .Add("ProductName", m_productName)
        .Add("ProductDesc", m_productDesc)
        .Add("ProductPrice", m_productPrice)
        .Add("Currency", m_currency)
        .Str();
}

TbPayProductCfg::TbPayProductCfg(const Json& document) : ConfigTable(FILE_NAME, document) {}

} // namespace cfg::Game

/*
 * Builds a shop cell from a JSON object or from given values, prints it as text, and starts the
 * cell table through the ConfigTable base.
 */
#include "game/app/config/TbShopCfg.h"

#include <utility>

namespace cfg::Game {

ShopCfg::ShopCfg(const Json& node) : ShopCfg(RowReader(node)) {}

// bSpreadShow is read and stored as an integer despite its prefix, so a value such as 2 is kept as
// it is and not reduced to true.
ShopCfg::ShopCfg(const RowReader& reader)
    : m_id(reader.Int("id")), m_shopCellType(reader.Int("shopCellType")), m_name(reader.String("name")),
      m_shopIcon(reader.String("shopIcon")), m_award(reader.StringList("award")), m_discount(reader.Int("discount")),
      m_bSpreadShow(reader.Int("bSpreadShow")), m_payDicIdGP(reader.Int("payDicIdGP")),
      m_payDicIdIOS(reader.Int("payDicIdIOS")) {}

// The last four parameters are all ints, so a swapped pair compiles without complaint and, for
// instance, turns a discount into a product row id.
ShopCfg::ShopCfg(int id, int shopCellType, std::string name, std::string shopIcon, std::vector<std::string> award,
                 int discount, int bSpreadShow, int payDicIdGP, int payDicIdIOS)
    : m_id(id), m_shopCellType(shopCellType), m_name(std::move(name)), m_shopIcon(std::move(shopIcon)),
      m_award(std::move(award)), m_discount(discount), m_bSpreadShow(bSpreadShow), m_payDicIdGP(payDicIdGP),
      m_payDicIdIOS(payDicIdIOS) {}

std::shared_ptr<const ShopCfg> ShopCfg::DeserializeShopCfg(const Json& node) {
    return std::make_shared<const ShopCfg>(node);
}

std::string ShopCfg::ToString() const {
    return RowText()
        .Add("Id", m_id)
        .Add("ShopCellType", m_shopCellType)
        .Add("Name", m_name)
        .Add("ShopIcon", m_shopIcon)
        .Add("Award", m_award)
        .Add("Discount", m_discount)
        .Add("BSpreadShow", m_bSpreadShow)
        .Add("PayDicIdGP", m_payDicIdGP)
        .Add("PayDicIdIOS", m_payDicIdIOS)
        .Str();
}

// FILE_NAME is a static constant, so it can be used here before the base and this object are
// constructed.
TbShopCfg::TbShopCfg(const Json& document) : ConfigTable(FILE_NAME, document) {}

} // namespace cfg::Game

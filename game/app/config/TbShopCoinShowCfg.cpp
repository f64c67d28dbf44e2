/*
 * Builds a coin-icon range from a JSON object or from given values, prints it as text, and starts
 * the range table through the ConfigTable base.
 */
#include "game/app/config/TbShopCoinShowCfg.h"

#include <utility>

namespace cfg::Game {

ShopCoinShowCfg::ShopCoinShowCfg(const Json& node) : ShopCoinShowCfg(RowReader(node)) {}

ShopCoinShowCfg::ShopCoinShowCfg(const RowReader& reader)
    : m_id(reader.Int("id")), m_startNum(reader.Int("startNum")), m_endNum(reader.Int("endNum")),
      m_icon(reader.String("icon")) {}

// The bounds are not compared, so a startNum above endNum is stored as given and describes a range
// that holds no amount.
ShopCoinShowCfg::ShopCoinShowCfg(int id, int startNum, int endNum, std::string icon)
    : m_id(id), m_startNum(startNum), m_endNum(endNum), m_icon(std::move(icon)) {}

std::shared_ptr<const ShopCoinShowCfg> ShopCoinShowCfg::DeserializeShopCoinShowCfg(const Json& node) {
    return std::make_shared<const ShopCoinShowCfg>(node);
}

std::string ShopCoinShowCfg::ToString() const {
    return RowText().Add("Id", m_id).Add("StartNum", m_startNum).Add("EndNum", m_endNum).Add("Icon", m_icon).Str();
}

TbShopCoinShowCfg::TbShopCoinShowCfg(const Json& document) : ConfigTable(FILE_NAME, document) {}

} // namespace cfg::Game

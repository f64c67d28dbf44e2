// The shop cells (ShopCfg) and their table TbShopCfg.
#pragma once

#include "game/app/config/ConfigTable.h"
#include "game/app/config/RowReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cfg::Game {

/// One cell of the shop list.
class ShopCfg final : public ConfigRowBase {
public:
    static constexpr int32_t TYPE_ID = -1743456366;

    /// Reads every field in declaration order; raises ConfigFormatError at the first bad one.
    explicit ShopCfg(const Json& node);
    /// Takes every field as given, with no checks.
    ShopCfg(int id, int shopCellType, std::string name, std::string shopIcon, std::vector<std::string> award,
            int discount, int bSpreadShow, int payDicIdGP, int payDicIdIOS);

    [[nodiscard]] static std::shared_ptr<const ShopCfg> DeserializeShopCfg(const Json& node);

    [[nodiscard]] int Id() const { return m_id; }
    [[nodiscard]] int ShopCellType() const { return m_shopCellType; }
    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] const std::string& ShopIcon() const { return m_shopIcon; }
    [[nodiscard]] const std::vector<std::string>& Award() const { return m_award; }
    [[nodiscard]] int Discount() const { return m_discount; }
    [[nodiscard]] int BSpreadShow() const { return m_bSpreadShow; }
    [[nodiscard]] int PayDicIdGP() const { return m_payDicIdGP; }
    [[nodiscard]] int PayDicIdIOS() const { return m_payDicIdIOS; }

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] int32_t GetTypeId() const override { return TYPE_ID; }

private:
    explicit ShopCfg(const RowReader& reader);

    int m_id = 0;                     ///< cell id; a big cell shows variant Id (1 to 4)
    int m_shopCellType = 0;           ///< 1 big cell, 2 no-ads cell, any other value coin cell
    std::string m_name;               ///< localisation key of the title
    std::string m_shopIcon;           ///< not read by the game
    std::vector<std::string> m_award; ///< award texts the purchase grants
    int m_discount = 0;               ///< discount in percent, shown when above 0
    int m_bSpreadShow = 0;            ///< 0: in the collapsed list; other values: only once expanded
    int m_payDicIdGP = 0;             ///< Id of the PayProductCfg row the cell sells
    int m_payDicIdIOS = 0;            ///< not read by the game
};

/// The shop cells, keyed by cell id; the shop lists them in Id order.
class TbShopCfg final : public ConfigTable<ShopCfg> {
public:
    static constexpr std::string_view FILE_NAME = "game_tbshopcfg";
    static constexpr std::string_view REGISTERED_NAME = "Game.TbShopCfg";

    explicit TbShopCfg(const Json& document);
};

} // namespace cfg::Game

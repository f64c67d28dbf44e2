// The coin icons of the shop by amount (ShopCoinShowCfg) and their table TbShopCoinShowCfg.
#pragma once

#include "game/app/config/ConfigTable.h"
#include "game/app/config/RowReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cfg::Game {

/// The coin icon for a range of amounts.
class ShopCoinShowCfg final : public ConfigRowBase {
public:
    static constexpr int32_t TYPE_ID = 444919172;

    /// Reads every field in declaration order; raises ConfigFormatError at the first bad one.
    explicit ShopCoinShowCfg(const Json& node);
    /// Takes every field as given, with no checks.
    ShopCoinShowCfg(int id, int startNum, int endNum, std::string icon);

    [[nodiscard]] static std::shared_ptr<const ShopCoinShowCfg> DeserializeShopCoinShowCfg(const Json& node);

    [[nodiscard]] int Id() const { return m_id; }
    [[nodiscard]] int StartNum() const { return m_startNum; }
    [[nodiscard]] int EndNum() const { return m_endNum; }
    [[nodiscard]] const std::string& Icon() const { return m_icon; }

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] int32_t GetTypeId() const override { return TYPE_ID; }

private:
    explicit ShopCoinShowCfg(const RowReader& reader);

    int m_id = 0;       ///< order of the ranges
    int m_startNum = 0; ///< smallest amount of the range, inclusive
    int m_endNum = 0;   ///< largest amount of the range, inclusive
    std::string m_icon; ///< sprite name in the "ShopIcon" atlas
};

/// The coin icon ranges, taken in Id order.
class TbShopCoinShowCfg final : public ConfigTable<ShopCoinShowCfg> {
public:
    static constexpr std::string_view FILE_NAME = "game_tbshopcoinshowcfg";
    static constexpr std::string_view REGISTERED_NAME = "Game.TbShopCoinShowCfg";

    explicit TbShopCoinShowCfg(const Json& document);
};

} // namespace cfg::Game

// The shop's header: four cells with the player's coins, undos, shuffles and hints.
#pragma once

#include <memory>
#include <vector>

#include "game/views/ShopAssetCellBase.h"
#include "game/views/ShopAssetNodeBase.h"

namespace meta {

struct ShopAssetData {
    int id = 0;
    int cnt = 1;
};

class UIShopAssetCellWidget : public ShopAssetCellBase {
public:
    /// The item's picture and its count.
    void UpdateData(const ShopAssetData& data);
    /// The owned amount of the item.
    void UpdateCount();
    [[nodiscard]] const ShopAssetData& mData() const { return m_data; }

private:
    ShopAssetData m_data;
};

class UIShopAssetNodeWidget : public ShopAssetNodeBase {
public:
    static constexpr int ITEM_IDS[] = {4, 3, 2, 1}; ///< coins, undos, shuffles, hints

    void UpdateAll();
    [[nodiscard]] const std::vector<std::shared_ptr<UIShopAssetCellWidget>>& mWidgetList() const { return m_cells; }

protected:
    /// Builds the four cells.
    void OnOpen() override;
    void OnDestroyed() override {}

private:
    void InitAssetCells();

    std::vector<std::shared_ptr<UIShopAssetCellWidget>> m_cells;
};

} // namespace meta

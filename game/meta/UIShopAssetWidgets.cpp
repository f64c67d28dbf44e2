/*
 * Builds a row of item cells, one per entry of ITEM_IDS, on first opening and keeps them in
 * m_cells. UpdateAll later rereads the owned amounts from the save data and leaves the pictures
 * alone. The number shown is the player's amount, not the cnt in ShopAssetData.
 */
#include "game/meta/UIShopAssetWidgets.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"
#include "game/app/GPUserDataManager.h"

using app::GPUserDataManager;

namespace meta {

void UIShopAssetCellWidget::UpdateData(const ShopAssetData& data) {
    m_data = data;
    const std::string sprite = LoadAtlasSprite("Shop", "shop_dj_" + std::to_string(data.id));
    if (icon.Get() != nullptr && !sprite.empty()) {
        icon->SetSprite(sprite);
    }
    UpdateCount();
}

void UIShopAssetCellWidget::UpdateCount() {
    const GPUserDataManager* save = GPUserDataManager::Instance();
    if (numLb.Get() != nullptr && save != nullptr) {
        numLb->SetText(std::to_string(save->GetItemNumberById(m_data.id)));
    }
}

void UIShopAssetNodeWidget::OnOpen() {
    ShopAssetNodeBase::OnOpen();
    if (m_cells.empty()) {
        InitAssetCells();
    }
}

void UIShopAssetNodeWidget::InitAssetCells() {
    int i = 0;
    for (const int id : ITEM_IDS) {
        // The name index follows the order of ITEM_IDS, not the id: item 4 gets assetNode0 and
        // item 1 gets assetNode3.
        auto cell = BrineFramework::CreateWidget<UIShopAssetCellWidget>(*this, "assetNode" + std::to_string(i++),
                                                                        viewNode());
        if (cell == nullptr) {
            continue;
        }
        cell->UpdateData({id, 1});
        m_cells.push_back(cell);
    }
}

void UIShopAssetNodeWidget::UpdateAll() {
    for (const auto& cell : m_cells) {
        cell->UpdateCount();
    }
}

} // namespace meta

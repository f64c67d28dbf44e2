// The shop: coin packs, bundles and the no-ads pack in a recycling list, the player's assets on top.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/meta/IShopCell.h"
#include "game/views/UIShopMainBase.h"

namespace BrineFramework {
struct RecyclingListItem;
class RecyclingListView;
} // namespace BrineFramework

namespace meta {

class UIShopAssetNodeWidget;

class UIShopMain : public UIShopMainBase {
public:
    static constexpr float REFRESH_DELAY = 0.1f; ///< seconds, scaled

    void SetBInGame(bool inGame) { mBInGame = inGame; }
    [[nodiscard]] bool BInGame() const { return mBInGame; }
    /// Header counts, the whole list, then the next restored purchase.
    void RefreshUI();
    /// The show-more tap: the whole list from its start.
    void ReloadListView();
    void CbBuyNoAdSuc();
    void CbBuyProductSuc(std::string storeProductId);
    void CbQuerySuc() { RefreshUI(); }

    [[nodiscard]] int totalCount() const { return m_totalCount; }
    [[nodiscard]] bool spread() const { return mBSpread; }
    [[nodiscard]] bool bought() const { return hasBuy; }
    [[nodiscard]] const std::vector<IShopCell::Row>& dataList() const { return mDataList; }
    [[nodiscard]] BrineFramework::RecyclingListView* list() const;
    [[nodiscard]] UIShopAssetNodeWidget* assetWidget() const { return mAssetWidget.get(); }

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;
    void OnDestroyed() override;
    bool OnEscButtonPressed() override;

private:
    void InitAssetNode();
    void InitLoopListView();
    void AddEvent();
    void Close();
    void ScheduleRefresh();
    BrineFramework::RecyclingListItem* OnGetItemByIndex(BrineFramework::RecyclingListView& list, int index);
    template <class T> void SetUpItem(BrineFramework::RecyclingListItem& item);

    int m_totalCount = 0;
    bool mBSpread = false;
    bool hasBuy = false;
    bool mBInGame = false;
    bool m_opened = false;
    std::vector<IShopCell::Row> mDataList;
    std::shared_ptr<UIShopAssetNodeWidget> mAssetWidget;
};

} // namespace meta

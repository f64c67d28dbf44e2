// The shop list's four cells: big bundle, coin pack, no-ads pack and the show-more cell.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/meta/IShopCell.h"
#include "game/views/ShopCellBigBase.h"
#include "game/views/ShopCellGoldBase.h"
#include "game/views/ShopCellNoAdsBase.h"
#include "game/views/ShopCellSpreadBase.h"

namespace meta {

/// What the priced cells keep: their row and the scale tween of their showing.
template <class ViewBase> class ShopCellOf : public ViewBase, public IShopCell {
protected:
    Row mCfg;
    eng::Tween currentScaleTween;
};

class UIShopCellBigWidget : public ShopCellOf<ShopCellBigBase> {
public:
    eng::Node* UpdateData(const Row& oneCfg) override;
    void PlayShowAnim(bool bDelay, int index) override;
    /// Shows the background and icon numbered id, hides the others.
    void UpdateIconBg(int id);
    /// Rebuilds the award cells from the row's award texts.
    void ShowAwards();
    [[nodiscard]] int AwardCellCount() const { return static_cast<int>(objList.size()); }

protected:
    void OnClicked(eng::Button* button) override;

private:
    std::vector<eng::Ref<eng::Node>> objList;
};

class UIShopCellGoldWidget : public ShopCellOf<ShopCellGoldBase> {
public:
    eng::Node* UpdateData(const Row& oneCfg) override;
    void PlayShowAnim(bool bDelay, int index) override;

protected:
    void OnClicked(eng::Button* button) override;
};

class UIShopCellNoAdsWidget : public ShopCellOf<ShopCellNoAdsBase> {
public:
    eng::Node* UpdateData(const Row& oneCfg) override;
    void PlayShowAnim(bool bDelay, int index) override;

protected:
    void OnClicked(eng::Button* button) override;
};

class UIShopCellSpreadWidget : public ShopCellSpreadBase, public IShopCell {
public:
    eng::Node* UpdateData(const Row&) override { return nullptr; }
    void PlayShowAnim(bool, int) override {}
    void SetClickAction(std::function<void()> action) { mBtnAct = std::move(action); }

protected:
    void OnClicked(eng::Button* button) override;

private:
    std::function<void()> mBtnAct;
};

} // namespace meta

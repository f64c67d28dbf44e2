/*
 * Fills the cells of the shop list and reacts to their buttons. In the priced cells UpdateData
 * stores the row in mCfg, starts the appear tween and writes texts, discount and price. A buy
 * click later passes that stored row to Buy, so the row given last is the one bought. The spread
 * cell ignores rows; it plays a sound and runs an action set from outside.
 */
#include "game/meta/UIShopCells.h"

#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/MethodExtensions.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/app/data/GameData.h"
#include "game/app/data/ShopData.h"
#include "game/meta/MetaViewHelpers.h"
#include "game/meta/ShopCellAnim.h"
#include "kit/audio/AudioController.h"
#include "game/app/GPUserDataManager.h"

using app::GPUserDataManager;

using app::GameData;
using app::ShopData;

namespace meta {

namespace {

constexpr int COIN_ITEM_ID = app::GPUserDataManager::ITEM_COIN;

// Does nothing for a cell without a row or while there is no shop data.
void Buy(const IShopCell::Row& row) {
    if (row != nullptr && GameData::Shop() != nullptr) {
        GameData::Shop()->CheckBuy(*row);
    }
}

std::string Localized(const std::string& term) {
    return BrineFramework::LocalizeMgr::GetString(term);
}

} // namespace

eng::Node* UIShopCellBigWidget::UpdateData(const Row& oneCfg) {
    mCfg = oneCfg;
    PlayShowAnim(false, 0);
    // A null row is still stored, which turns the buy button into a no-op, but the old texts and
    // pictures stay.
    if (mCfg == nullptr) {
        return nullptr;
    }
    UpdateIconBg(mCfg->Id());
    ShowAwards();
    if (nameText.Get() != nullptr) {
        nameText->SetText(Localized(mCfg->Name()));
    }
    meta::FillDiscountAndPrice(*mCfg, meta::NodeOf(disacountNode), disNumLb.Get(), priceText.Get());
    return nullptr;
}

// Ignores both parameters: the delay flag and index make no difference to how this cell appears.
void UIShopCellBigWidget::PlayShowAnim(bool, int) {
    meta::PlayCellAppear(viewNode(), currentScaleTween);
}

// Id 2 shows cellBg2 and icon2 and hides the other six images; an id outside 1 to 4 hides all
// eight.
void UIShopCellBigWidget::UpdateIconBg(int id) {
    const eng::Ref<eng::Image>* bgs[] = {&cellBg1, &cellBg2, &cellBg3, &cellBg4};
    const eng::Ref<eng::Image>* icons[] = {&icon1, &icon2, &icon3, &icon4};
    for (int i = 0; i < 4; ++i) {
        meta::SetShown(meta::NodeOf(*bgs[i]), i + 1 == id);
        meta::SetShown(meta::NodeOf(*icons[i]), i + 1 == id);
    }
}

void UIShopCellBigWidget::ShowAwards() {
    for (const eng::Ref<eng::Node>& old : objList) {
        // A reference may already be empty if its node is gone. The node is hidden before Destroy,
        // so an old cell is out of sight however soon the removal takes effect.
        if (eng::Node* n = old.Get()) {
            n->SetActive(false);
            eng::Destroy(n);
        }
    }
    objList.clear();
    eng::Node* original = meta::NodeOf(oriAwardCell);
    if (original == nullptr || mCfg == nullptr) {
        return;
    }
    // The template is active only while it is copied, and goes back to hidden after the loop so
    // that it never shows as an extra award.
    original->SetActive(true);
    for (const std::string& award : mCfg->Award()) {
        const std::vector<std::string> parts = meta::Split(award, ',');
        // An award reads "id,count": "3,5" gives item 3 and the text "x5". Texts that do not split
        // into exactly two parts get no cell.
        if (parts.size() != 2) {
            continue;
        }
        const int id = Core::Tools::MethodExtension::MethodExtensions::ToInt(parts[0]);
        const int count = Core::Tools::MethodExtension::MethodExtensions::ToInt(parts[1]);
        eng::Node* cell = eng::Instantiate(*original, original->parent());
        objList.emplace_back(cell);
        meta::SetSprite(cell, meta::AwardIconPath(id == COIN_ITEM_ID ? COIN_ITEM_ID : id, count));
        if (eng::Text* text = meta::FirstInChildren<eng::Text>(cell)) {
            text->SetText("x" + std::to_string(count));
        }
    }
    original->SetActive(false);
}

void UIShopCellBigWidget::OnClicked(eng::Button* button) {
    ShopCellBigBase::OnClicked(button);
    if (button == buyBtn.Get()) {
        Buy(mCfg);
    }
}

eng::Node* UIShopCellGoldWidget::UpdateData(const Row& oneCfg) {
    PlayShowAnim(false, 0);
    mCfg = oneCfg;
    if (mCfg == nullptr) {
        return nullptr;
    }
    // Only the first award counts for a coin pack. The amount serves twice, as the "x" text and as
    // the key for the coin picture; a row without awards shows "x0".
    const int count = mCfg->Award().empty() ? 0 : ShopData::GetIntValueByItemStr(mCfg->Award().front());
    if (nameText.Get() != nullptr) {
        nameText->SetText("x" + std::to_string(count));
    }
    if (icon.Get() != nullptr && GameData::Shop() != nullptr) {
        const std::string path =
            BrineFramework::UIView::LoadAtlasSprite("ShopIcon", GameData::Shop()->GetCoinSpritePathByCnt(count));
        if (!path.empty()) {
            icon->SetSprite(path);
        }
    }
    meta::FillDiscountAndPrice(*mCfg, meta::NodeOf(disacountNode), disNumLb.Get(), priceText.Get());
    return nullptr;
}

void UIShopCellGoldWidget::PlayShowAnim(bool, int) {
    meta::PlayCellAppear(viewNode(), currentScaleTween);
}

void UIShopCellGoldWidget::OnClicked(eng::Button* button) {
    ShopCellGoldBase::OnClicked(button);
    if (button == buyBtn.Get()) {
        Buy(mCfg);
    }
}

eng::Node* UIShopCellNoAdsWidget::UpdateData(const Row& oneCfg) {
    PlayShowAnim(false, 0);
    mCfg = oneCfg;
    if (mCfg == nullptr) {
        return nullptr;
    }
    if (descText.Get() != nullptr) {
        // This cell puts the row's localized name into its description text.
        descText->SetText(Localized(mCfg->Name()));
    }
    meta::FillDiscountAndPrice(*mCfg, meta::NodeOf(disacountNode), disNumLb.Get(), priceText.Get());
    return nullptr;
}

void UIShopCellNoAdsWidget::PlayShowAnim(bool, int) {
    meta::PlayCellAppear(viewNode(), currentScaleTween);
}

void UIShopCellNoAdsWidget::OnClicked(eng::Button* button) {
    ShopCellNoAdsBase::OnClicked(button);
    if (button == buyBtn.Get()) {
        Buy(mCfg);
    }
}

void UIShopCellSpreadWidget::OnClicked(eng::Button* button) {
    ShopCellSpreadBase::OnClicked(button);
    if (button == spreadBtn.Get()) {
        kit::AudioController::PlaySound("buttonSoundSpread");
        // Calls a copy, so the action may replace mBtnAct or remove this cell while it runs. With
        // no action set, only the sound plays.
        if (std::function<void()> action = mBtnAct) {
            action();
        }
    }
}

} // namespace meta

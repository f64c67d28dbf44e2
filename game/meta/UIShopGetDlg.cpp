/*
 * Shows the awards of a shop row in up to four slots and, if asked, adds them to the player's
 * items. ShowAwards and ShowSample share LayOut and differ only in its grant flag, which FillCell
 * passes on to GrantAward. Granting is thus tied to drawing: each ShowAwards call for the same row
 * adds its items again. The ok button only closes the dialog.
 */
#include "game/meta/UIShopGetDlg.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/MethodExtensions.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/app/data/ShopData.h"
#include "game/meta/MetaViewHelpers.h"
#include "kit/audio/AudioController.h"

using app::GPUserDataManager;

namespace meta {

void UIShopGetDlg::OnOpen() {
    UIShopGetDlgBase::OnOpen();
    InitNodes();
}

void UIShopGetDlg::InitNodes() {
    bgList = {meta::NodeOf(cellBg1), meta::NodeOf(cellBg2), meta::NodeOf(cellBg3), meta::NodeOf(cellBg4)};
    cellList = {meta::NodeOf(cell1), meta::NodeOf(cell2), meta::NodeOf(cell3), meta::NodeOf(cell4)};
}

void UIShopGetDlg::ShowAwards(const std::shared_ptr<const cfg::Game::ShopCfg>& cfg) {
    LayOut(cfg, true);
}

void UIShopGetDlg::ShowSample(const std::shared_ptr<const cfg::Game::ShopCfg>& cfg) {
    LayOut(cfg, false);
}

void UIShopGetDlg::LayOut(const std::shared_ptr<const cfg::Game::ShopCfg>& cfg, bool grant) {
    // Lets the dialog be filled even if OnOpen has not collected the nodes yet.
    if (cellList.empty()) {
        InitNodes();
    }
    // A null row counts as no awards: all slots are hidden, though the sound still plays.
    const int count = cfg != nullptr ? static_cast<int>(cfg->Award().size()) : 0;
    meta::SetShown(meta::NodeOf(line2), count > 2);
    // One award uses SINGLE_SCALE without line2, two use MANY_SCALE, and from three on line2 is
    // shown as well.
    const float scale = count < 2 ? SINGLE_SCALE : MANY_SCALE;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        meta::SetShown(bgList[i].Get(), i < count);
        if (i < count) {
            FillCell(cellList[i].Get(), cfg->Award()[i], grant);
            if (eng::Node* cell = cellList[i].Get()) {
                cell->transform().SetLocalScale({scale, scale, scale});
            }
        }
    }
    kit::AudioController::PlaySound("rewardGet");
}

// Despite its name this also grants the award, so it is not for a mere redraw.
void UIShopGetDlg::UpdateCellData(eng::Node* cell, const std::string& award) {
    FillCell(cell, award, true);
}

// True means the text had the "id,count" form; it does not tell whether a save manager was there
// to take the item.
bool UIShopGetDlg::GrantAward(const std::string& award) {
    const std::vector<std::string> parts = meta::Split(award, ',');
    if (parts.size() != 2) {
        return false;
    }
    if (GPUserDataManager* save = GPUserDataManager::Instance()) {
        save->AddCommonItemData(Core::Tools::MethodExtension::MethodExtensions::ToInt(parts[0]),
                                Core::Tools::MethodExtension::MethodExtensions::ToInt(parts[1]));
    }
    return true;
}

void UIShopGetDlg::FillCell(eng::Node* cell, const std::string& award, bool grant) {
    const std::vector<std::string> parts = meta::Split(award, ',');
    if (parts.size() != 2) {
        return;
    }
    const int id = Core::Tools::MethodExtension::MethodExtensions::ToInt(parts[0]);
    const int count = Core::Tools::MethodExtension::MethodExtensions::ToInt(parts[1]);
    // Granting comes before the null test on the cell, so a slot without a node costs the player
    // only the picture, not the item.
    if (grant) {
        (void)GrantAward(award);
    }
    if (cell == nullptr) {
        return;
    }
    meta::SetSprite(cell, meta::AwardIconPath(id, count));
    if (eng::Text* text = meta::FirstInChildren<eng::Text>(cell)) {
        text->SetText("x" + std::to_string(count));
    }
}

void UIShopGetDlg::OnClicked(eng::Button* button) {
    UIShopGetDlgBase::OnClicked(button);
    if (button == okBtn.Get()) {
        (void)CloseSelf();
    }
}

} // namespace meta

/*
 * Shared by the shop's cells: one function restarts the appear animation, the other writes the
 * discount and price. Each cell passes its own tween handle, which lets a replay stop the previous
 * run.
 */
#include "game/meta/ShopCellAnim.h"

#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Text.h"
#include "game/app/data/GameData.h"
#include "game/app/data/PayData.h"
#include "game/app/data/ShopData.h"

using app::GameData;
using app::PayData;
using app::ShopData;

namespace meta {

void PlayCellAppear(eng::Node* node, eng::Tween& running) {
    // Killed before the scale is reset, as an old tween still running would fight the new one over
    // the same scale.
    running.Kill();
    if (node == nullptr) {
        return;
    }
    node->transform().SetLocalScale({CELL_APPEAR_FROM, CELL_APPEAR_FROM, CELL_APPEAR_FROM});
    running = eng::DOScale(node, 1.0f, CELL_APPEAR_SECONDS).SetEase(eng::Ease::OutBack);
}

void FillDiscountAndPrice(const cfg::Game::ShopCfg& row, eng::Node* badge, eng::Text* discountLabel,
                          eng::Text* price) {
    if (badge != nullptr) {
        badge->SetActive(row.Discount() > 0);
    }
    if (discountLabel != nullptr) {
        discountLabel->SetText(std::to_string(row.Discount()) + "%");
    }
    const PayData* pay = GameData::Pay();
    if (price != nullptr) {
        // Without pay data there is no price to look up, so a placeholder is written.
        price->SetText(pay != nullptr ? pay->GetPriceByLocalProductId(ShopData::GetPayDicId(row)) : "??");
    }
}

} // namespace meta

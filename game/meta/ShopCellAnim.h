// The appear animation the shop's cells share, and the texts they fill alike.
#pragma once

#include <string>

#include "engine/tween/Tween.h"
#include "game/app/config/TbShopCfg.h"

namespace eng {
class Node;
class Text;
} // namespace eng

namespace meta {

constexpr float CELL_APPEAR_FROM = 0.8f;
constexpr float CELL_APPEAR_SECONDS = 0.3f; ///< scaled

/// Kills the running appear tween, then scales the node from 0.8 to 1 with an overshoot.
void PlayCellAppear(eng::Node* node, eng::Tween& running);
/// The discount badge shown for a discount, its label always written; the row's price.
void FillDiscountAndPrice(const cfg::Game::ShopCfg& row, eng::Node* badge, eng::Text* discountLabel,
                          eng::Text* price);

} // namespace meta

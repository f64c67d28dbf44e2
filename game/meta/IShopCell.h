// The shop list's cells: filled from a shop row and replaying their appear animation.
#pragma once

#include <memory>

#include "game/app/config/TbShopCfg.h"

namespace eng {
class Node;
}

namespace meta {

class IShopCell {
public:
    using Row = std::shared_ptr<const cfg::Game::ShopCfg>;

    IShopCell() = default;
    IShopCell(const IShopCell&) = delete;
    IShopCell& operator=(const IShopCell&) = delete;
    virtual ~IShopCell() = default;

    /// Fills the cell from the row; every cell answers none.
    virtual eng::Node* UpdateData(const Row& oneCfg) = 0;
    /// Replays the appear animation (no cell reads the arguments).
    virtual void PlayShowAnim(bool bDelay, int index) = 0;
};

} // namespace meta

// A tile flying across a settled board, for the drawing benchmarks of frames in which something moves.
#pragma once

#include <cmath>

#include "engine/scene/Node.h"
#include "game/board/LevelController.h"
#include "game/board/PebblorBehavior.h"

namespace benchflight {

/// The first free tile of the live board lifted to the flight order and moved back and forth across the board,
/// one step each frame; Land puts it back on its place.
class FlyingTile {
public:
    FlyingTile() {
        for (const eng::Ref<board::PebblorBehavior>& ref : board::LevelController::LevelGenFunc->m_ActTiles) {
            board::PebblorBehavior* tile = ref.Get();
            if (tile != nullptr && tile->IsClickable()) {
                m_tile = tile;
                m_home = tile->transform().position();
                break;
            }
        }
    }
    FlyingTile(const FlyingTile&) = delete;
    FlyingTile& operator=(const FlyingTile&) = delete;
    ~FlyingTile() { Land(); }

    [[nodiscard]] bool found() const { return m_tile.Get() != nullptr; }

    /// Frame n of the flight: over the board, from one side to the other and back every 120 frames.
    void Step(int frame) {
        board::PebblorBehavior* tile = m_tile.Get();
        if (tile == nullptr) {
            return;
        }
        tile->SetSortingOrder(board::PebblorBehavior::FlightSortingOrder);
        const float phase = static_cast<float>(frame % 120) / 120.0f;
        const float x = 3.0f * std::sin(phase * 6.2831853f);
        tile->transform().SetPosition({x, m_home.y - 2.0f * phase, m_home.z});
    }

    void Land() {
        if (board::PebblorBehavior* tile = m_tile.Get()) {
            tile->transform().SetPosition(m_home);
            tile->SetPosition(tile->elementPosition);
        }
    }

private:
    eng::Ref<board::PebblorBehavior> m_tile;
    eng::Vec3 m_home;
};

} // namespace benchflight

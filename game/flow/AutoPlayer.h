// A bot that plays as a player would, through the real input path: the consent button, the pages' buttons and
// free tiles, one tap at a time. It reports each finished level as "level <index> <won|lost>".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Vector.h"

namespace board {
class PebblorBehavior;
}

namespace flow {

class AutoPlayer {
public:
    using Reporter = std::function<void(const std::string& line)>;

    static constexpr float TAP_GAP = 0.2f; ///< seconds of game time between two taps

    /// Hooks into the main engine's frame; reporter gets every level line (default: standard output).
    explicit AutoPlayer(Reporter reporter = {});
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    [[nodiscard]] int LevelsWon() const { return m_won; }
    [[nodiscard]] int LevelsLost() const { return m_lost; }

    /// The free tile the bot takes next: one that completes a triple, then one of a kind in the dock, then one
    /// of a kind with three (or two) free; none when no tile can be taken.
    [[nodiscard]] static board::PebblorBehavior* PickTile();
    /// The screen point of the next tap, or none when there is nothing to tap. Stuck (two free slots or fewer
    /// and no triple to complete), it presses a power-up button once per position.
    [[nodiscard]] static std::optional<eng::Vec2> NextTarget();

private:
    void OnFrame();
    void Report();

    static inline int s_poweredState = -1; ///< the board state of the last power-up press

    Reporter m_reporter;
    eng::PhaseHookHandle m_hook{};
    std::optional<eng::Vec2> m_pressed;
    float m_wait = 0.0f;
    bool m_outcomeSeen = false;
    int m_won = 0;
    int m_lost = 0;
};

} // namespace flow

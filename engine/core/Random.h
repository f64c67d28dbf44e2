// The engine's global random generator (seedable, so tests repeat) and the .NET-compatible seeded one.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/DotNetRandom.h"

namespace eng {

/// The whole state of the global generator.
struct RandomState {
    std::array<std::uint32_t, 4> words{};
    [[nodiscard]] bool operator==(const RandomState&) const = default;
};

/// One global uniform generator (xoshiro128**), for the main thread. Until Seed is called it starts from a
/// seed taken from the system at first use. Draws never allocate.
class Random {
public:
    using State = RandomState;

    /// Restarts the sequence: the same seed gives the same draws on every run and machine.
    static void Seed(std::uint32_t seed);

    /// A uniform integer in [min, max); min when max <= min.
    [[nodiscard]] static int Range(int min, int max);
    /// A uniform float in [min, max], both ends included; a reversed range draws between the two.
    [[nodiscard]] static float Range(float min, float max);
    /// A uniform float in [0, 1], both ends included.
    [[nodiscard]] static float Value();
    /// 32 uniform random bits.
    [[nodiscard]] static std::uint32_t NextUInt32();

    /// The whole generator state, to put back later with SetState (a saved draw sequence resumes exactly).
    [[nodiscard]] static State GetState();
    static void SetState(const State& state);

private:
    static void EnsureSeeded();

    static inline State s_state{};
    static inline bool s_seeded = false;
};

} // namespace eng

// One registry of the resets of every mutable static: tests and restarts call ResetAll once.
#pragma once

#include <cstddef>

namespace eng {

/// Classes with mutable static state register a reset function here (usually through a
/// file-level StaticResetEntry); ResetAll puts every registered static back to its start state.
class StaticResets {
public:
    using ResetFn = void (*)();

    /// The library a static belongs to: the layers above reset before the ones they stand on;
    /// EngineCore (scenes, objects, the frame loop, the clock) goes last.
    enum class Layer : int { EngineCore = 0, Engine = 1, Kit = 2, Framework = 3, Game = 4 };

    /// Registers a reset under a name; a second registration of the same function is ignored.
    /// Without a layer the reset runs with the game's.
    static void Register(const char* name, ResetFn fn);
    static void Register(const char* name, ResetFn fn, Layer layer);

    /// Runs every registered reset: the game's first, the engine's last, and within a layer the
    /// most recently registered first. A reset that throws is logged and the rest still run.
    static void ResetAll();

    /// Drops every registration under the name (for resets that only a test registers).
    static void Unregister(const char* name);

    [[nodiscard]] static std::size_t Count();
    [[nodiscard]] static bool IsRegistered(const char* name);
};

/// Registers a reset when constructed; declare one at file scope next to the statics it resets:
///     namespace { const eng::StaticResetEntry s_reset("GPSDKMgr", &GPSDKMgr::ResetStatics); }
struct StaticResetEntry {
    StaticResetEntry(const char* name, StaticResets::ResetFn fn) { StaticResets::Register(name, fn); }
    StaticResetEntry(const char* name, StaticResets::ResetFn fn, StaticResets::Layer layer) {
        StaticResets::Register(name, fn, layer);
    }
};

} // namespace eng

// One registry of the resets of every mutable static: tests and restarts call ResetAll once.
#pragma once

#include <cstddef>

namespace eng {

/// Classes with mutable static state register a reset function here (usually through a
/// file-level StaticResetEntry); ResetAll puts every registered static back to its start state.
class StaticResets {
public:
    using ResetFn = void (*)();

    /// Registers a reset under a name; a second registration of the same function is ignored.
    static void Register(const char* name, ResetFn fn);

    /// Runs every registered reset, the most recently registered first (the layers above are
    /// registered after the ones below them when their objects initialise later). A reset that
    /// throws is logged and the rest still run.
    static void ResetAll();

    [[nodiscard]] static std::size_t Count();
    [[nodiscard]] static bool IsRegistered(const char* name);
};

/// Registers a reset when constructed; declare one at file scope next to the statics it resets:
///     namespace { const eng::StaticResetEntry s_reset("GPSDKMgr", &GPSDKMgr::ResetStatics); }
struct StaticResetEntry {
    StaticResetEntry(const char* name, StaticResets::ResetFn fn) { StaticResets::Register(name, fn); }
};

} // namespace eng

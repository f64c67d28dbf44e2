// The safe-area handler: layout nodes registered with it are inset by the screen's safe area, and
// again whenever the screen changes.
#pragma once

#include "engine/ui/RectTransform.h"

namespace kit {

class SafeAreaHandler {
public:
    /// Anchors the node to the safe area's share of the screen (offsets 0) at once and after every
    /// screen change; the node should fill its full-screen parent. Destroyed nodes are forgotten.
    static void RegisterRectTransform(eng::RectTransform* rect);
    static void UnregisterRectTransform(eng::RectTransform* rect);
    /// Applies the safe area to every registered node when the screen changed since the last call;
    /// the UI phase calls it once a frame.
    static void Refresh();
    /// Applies the current safe area to one node.
    static void Apply(eng::RectTransform& rect);
    [[nodiscard]] static int RegisteredCount();
    /// Forgets every node and the phase hook (tests).
    static void Reset();
};

} // namespace kit

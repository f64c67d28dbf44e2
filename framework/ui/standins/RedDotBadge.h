// RedDotBadge: a stand-in for the red-dot badge of the app shell, which this engine does not have yet.
#pragma once

#include "engine/scene/Component.h"

namespace BrineFramework {

/// Holds a place in view assets and view bindings; it keeps no state and draws nothing.
class RedDotBadge : public eng::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

} // namespace BrineFramework

// RecyclingListView: a stand-in for a recycling list view: rows made on demand from item templates, which this engine does not have yet.
#pragma once

#include "engine/scene/Component.h"

namespace BrineFramework {

/// Holds a place in view assets and view bindings; it keeps no state and draws nothing.
class RecyclingListView : public eng::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

} // namespace BrineFramework

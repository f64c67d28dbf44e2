// DontDestroy: keeps its node alive across scene loads.
#pragma once

#include "engine/scene/Component.h"

namespace BrineFramework {

/// Before its first frame, moves its node to the scene kept across loads (a root node only).
class DontDestroy : public eng::Component {
public:
    template <class V>
    void VisitFields(V&) {}

protected:
    void Start() override;
};

} // namespace BrineFramework

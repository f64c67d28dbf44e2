// UIOpElement: one exported element of a view asset, its node and the components it exports.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace BrineFramework {

/// Saved inside a view behaviour's element list. A new element has no target and no components.
class UIOpElement {
public:
    eng::Ref<eng::Node> m_Target;                          ///< the element's node
    std::vector<eng::Ref<eng::Component>> m_ComponentList; ///< exported components, in saved order

    /// The component at index when it is a T, else nullptr; nullptr with an error for an index outside
    /// the list.
    template <class T> [[nodiscard]] T* GetComponentByIndex(int index) const {
        eng::Component* c = ComponentAt(index);
        return c != nullptr ? dynamic_cast<T*>(c) : nullptr;
    }

    [[nodiscard]] eng::Component* ComponentAt(int index) const;
};

} // namespace BrineFramework

/*
 * Looks up an exported component by its saved position and logs the element's path when the
 * position is out of range.
 */
#include "framework/ui/UIOpElement.h"

#include <string>

#include "engine/core/Log.h"

namespace BrineFramework {

eng::Component* UIOpElement::ComponentAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_ComponentList.size())) {
        const eng::Node* target = m_Target.Get();
        eng::Log::Error("UIOpElement: component index " + std::to_string(index) + " is outside the " +
                        std::to_string(m_ComponentList.size()) + " exported components of '" +
                        (target != nullptr ? target->Path() : std::string("(no target)")) + "'");
        return nullptr;
    }
    // A valid index can still give null, without an error, when its reference is empty.
    return m_ComponentList[static_cast<std::size_t>(index)].Get();
}

} // namespace BrineFramework

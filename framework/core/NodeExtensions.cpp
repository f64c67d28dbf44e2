/*
 * Looks components up by their type name and, when a node has none of that name, has the registry
 * make one and attaches it. A null node answers null without a log line.
 */
#include "framework/core/NodeExtensions.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace BrineFramework {

eng::Component* NodeExtensions::FindByName(eng::Node* node, std::string_view typeName) {
    if (node == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < node->componentCount(); ++i) {
        eng::Component* component = node->GetComponentAt(i);
        // The names must match exactly, and the first match in component order wins.
        if (component != nullptr && component->TypeName() == typeName) {
            return component;
        }
    }
    return nullptr;
}

eng::Component* NodeExtensions::GetOrAddByName(eng::Node* node, std::string_view typeName) {
    if (node == nullptr) {
        return nullptr;
    }
    if (eng::Component* found = FindByName(node, typeName)) {
        return found;
    }
    // The registry is asked only after the lookup failed, so an existing component is never
    // doubled.
    std::unique_ptr<eng::Component> made = eng::ComponentRegistry::Create(typeName);
    if (!made) {
        eng::Log::Error("GetOrAddComponent: no component type named '" + std::string(typeName) + "' on node '" +
                        node->Path() + "'");
        return nullptr;
    }
    // Ownership moves to the node; the caller gets a plain pointer.
    return node->AddComponent(std::move(made));
}

} // namespace BrineFramework

// NodeExtensions: null-safe node helpers: missing tests, components, activation, enabling and destruction.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "framework/core/NodeReceiver.h"

namespace BrineFramework {

/// Every member first tests its receiver (see NodeReceiver): a missing one does nothing and answers none.
/// Nothing is logged for a missing receiver.
class NodeExtensions {
public:
    [[nodiscard]] static bool IsNull(std::nullptr_t) { return true; }
    /// A raw pointer is missing only when null; hold a Ref to learn that an object was destroyed.
    [[nodiscard]] static bool IsNull(const eng::Object* o) { return o == nullptr; }
    template <typename T> [[nodiscard]] static bool IsNull(const eng::Ref<T>& o) { return o.Get() == nullptr; }

    /// The node's T, or a new T added to it.
    template <typename T, NodeReceiver R> static T* GetOrAddComponent(const R& go) {
        eng::Node* node = detail::NodeOf(go);
        if (node == nullptr) {
            return nullptr;
        }
        T* found = node->GetComponent<T>();
        return found != nullptr ? found : node->AddComponent<T>();
    }
    /// The same by registered type name; an unknown name is logged and answers none.
    template <NodeReceiver R> static eng::Component* GetOrAddComponent(const R& go, std::string_view typeName) {
        return GetOrAddByName(detail::NodeOf(go), typeName);
    }

    /// The T of the child at name ("a/b" goes down one level per part), or none.
    template <typename T, NodeReceiver R>
    [[nodiscard]] static T* FindChildComponent(const R& receiver, std::string_view name) {
        eng::Node* node = detail::NodeOf(receiver);
        eng::Node* child = node != nullptr ? node->Find(name) : nullptr;
        return child != nullptr ? child->GetComponent<T>() : nullptr;
    }
    template <NodeReceiver R>
    [[nodiscard]] static eng::Component* FindChildComponent(const R& receiver, std::string_view name,
                                                            std::string_view typeName) {
        eng::Node* node = detail::NodeOf(receiver);
        return FindByName(node != nullptr ? node->Find(name) : nullptr, typeName);
    }

    /// Hands value to the node on every call, whatever its current state.
    template <NodeReceiver R> static void SetActiveEx(const R& obj, bool value) {
        if (eng::Node* node = detail::NodeOf(obj)) {
            node->SetActive(value);
        }
    }
    template <NodeReceiver R> static void SetParentActiveEx(const R& obj, bool value) {
        eng::Node* node = detail::NodeOf(obj);
        if (node != nullptr && node->parent() != nullptr) {
            node->parent()->SetActive(value);
        }
    }

    /// Destroys the receiver's whole node (a component's too) at the end of the frame.
    template <NodeReceiver R> static void DestroyNode(const R& obj) {
        if (eng::Node* node = detail::NodeOf(obj)) {
            eng::Destroy(node);
        }
    }

    static void SetEnableEx(eng::Component* obj, bool value) {
        if (obj != nullptr) {
            obj->SetEnabled(value);
        }
    }
    template <typename T> static void SetEnableEx(const eng::Ref<T>& obj, bool value) { SetEnableEx(obj.Get(), value); }

private:
    static eng::Component* GetOrAddByName(eng::Node* node, std::string_view typeName);
    static eng::Component* FindByName(eng::Node* node, std::string_view typeName);
};

} // namespace BrineFramework

// NodeReceiver: the receivers the node and placement helpers accept, each resolved to its node or none.
#pragma once

#include <concepts>
#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace BrineFramework::detail {

/// A raw pointer is live or null (it is used within one call); a weak ref reads as none once its target
/// was freed, which is how a destroyed receiver counts as missing.
inline eng::Node* NodeOf(std::nullptr_t) {
    return nullptr;
}
inline eng::Node* NodeOf(eng::Node* node) {
    return node;
}
inline eng::Node* NodeOf(eng::Component* component) {
    return component != nullptr ? component->node() : nullptr;
}
inline eng::Node* NodeOf(eng::Transform* transform) {
    return transform != nullptr ? &transform->node() : nullptr;
}
template <typename T> eng::Node* NodeOf(const eng::Ref<T>& ref) {
    return NodeOf(ref.Get());
}

/// The placement of a receiver's node, or none.
template <typename R> eng::Transform* TransformOf(const R& receiver) {
    eng::Node* node = NodeOf(receiver);
    return node != nullptr ? &node->transform() : nullptr;
}

} // namespace BrineFramework::detail

namespace BrineFramework {

/// A scene node, a component or a node placement: as a pointer, as a weak ref, or nullptr.
template <typename R>
concept NodeReceiver = requires(const R& receiver) {
    { detail::NodeOf(receiver) } -> std::same_as<eng::Node*>;
};

} // namespace BrineFramework

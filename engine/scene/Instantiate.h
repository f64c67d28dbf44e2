// Copies of node trees: from a node (a prefab or any node) or from a view asset's JSON.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace eng {

/// Pairs each object of the original tree with its copy, for Component::RemapReferences.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { m_pairs.emplace_back(original.id(), &copy); }
    /// The copy of the original with this id, or nullptr when it was not in the copied tree.
    [[nodiscard]] Object* Find(ObjectId original) const;
    /// The copy when ref points into the copied tree, else ref unchanged.
    template <typename T> [[nodiscard]] Ref<T> Map(const Ref<T>& ref) const {
        Object* copy = Find(ref.id());
        return copy != nullptr ? Ref<T>(dynamic_cast<T*>(copy)) : ref;
    }

private:
    std::vector<std::pair<ObjectId, Object*>> m_pairs;
};

/// Deep-copies original under parent (or as a root of the active scene), keeping local placement.
/// The copy's root is named "<name>(Clone)". Components are copied through their registered load
/// and save functions when they have both (refs by path), else with their copy constructor
/// followed by RemapReferences, else made fresh with a warning.
Node* Instantiate(const Node& original, Node* parent = nullptr);

/// Copies the component's node and answers the matching component of the copy.
template <typename T> T* Instantiate(const T& component, Node* parent = nullptr) {
    const Node* node = component.node();
    if (node == nullptr) {
        return nullptr;
    }
    int index = 0;
    while (node->GetComponentAt(index) != &component) {
        ++index;
    }
    Node* copy = Instantiate(*node, parent);
    return copy != nullptr ? dynamic_cast<T*>(copy->GetComponentAt(index)) : nullptr;
}

/// Builds a view asset's node object under parent, named "<name>(Clone)". On a data error logs it
/// (naming file, node path and type) and answers nullptr.
Node* InstantiateFromJson(const nlohmann::ordered_json& node, Node* parent = nullptr, std::string_view file = "(json)");

/// A detached copy of a tree, named as the original (templates, tools).
[[nodiscard]] std::unique_ptr<Node> CloneDetached(const Node& original);

} // namespace eng

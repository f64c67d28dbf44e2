// Scene nodes: a named tree that owns its children and components, with active state and a transform.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace eng {

class Scene;

/// Owns its children and components. Nodes in a scene are owned by their parent or the scene; a
/// detached node (a template) is owned by whoever holds its unique_ptr and runs no hooks.
class Node final : public Object {
public:
    /// A new node under parent, or a root of the active scene when parent is null.
    static Node* Create(std::string name, Node* parent = nullptr);
    /// A node outside every scene: its components stay asleep until it is attached.
    [[nodiscard]] static std::unique_ptr<Node> CreateDetached(std::string name);
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    [[nodiscard]] const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] int tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    [[nodiscard]] int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    [[nodiscard]] Transform& transform() { return m_transform; }
    [[nodiscard]] const Transform& transform() const { return m_transform; }

    // Tree.
    [[nodiscard]] Node* parent() const { return m_parent; }
    [[nodiscard]] Node* root();
    /// The scene this node is in, or nullptr for a detached tree.
    [[nodiscard]] Scene* scene() const { return m_scene; }
    [[nodiscard]] int childCount() const { return static_cast<int>(m_children.size()); }
    /// The child at index, or nullptr when out of range.
    [[nodiscard]] Node* GetChild(int index) const;
    [[nodiscard]] int GetSiblingIndex() const;
    /// Moves this node among its siblings; the index is clamped to the list.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// Moves this node under parent (or to its scene's roots when null), last among the siblings.
    /// Refused (false, logged) for its own subtree, a node being destroyed or a detached root.
    bool SetParent(Node* parent, bool worldPositionStays = true);
    /// Takes a detached node as the last child; hooks run as it joins an active hierarchy.
    /// Refused (nullptr, logged, the caller keeps it) unless child is a detached root outside this tree.
    Node* AddChild(std::unique_ptr<Node>&& child, bool worldPositionStays = false);
    /// The descendant at a '/'-separated path of child names ("a/b/c"), or nullptr.
    [[nodiscard]] Node* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Node* ancestor) const;
    /// Names from the root down, joined by '/', for log lines.
    [[nodiscard]] std::string Path() const;

    // Activity.
    void SetActive(bool active);
    [[nodiscard]] bool activeSelf() const { return m_activeSelf; }
    /// Active itself, with every parent active, in a loaded scene.
    [[nodiscard]] bool activeInHierarchy() const { return m_activeInHierarchy; }

    // Components.
    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    /// Attaches a component made elsewhere (the registry); returns it, or nullptr when refused (the
    /// caller keeps it).
    Component* AddComponent(std::unique_ptr<Component>&& component);
    template <typename T> [[nodiscard]] T* GetComponent() const;
    template <typename T> void GetComponents(std::vector<T*>& out) const;
    template <typename T> [[nodiscard]] std::vector<T*> GetComponents() const;
    /// This node, then its descendants depth first. Unless includeInactive, skips inactive nodes
    /// and disabled components.
    template <typename T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T> [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This node, then its parents.
    template <typename T> [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;
    [[nodiscard]] int componentCount() const { return static_cast<int>(m_components.size()); }
    [[nodiscard]] Component* GetComponentAt(int index) const;

private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    using NodeList = std::vector<std::unique_ptr<Node>>;

    explicit Node(std::string name);
    /// The list that owns this node: the parent's children or the scene's roots.
    [[nodiscard]] NodeList* OwnerList() const;
    std::unique_ptr<Node> TakeFromOwner();
    /// Recomputes the scene and active flags of this subtree, then runs the hooks that follow.
    void RefreshHierarchy();
    void AssignHierarchy(Scene* scene, bool parentActive);
    [[nodiscard]] static bool Visible(const Component& c, bool includeInactive);

    std::string m_name;
    Node* m_parent = nullptr;
    Scene* m_scene = nullptr;
    NodeList m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Transform m_transform{*this};
    int m_tag = 0;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_tearingDown = false; ///< being destroyed: reads as inactive
};

template <typename T, typename... Args> T* Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->m_type = &TypeOf<T>();
    std::unique_ptr<Component> base = std::move(component);
    return static_cast<T*>(AddComponent(std::move(base)));
}

template <typename T> T* Node::GetComponent() const {
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <typename T> void Node::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
}

template <typename T> std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
}

template <typename T> T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    for (const auto& c : m_components) {
        auto* t = dynamic_cast<T*>(c.get());
        if (t != nullptr && Visible(*c, includeInactive)) {
            return t;
        }
    }
    for (const auto& child : m_children) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <typename T> void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return;
    }
    for (const auto& c : m_components) {
        auto* t = dynamic_cast<T*>(c.get());
        if (t != nullptr && Visible(*c, includeInactive)) {
            out.push_back(t);
        }
    }
    for (const auto& child : m_children) {
        child->GetComponentsInChildren(out, includeInactive);
    }
}

template <typename T> std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <typename T> T* Node::GetComponentInParent(bool includeInactive) const {
    for (const Node* n = this; n != nullptr; n = n->m_parent) {
        if (!includeInactive && !n->m_activeInHierarchy) {
            continue;
        }
        for (const auto& c : n->m_components) {
            auto* t = dynamic_cast<T*>(c.get());
            if (t != nullptr && Visible(*c, includeInactive)) {
                return t;
            }
        }
    }
    return nullptr;
}

template <typename T> T* Component::GetComponent() const {
    return m_node != nullptr ? m_node->GetComponent<T>() : nullptr;
}

} // namespace eng

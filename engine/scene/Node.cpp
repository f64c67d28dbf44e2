/*
 * Keeps the node tree consistent while nodes and components are created, moved and switched on or
 * off. Each attached node is owned by exactly one list, its parent's children or its scene's
 * roots, and the parent and scene pointers are plain back references that must match that list.
 * Attaching, reparenting and activation finish in RefreshHierarchy, which first updates scene and
 * active flags through the whole subtree and only then lets Lifecycle run hooks. Structural
 * changes must therefore be complete before that call.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneChanges.h"
#include "engine/scene/SceneManager.h"

namespace eng {

Node::Node(std::string name) : m_name(std::move(name)) {}

Node::~Node() {
    // Deepest first, then this node's components; no hooks run here.
    m_children.clear();
    // Cleared by hand because members are otherwise destroyed in reverse declaration order, which
    // would free components before the children. The transform is still alive while both lists are
    // emptied.
    m_components.clear();
}

Node* Node::Create(std::string name, Node* parent) {
    // The constructor is private, so std::make_unique cannot reach it. The pointer returned below
    // does not own the node; the parent or the scene does.
    std::unique_ptr<Node> node(new Node(std::move(name)));
    if (parent != nullptr) {
        return parent->AddChild(std::move(node));
    }
    return SceneManager::GetActiveScene().AddRoot(std::move(node));
}

std::unique_ptr<Node> Node::CreateDetached(std::string name) {
    return std::unique_ptr<Node>(new Node(std::move(name)));
}

Node* Node::root() {
    Node* n = this;
    while (n->m_parent != nullptr) {
        n = n->m_parent;
    }
    return n;
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return m_children[static_cast<std::size_t>(index)].get();
}

// The parent is tested first because nodes below a root carry a scene pointer too, yet are not in
// its root list. A detached root has no owner list and yields nullptr.
Node::NodeList* Node::OwnerList() const {
    if (m_parent != nullptr) {
        return &m_parent->m_children;
    }
    return m_scene != nullptr ? &m_scene->m_roots : nullptr;
}

// Linear search among the siblings. A detached root reports 0.
int Node::GetSiblingIndex() const {
    const NodeList* list = OwnerList();
    if (list == nullptr) {
        return 0;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    NodeList* list = OwnerList();
    if (list == nullptr || list->empty()) {
        return;
    }
    const int last = static_cast<int>(list->size()) - 1;
    const int to = std::clamp(index, 0, last);
    const int from = GetSiblingIndex();
    if (from != to) {
        SceneChanges::Note();
    }
    // Rotating only the span between both positions keeps the other siblings in order. In [A, B,
    // C, D], moving A to 2 gives [B, C, A, D]; moving D to 1 gives [A, D, B, C].
    if (from < to) {
        std::rotate(list->begin() + from, list->begin() + from + 1, list->begin() + to + 1);
    } else if (from > to) {
        std::rotate(list->begin() + to, list->begin() + from, list->begin() + from + 1);
    }
}

// Hands ownership to the caller; dropping the result destroys the node. Only this node's links are
// cleared: its descendants keep the old scene pointer until RefreshHierarchy runs.
std::unique_ptr<Node> Node::TakeFromOwner() {
    NodeList* list = OwnerList();
    if (list == nullptr) {
        return nullptr;
    }
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& n) { return n.get() == this; });
    ENG_ASSERT(it != list->end(), "a node is missing from its owner's list");
    std::unique_ptr<Node> self = std::move(*it);
    list->erase(it);
    m_parent = nullptr;
    m_scene = nullptr;
    return self;
}

bool Node::SetParent(Node* parent, bool worldPositionStays) {
    // Already in place, so nothing moves and sibling order stays. A null parent counts as in place
    // only for a scene root; a detached root goes on to be refused below.
    if (parent == m_parent && (parent != nullptr || m_scene != nullptr)) {
        return true;
    }
    if (parent == this || (parent != nullptr && parent->IsChildOf(this))) {
        Log::Error("SetParent: node '" + Path() + "' cannot move under its own subtree");
        return false;
    }
    if (IsDestroying()) {
        Log::Warning("SetParent: node '" + Path() + "' is being destroyed; it stays where it is");
        return false;
    }
    if (m_parent == nullptr && m_scene == nullptr) {
        Log::Error("SetParent: node '" + m_name + "' is a detached root; attach it with AddChild or Scene::AddRoot");
        return false;
    }
    // The world pose must be read before the node leaves its old parent, as it is measured through
    // that parent.
    const Vec3 position = m_transform.position();
    const Quaternion rotation = m_transform.rotation();
    const Vec3 scale = m_transform.lossyScale();
    // Read before TakeFromOwner clears m_scene. A child inside a detached tree has no scene, so
    // moving it to a null parent makes it a root of the active scene.
    Scene* scene = m_scene != nullptr ? m_scene : &SceneManager::GetActiveScene();
    std::unique_ptr<Node> self = TakeFromOwner();
    m_parent = parent;
    if (parent != nullptr) {
        parent->m_children.push_back(std::move(self));
        // A subtree joining a parent that is being destroyed shares its fate, so it gets the same
        // flag.
        if (parent->IsDestroying()) {
            Lifecycle::MarkDestroying(*this);
        }
    } else {
        m_scene = scene;
        scene->m_roots.push_back(std::move(self));
    }
    m_transform.MarkWorldDirty();
    if (worldPositionStays) {
        m_transform.SetRotation(rotation);
        m_transform.SetLossyScale(scale);
        m_transform.SetPosition(position);
    }
    // Comes last, so hooks see the final parent and pose.
    RefreshHierarchy();
    return true;
}

// Taking the pointer by rvalue reference leaves it with the caller when a check fails; ownership
// passes only at the push_back. The cycle check covers this node lying inside the child's own
// tree.
Node* Node::AddChild(std::unique_ptr<Node>&& child, bool worldPositionStays) {
    ENG_FAIL_COND_V(!child, nullptr, "AddChild of a null node");
    ENG_FAIL_COND_V(child->m_parent != nullptr || child->m_scene != nullptr, nullptr,
                    "AddChild needs a detached root node");
    ENG_FAIL_COND_V(child.get() == this || IsChildOf(child.get()), nullptr, "AddChild would make a cycle");
    Node* raw = child.get();
    const Vec3 position = raw->m_transform.position();
    const Quaternion rotation = raw->m_transform.rotation();
    const Vec3 scale = raw->m_transform.lossyScale();
    raw->m_parent = this;
    m_children.push_back(std::move(child));
    raw->m_transform.MarkWorldDirty();
    if (worldPositionStays) {
        raw->m_transform.SetRotation(rotation);
        raw->m_transform.SetLossyScale(scale);
        raw->m_transform.SetPosition(position);
    }
    if (IsDestroying()) {
        Lifecycle::MarkDestroying(*raw);
    }
    raw->RefreshHierarchy();
    return raw;
}

// Each step takes the first child with a matching name and never backtracks: with two children
// named "a", "a/b" searches only the first. Inactive nodes match too. For "a/b/c" the first pass
// matches "a" and leaves "b/c".
Node* Node::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const Node* n = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : n->m_children) {
            if (child->m_name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        n = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (slash != std::string_view::npos && path.empty()) {
            return nullptr; // a trailing '/' names no child
        }
    }
    return const_cast<Node*>(n);
}

// Starts at the parent, so a node is not a child of itself, and a null ancestor gives false.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = m_parent; n != nullptr; n = n->m_parent) {
        if (n == ancestor) {
            return true;
        }
    }
    return false;
}

// Includes the root's own name, unlike the paths Find takes: for c under b under root a this gives
// "a/b/c", while a finds c by "b/c".
std::string Node::Path() const {
    std::string path = m_name;
    for (const Node* n = m_parent; n != nullptr; n = n->m_parent) {
        path.insert(0, n->m_name + "/");
    }
    return path;
}

// Under an inactive parent this only records the wish; the node becomes active in the hierarchy
// once its parents are.
void Node::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    RefreshHierarchy();
}

void Node::RefreshHierarchy() {
    Scene* scene = m_parent != nullptr ? m_parent->m_scene : m_scene;
    // A root has no parent to inherit from, so a loaded scene stands in as the active parent.
    // Without a scene, or before it is loaded, the whole tree stays inactive.
    const bool parentActive =
        m_parent != nullptr ? m_parent->m_activeInHierarchy : (scene != nullptr && scene->m_loaded);
    AssignHierarchy(scene, parentActive);
    Lifecycle::SyncSubtree(*this);
}

void Node::AssignHierarchy(Scene* scene, bool parentActive) {
    m_scene = scene;
    // The result is passed down as the children's parentActive, so one inactive or torn-down node
    // switches off everything below it while their own m_activeSelf stays unchanged.
    m_activeInHierarchy = m_activeSelf && parentActive && !m_tearingDown;
    for (auto& child : m_children) {
        child->AssignHierarchy(scene, m_activeInHierarchy);
    }
}

Component* Node::AddComponent(std::unique_ptr<Component>&& component) {
    ENG_FAIL_COND_V(!component, nullptr, "AddComponent of a null component");
    ENG_FAIL_COND_V(component->m_node != nullptr, nullptr, "AddComponent of a component that is already attached");
    Component* raw = component.get();
    // The template overload has already set the type; a component built elsewhere gets it here
    // from its dynamic type.
    if (raw->m_type == nullptr) {
        raw->m_type = &detail::TypeRecord(typeid(*raw));
    }
    raw->m_node = this;
    if (IsDestroying()) {
        raw->m_destroying = true;
    }
    m_components.push_back(std::move(component));
    // Runs after the component is stored and linked, because Awake and OnEnable may fire inside
    // and can look up their node. raw stays valid if the vector grows, since only the owning
    // pointers move.
    Lifecycle::Sync(*raw);
    return raw;
}

Component* Node::GetComponentAt(int index) const {
    if (index < 0 || index >= componentCount()) {
        return nullptr;
    }
    return m_components[static_cast<std::size_t>(index)].get();
}

// Shared filter of the component searches in the header. With includeInactive set, neither the
// enabled flag nor the node is looked at.
bool Node::Visible(const Component& c, bool includeInactive) {
    return includeInactive || (c.enabled() && c.node() != nullptr && c.node()->m_activeInHierarchy);
}

} // namespace eng

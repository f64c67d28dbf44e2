/*
 * Owns a list of root nodes and tells them when the scene becomes loaded or not. Adding a root
 * links it to the scene first and then refreshes it, so the refresh sees the final owner and
 * loaded state.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Assert.h"
#include "engine/scene/Node.h"

namespace eng {

Scene::Scene(std::string name) : m_name(std::move(name)) {}

Scene::~Scene() {
    m_roots.clear();
}

Node* Scene::GetRoot(int index) const {
    if (index < 0 || index >= rootCount()) {
        return nullptr;
    }
    return m_roots[static_cast<std::size_t>(index)].get();
}

Node* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : m_roots) {
        if (root->name() == name) {
            return root.get();
        }
    }
    return nullptr;
}

Node* Scene::AddRoot(std::unique_ptr<Node>&& node) {
    ENG_FAIL_COND_V(!node, nullptr, "AddRoot of a null node");
    ENG_FAIL_COND_V(node->m_parent != nullptr || node->m_scene != nullptr, nullptr,
                    "AddRoot needs a detached root node");
    Node* raw = node.get();
    raw->m_scene = this;
    m_roots.push_back(std::move(node));
    raw->RefreshHierarchy();
    return raw;
}

void Scene::SetLoaded(bool loaded) {
    // Set before the refresh, so that nodes reading isLoaded see the new value.
    m_loaded = loaded;
    // A copy of the list, because a hook that adds or moves roots would invalidate iterators into
    // m_roots.
    std::vector<Node*> roots;
    roots.reserve(m_roots.size());
    for (const auto& r : m_roots) {
        roots.push_back(r.get());
    }
    // Hooks may move roots about; nothing is freed while they run.
    for (Node* r : roots) {
        if (r->m_parent == nullptr && r->m_scene == this) {
            r->RefreshHierarchy();
        }
    }
}

} // namespace eng

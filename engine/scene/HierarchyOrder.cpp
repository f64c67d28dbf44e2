/*
 * Gives each node a key of indices and compares two keys element by element, like words in a
 * dictionary.
 */
#include "engine/scene/HierarchyOrder.h"

#include <vector>

#include "engine/scene/SceneManager.h"

namespace eng {
namespace {

/// Scene index, then sibling indices from the root down.
std::vector<int> Key(const Node* node) {
    std::vector<int> key;
    for (const Node* n = node; n != nullptr; n = n->parent()) {
        if (n->parent() != nullptr) {
            key.push_back(n->GetSiblingIndex());
            continue;
        }
        // One past the last scene index: a root found in no scene keeps it and so sorts after the
        // loaded ones.
        int sceneIndex = SceneManager::sceneCount();
        int rootIndex = 0;
        for (int s = 0; s < SceneManager::sceneCount(); ++s) {
            const Scene* scene = SceneManager::GetSceneAt(s);
            for (int r = 0; scene != nullptr && r < scene->rootCount(); ++r) {
                if (scene->GetRoot(r) == n) {
                    sceneIndex = s;
                    rootIndex = r;
                }
            }
        }
        key.push_back(rootIndex);
        key.push_back(sceneIndex);
    }
    // Gathered from the node upwards, so reversed here: child 2 of root 1 in scene 0 collects 2,
    // 1, 0 and becomes {0, 1, 2}.
    return {key.rbegin(), key.rend()};
}

} // namespace

int CompareHierarchyOrder(const Node* a, const Node* b) {
    if (a == b) {
        return 0;
    }
    const std::vector<int> ka = Key(a);
    const std::vector<int> kb = Key(b);
    for (std::size_t i = 0; i < ka.size() && i < kb.size(); ++i) {
        if (ka[i] != kb[i]) {
            return ka[i] < kb[i] ? -1 : 1;
        }
    }
    // When one key is the start of the other the shorter comes first, which puts an ancestor, {0,
    // 1}, before its child, {0, 1, 2}.
    return ka.size() < kb.size() ? -1 : (ka.size() > kb.size() ? 1 : 0);
}

} // namespace eng

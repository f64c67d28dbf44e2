// Scene and view-asset JSON: node trees built through the component registry, and written back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneManager.h"

namespace eng {

class Node;
class Scene;

namespace detail {
/// The state of one build: the first error, and node references resolved once the tree is whole.
struct BuildState {
    struct Fixup {
        std::string path;
        std::string where;
        std::function<void(Node*)> assign;
    };
    std::string file;
    std::string error;
    std::vector<Fixup> fixups;

    void Fail(std::string message) {
        if (error.empty()) {
            error = std::move(message);
        }
    }
    [[nodiscard]] bool failed() const { return !error.empty(); }
};
} // namespace detail

/// Format of a node object (every key optional):
///   {"name":"Canvas","active":true,"tag":0,"layer":0,"position":[0,0,0],"rotation":[0,0,0],
///    "scale":[1,1,1],"components":[{"type":"Main","enabled":true, ...fields}],"children":[...]}
/// A scene document is {"name":"Login","nodes":[node, ...]}.
class SceneLoader {
public:
    /// The document's scene with its roots, not yet loaded (no hooks ran); nullptr and error on failure.
    [[nodiscard]] static std::unique_ptr<Scene> BuildScene(const SceneDocument& document, std::string& error);
    /// A detached tree from one node object; nullptr and error on failure.
    [[nodiscard]] static std::unique_ptr<Node> BuildTree(const nlohmann::ordered_json& node, std::string_view file,
                                                         std::string& error);
    /// Builds a tree's node, components and children into state (used by Instantiate as well).
    [[nodiscard]] static std::unique_ptr<Node> BuildNode(const nlohmann::ordered_json& json,
                                                         const std::string& parentPath, detail::BuildState& state);
    /// Runs the node references of a finished build; resolve maps a path to a node.
    static void ResolveFixups(detail::BuildState& state, const std::function<Node*(std::string_view)>& resolve);

    /// A node object for the tree (components through their save functions).
    [[nodiscard]] static nlohmann::ordered_json SaveTree(const Node& node);
    [[nodiscard]] static nlohmann::ordered_json SaveScene(const Scene& scene);
};

} // namespace eng

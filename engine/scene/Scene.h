// A scene: a named list of root nodes. Nodes in a loaded scene run their hooks.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Node;

class Scene {
public:
    explicit Scene(std::string name);
    /// Frees the nodes left in it without hooks; SceneManager tears scenes down before this.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return m_name; }
    /// True while the scene is active or kept; nodes of a scene that is not loaded stay asleep.
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] int rootCount() const { return static_cast<int>(m_roots.size()); }
    /// The root at index, or nullptr when out of range.
    [[nodiscard]] Node* GetRoot(int index) const;
    /// The first root with this name, or nullptr.
    [[nodiscard]] Node* FindRoot(std::string_view name) const;
    /// Takes a detached node as the last root; hooks run when the scene is loaded. Refused
    /// (nullptr, logged, the caller keeps it) for a node that is not a detached root.
    Node* AddRoot(std::unique_ptr<Node>&& node);

private:
    friend class Node;
    friend class SceneManager;
    friend class Lifecycle;

    /// Marks the scene loaded or not and refreshes its nodes (hooks follow).
    void SetLoaded(bool loaded);

    std::string m_name;
    std::vector<std::unique_ptr<Node>> m_roots;
    bool m_loaded = false;
};

} // namespace eng

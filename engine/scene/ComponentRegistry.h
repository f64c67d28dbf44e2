// Component types by name: created from scene and view-asset JSON, their fields read and written.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace eng {

class Node;

namespace detail {
struct BuildState;
}

/// What a component's load function sees while a tree is built from JSON.
class LoadContext {
public:
    LoadContext(detail::BuildState& state, Node& node, std::string typeName);

    [[nodiscard]] const std::string& file() const;
    [[nodiscard]] Node& node() const { return m_node; }
    /// Stops the load; the error names the file, the node path and the component type.
    void Fail(std::string_view reason);
    [[nodiscard]] bool failed() const { return m_failed; }
    void Warn(std::string_view message) const;
    /// Calls assign with the node at path once the whole tree is built (nullptr when absent, with a
    /// warning). The path is relative to the tree's root ("" is the root); in a scene it starts with
    /// the root's name. A path starting with '/' names a node of the loaded scenes ("/UIRoot/Tips").
    void ResolveNode(std::string path, std::function<void(Node*)> assign);

private:
    [[nodiscard]] std::string Where() const;

    detail::BuildState& m_state;
    Node& m_node;
    std::string m_typeName;
    bool m_failed = false;
};

/// What a component's save function sees while a tree is written to JSON.
class SaveContext {
public:
    /// Paths are relative to root; in a scene (root null) they start with the root's name.
    SaveContext(const Node* root, bool inScene) : m_root(root), m_inScene(inScene) {}
    /// The path that ResolveNode reads back: relative inside the saved tree, absolute ("/Root/Child")
    /// for a node elsewhere in a loaded scene, nothing for a node in no scene.
    [[nodiscard]] std::optional<std::string> PathOf(const Node* node) const;

private:
    const Node* m_root;
    bool m_inScene;
};

class ComponentRegistry {
public:
    template <typename T> using LoadFn = std::function<void(T&, const nlohmann::ordered_json&, LoadContext&)>;
    template <typename T> using SaveFn = std::function<void(const T&, nlohmann::ordered_json&, SaveContext&)>;

    /// Registers T under name. Registering the same type again replaces its functions; a name taken
    /// by another type is refused with an error.
    template <typename T> static bool Register(std::string name, LoadFn<T> load = {}, SaveFn<T> save = {});
    [[nodiscard]] static const ComponentType* Find(std::string_view name);
    /// A new component of the named type, or nullptr when the name is unknown.
    [[nodiscard]] static std::unique_ptr<Component> Create(std::string_view name);
    /// Registered names in registration order.
    [[nodiscard]] static std::vector<std::string> Names();
    /// Forgets every registration, as at start-up: each type is unknown by name again and shows its C++ type
    /// name (registered with eng::StaticResets, so one test's registrations never reach the next).
    static void Reset();

private:
    static bool Add(std::string name, ComponentType& type);
};

template <typename T> bool ComponentRegistry::Register(std::string name, LoadFn<T> load, SaveFn<T> save) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterComponent needs a Component type");
    static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
    auto& type = const_cast<ComponentType&>(TypeOf<T>());
    if (!Add(std::move(name), type)) {
        return false;
    }
    type.load = {};
    type.save = {};
    if (load) {
        type.load = [load](Component& c, const nlohmann::ordered_json& j, LoadContext& ctx) {
            load(static_cast<T&>(c), j, ctx);
        };
    }
    if (save) {
        type.save = [save](const Component& c, nlohmann::ordered_json& j, SaveContext& ctx) {
            save(static_cast<const T&>(c), j, ctx);
        };
    }
    return true;
}

/// Registers T under name with optional field load and save functions.
template <typename T>
bool RegisterComponent(std::string name, ComponentRegistry::LoadFn<T> load = {},
                       ComponentRegistry::SaveFn<T> save = {}) {
    return ComponentRegistry::Register<T>(std::move(name), std::move(load), std::move(save));
}

} // namespace eng

/*
 * Maps names to component type records and gives load and save functions their context. Register,
 * in the header, goes through Add before it sets a type's functions; Find and Create then look the
 * name up in the same table, which borrows the records and does not own them. While a tree is
 * built, LoadContext passes errors and node paths on to the shared build state. SaveContext goes
 * the other way and turns nodes into paths.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneLoader.h"

namespace eng {
namespace {

// Built on the first call, so a registration made during static initialization finds it ready.
std::vector<std::pair<std::string, ComponentType*>>& Table() {
    static std::vector<std::pair<std::string, ComponentType*>> table;
    return table;
}

const StaticResetEntry s_reset("ComponentRegistry", &ComponentRegistry::Reset, StaticResets::Layer::EngineCore);

} // namespace

bool ComponentRegistry::Add(std::string name, ComponentType& type) {
    for (auto& [known, record] : Table()) {
        if (known == name) {
            // The same type under its own name succeeds without a second entry, which lets
            // Register go on to replace its functions.
            if (record != &type) {
                Log::Error("RegisterComponent: the name '" + name + "' is taken by another type");
                return false;
            }
            return true;
        }
    }
    // A type has one name: once registered as "A", it is refused as "B" even when "B" is free.
    if (type.registered && type.name != name) {
        Log::Error("RegisterComponent: type '" + type.name + "' is already registered; '" + name + "' refused");
        return false;
    }
    type.name = name;
    type.registered = true;
    Table().emplace_back(std::move(name), &type);
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    for (const auto& [known, record] : Table()) {
        if (known == name) {
            return record;
        }
    }
    return nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const ComponentType* type = Find(name);
    if (type == nullptr || !type->create) {
        return nullptr;
    }
    std::unique_ptr<Component> c = type->create();
    return c;
}

void ComponentRegistry::Reset() {
    for (auto& [name, type] : Table()) {
        // create and copy stay, because TypeOf has them filled once per type and keeps the record
        // in a static; if cleared here, they would not come back.
        type->name = type->typeName;
        type->registered = false;
        type->load = {};
        type->save = {};
    }
    Table().clear();
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Table()) {
        names.push_back(entry.first);
    }
    return names;
}

LoadContext::LoadContext(detail::BuildState& state, Node& node, std::string typeName)
    : m_state(state), m_node(node), m_typeName(std::move(typeName)) {}

const std::string& LoadContext::file() const {
    return m_state.file;
}

std::string LoadContext::Where() const {
    return m_state.file + ": node '" + m_node.Path() + "', component '" + m_typeName + "'";
}

void LoadContext::Fail(std::string_view reason) {
    // The first reason wins; a later call on the same context changes nothing.
    if (!m_failed) {
        m_failed = true;
        m_state.Fail(Where() + ": " + std::string(reason));
    }
}

void LoadContext::Warn(std::string_view message) const {
    Log::Warning(Where() + ": " + std::string(message));
}

void LoadContext::ResolveNode(std::string path, std::function<void(Node*)> assign) {
    m_state.fixups.push_back({std::move(path), Where(), std::move(assign)});
}

std::optional<std::string> SaveContext::PathOf(const Node* node) const {
    if (node == nullptr) {
        return std::nullopt;
    }
    if (m_inScene) {
        return node->Path();
    }
    std::string path;
    const Node* n = node;
    // For root/List/Item this puts in "Item", then "List/" before it, giving "List/Item"; the root
    // itself gives an empty path.
    for (; n != nullptr && n != m_root; n = n->parent()) {
        path.insert(0, path.empty() ? n->name() : n->name() + "/");
    }
    if (n == nullptr) {
        // Outside the saved tree: an absolute path into the loaded scenes, when it is in one.
        return node->scene() != nullptr ? std::optional<std::string>("/" + node->Path()) : std::nullopt;
    }
    return path;
}

} // namespace eng

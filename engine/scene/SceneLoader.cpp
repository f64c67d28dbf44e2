/*
 * Turns JSON into node trees and node trees back into JSON. Building takes two passes: BuildNode
 * creates nodes, components and children recursively while references to other nodes are collected
 * in the BuildState, then ResolveFixups looks them up once the tree is whole. The first malformed
 * value stops the build: the failure travels up the recursion as nullptr, the partial tree is
 * freed by its unique_ptr, and the caller gets the recorded message. Saving walks the same
 * structure and leaves out some values that loading fills in by default.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* NODE_KEYS[] = {"name",     "active", "tag",        "layer",   "position",
                                     "rotation", "scale",  "components", "children"};

bool KnownNodeKey(std::string_view key) {
    for (const char* k : NODE_KEYS) {
        if (key == k) {
            return true;
        }
    }
    return false;
}

/// Reads [x, y] or [x, y, z]; false when the value has another shape.
bool ReadVec3(const Json& j, Vec3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) {
        return false;
    }
    // With two numbers, z keeps the value the caller put in out: a scale of [2, 3] read over One
    // gives {2, 3, 1}. The result is collected in v first, so out is untouched when a later
    // element is not a number.
    float v[3] = {0.0f, 0.0f, out.z};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            return false;
        }
        v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2]};
    return true;
}

Json WriteVec3(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

/// Reads the node's own fields; false (with state's error set) on a malformed value.
bool ReadNodeFields(const Json& j, Node& node, const std::string& path, detail::BuildState& state) {
    auto fail = [&](const std::string& what) {
        state.Fail(state.file + ": node '" + path + "': " + what);
        return false;
    };
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) {
            return fail("\"active\" must be true or false");
        }
        node.SetActive(j["active"].get<bool>());
    }
    for (const char* key : {"tag", "layer"}) {
        if (j.contains(key)) {
            if (!j[key].is_number_integer()) {
                return fail(std::string("\"") + key + "\" must be an integer");
            }
            const int value = j[key].get<int>();
            std::string_view(key) == "tag" ? node.SetTag(value) : node.SetLayer(value);
        }
    }
    // A key that is absent leaves its default here, and SetLocal then applies all three together.
    Vec3 position;
    Vec3 rotation;
    Vec3 scale = Vec3::One();
    if (j.contains("position") && !ReadVec3(j["position"], position)) {
        return fail("\"position\" must be an array of 2 or 3 numbers");
    }
    if (j.contains("rotation") && !ReadVec3(j["rotation"], rotation)) {
        return fail("\"rotation\" must be an array of 2 or 3 numbers (degrees)");
    }
    if (j.contains("scale") && !ReadVec3(j["scale"], scale)) {
        return fail("\"scale\" must be an array of 2 or 3 numbers");
    }
    node.transform().SetLocal(position, rotation, scale);
    // An unknown key is only reported, so a misspelt one does not stop the build but its value has
    // no effect.
    for (const auto& [key, value] : j.items()) {
        if (!KnownNodeKey(key)) {
            Log::Warning(state.file + ": node '" + path + "': unknown key \"" + key + "\" ignored");
        }
    }
    return true;
}

// Creates one component by its type name, adds it to the node and lets the type's load function
// read the remaining fields. A false return always comes with a failure reported to the build,
// which makes BuildNode drop the whole node.
bool ReadComponent(const Json& j, Node& node, const std::string& path, detail::BuildState& state) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        state.Fail(state.file + ": node '" + path + "': a component must be an object with a \"type\" name");
        return false;
    }
    const std::string typeName = j["type"].get<std::string>();
    std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
    if (!component) {
        state.Fail(state.file + ": node '" + path + "': unknown component type '" + typeName + "'");
        return false;
    }
    if (j.contains("enabled")) {
        if (!j["enabled"].is_boolean()) {
            state.Fail(state.file + ": node '" + path + "', component '" + typeName +
                       "': \"enabled\" must be true or false");
            return false;
        }
        // Set before the component joins the node, so that it is never attached with the wrong
        // enabled state.
        component->SetEnabled(j["enabled"].get<bool>());
    }
    // Ownership moves to the node here; raw is kept because load runs on the attached component.
    Component* raw = node.AddComponent(std::move(component));
    const ComponentType* type = raw->type();
    // A type without a load function is valid: the component then keeps the values it was created
    // with.
    if (type != nullptr && type->load) {
        LoadContext ctx(state, node, typeName);
        // The JSON library throws when a value has the wrong type, for example a string read as a
        // number. Catching it here turns it into a build failure that names the component, instead
        // of letting it escape through the recursion.
        try {
            type->load(*raw, j, ctx);
        } catch (const std::exception& e) {
            ctx.Fail(e.what());
        }
        return !ctx.failed();
    }
    return true;
}

} // namespace

// Reads the node's own fields, then its components, then its children, each child through a
// recursive call. The result is detached and may still hold unresolved references in state.fixups,
// so the caller has to run ResolveFixups before using the tree.
std::unique_ptr<Node> SceneLoader::BuildNode(const Json& j, const std::string& parentPath, detail::BuildState& state) {
    if (!j.is_object()) {
        state.Fail(state.file + ": a node under '" + parentPath + "' is not an object");
        return nullptr;
    }
    std::string name = "Node";
    if (j.contains("name")) {
        if (!j["name"].is_string()) {
            state.Fail(state.file + ": a node under '" + parentPath + "' has a \"name\" that is not a string");
            return nullptr;
        }
        name = j["name"].get<std::string>();
    }
    // Used in messages only. Under "Canvas", a node named "Title" gets "Canvas/Title". It must be
    // made before name is moved away on the next line.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::unique_ptr<Node> node = Node::CreateDetached(std::move(name));
    if (!ReadNodeFields(j, *node, path, state)) {
        return nullptr;
    }
    // Both keys are checked before any component is created, so a bad "children" value fails
    // before a load function runs.
    for (const char* key : {"components", "children"}) {
        if (j.contains(key) && !j[key].is_array()) {
            state.Fail(state.file + ": node '" + path + "': \"" + key + "\" must be an array");
            return nullptr;
        }
    }
    if (j.contains("components")) {
        for (const Json& c : j["components"]) {
            if (!ReadComponent(c, *node, path, state)) {
                return nullptr;
            }
        }
    }
    if (j.contains("children")) {
        for (const Json& c : j["children"]) {
            // One failed child discards this node too, and so on up to the root: a build gives a
            // whole tree or nothing.
            std::unique_ptr<Node> child = BuildNode(c, path, state);
            if (!child) {
                return nullptr;
            }
            node->AddChild(std::move(child));
        }
    }
    return node;
}

void SceneLoader::ResolveFixups(detail::BuildState& state, const std::function<Node*(std::string_view)>& resolve) {
    for (auto& fixup : state.fixups) {
        Node* target = nullptr;
        // A leading slash means the path starts at a root of the scenes held by SceneManager, not
        // at the tree being built. "/Canvas/Title/Icon" becomes "Canvas/Title/Icon", the slash is
        // at 6, FindRoot gets "Canvas" and Find gets "Title/Icon". Without a second slash, substr
        // takes the whole rest as the root name.
        if (!fixup.path.empty() && fixup.path[0] == '/') {
            const std::string_view absolute = std::string_view(fixup.path).substr(1);
            const auto slash = absolute.find('/');
            target = SceneManager::FindRoot(absolute.substr(0, slash));
            if (target != nullptr && slash != std::string_view::npos) {
                target = target->Find(absolute.substr(slash + 1));
            }
        } else {
            target = resolve(fixup.path);
        }
        if (target == nullptr) {
            Log::Warning(fixup.where + ": no node at '" + fixup.path + "'");
        }
        // Runs for a missing target as well, with nullptr, so a broken reference gives a warning
        // and not a failed build.
        fixup.assign(target);
    }
    state.fixups.clear();
}

std::unique_ptr<Node> SceneLoader::BuildTree(const Json& json, std::string_view file, std::string& error) {
    detail::BuildState state;
    state.file = std::string(file);
    std::unique_ptr<Node> root = BuildNode(json, "", state);
    if (!root) {
        error = state.error;
        return nullptr;
    }
    Node* r = root.get();
    // Resolved after the whole tree exists, so a component may refer to a node that comes later in
    // the document. Paths start below the root, and an empty path is the root itself.
    ResolveFixups(state, [r](std::string_view path) { return path.empty() ? r : r->Find(path); });
    return root;
}

std::unique_ptr<Scene> SceneLoader::BuildScene(const SceneDocument& document, std::string& error) {
    const Json& j = document.json;
    const std::string& file = document.file;
    if (!j.is_object()) {
        error = file + ": a scene must be an object with \"name\" and \"nodes\"";
        return nullptr;
    }
    if (!j.contains("name") || !j["name"].is_string()) {
        error = file + ": the scene has no \"name\" string";
        return nullptr;
    }
    if (j.contains("nodes") && !j["nodes"].is_array()) {
        error = file + ": \"nodes\" must be an array";
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(j["name"].get<std::string>());
    // One state serves all the roots, so a reference in one root can reach a node under another.
    // Resolving waits until the last root is added.
    detail::BuildState state;
    state.file = file;
    if (j.contains("nodes")) {
        for (const Json& n : j["nodes"]) {
            std::unique_ptr<Node> root = BuildNode(n, "", state);
            if (!root) {
                error = state.error;
                return nullptr;
            }
            scene->AddRoot(std::move(root));
        }
    }
    Scene* s = scene.get();
    // Here the first part of the path names a root: "Canvas/Title" looks for root "Canvas" and
    // then for "Title" below it, while "Canvas" alone gives the root.
    ResolveFixups(state, [s](std::string_view path) -> Node* {
        const auto slash = path.find('/');
        Node* root = s->FindRoot(path.substr(0, slash));
        return root == nullptr || slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
    });
    return scene;
}

namespace {

// Writes a node in the format BuildNode reads, recursing into the children. Tag and layer are left
// out when 0, and components and children when there are none.
Json SaveNode(const Node& node, SaveContext& ctx) {
    Json j = Json::object();
    j["name"] = node.name();
    j["active"] = node.activeSelf();
    if (node.tag() != 0) {
        j["tag"] = node.tag();
    }
    if (node.layer() != 0) {
        j["layer"] = node.layer();
    }
    j["position"] = WriteVec3(node.transform().localPosition());
    j["rotation"] = WriteVec3(node.transform().localEulerAngles());
    j["scale"] = WriteVec3(node.transform().localScale());
    if (node.componentCount() > 0) {
        Json components = Json::array();
        for (int i = 0; i < node.componentCount(); ++i) {
            const Component& c = *node.GetComponentAt(i);
            Json cj = Json::object();
            cj["type"] = c.TypeName();
            // Only the disabled state is written; a component without the key keeps the enabled
            // state it was created with.
            if (!c.enabled()) {
                cj["enabled"] = false;
            }
            const ComponentType* type = c.type();
            // The entry is still written with its type name, so the component stays visible in the
            // output although its fields are not saved.
            if (type == nullptr || !type->registered) {
                Log::Warning("SaveTree: component '" + c.TypeName() + "' on '" + node.Path() +
                             "' is not registered; it will not load back");
            } else if (type->save) {
                type->save(c, cj, ctx);
            }
            components.push_back(std::move(cj));
        }
        j["components"] = std::move(components);
    }
    if (node.childCount() > 0) {
        Json children = Json::array();
        for (int i = 0; i < node.childCount(); ++i) {
            children.push_back(SaveNode(*node.GetChild(i), ctx));
        }
        j["children"] = std::move(children);
    }
    return j;
}

} // namespace

Json SceneLoader::SaveTree(const Node& node) {
    SaveContext ctx(&node, false);
    return SaveNode(node, ctx);
}

Json SceneLoader::SaveScene(const Scene& scene) {
    SaveContext ctx(nullptr, true);
    Json j = Json::object();
    j["name"] = scene.name();
    Json nodes = Json::array();
    for (int i = 0; i < scene.rootCount(); ++i) {
        nodes.push_back(SaveNode(*scene.GetRoot(i), ctx));
    }
    // Written even when empty. BuildScene accepts an empty or absent list and gives a scene
    // without roots.
    j["nodes"] = std::move(nodes);
    return j;
}

} // namespace eng

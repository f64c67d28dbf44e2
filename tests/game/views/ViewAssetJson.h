// Reading shipped view assets as JSON node trees: files by asset path, children by name and path, components by type.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace viewtest {

using Json = nlohmann::ordered_json;

/// The file of an "Assets/..." path in the source tree.
inline std::filesystem::path FileOf(const std::string& assetPath) {
    return std::filesystem::path(MAHJONG_SOURCE_DIR) / "assets" / assetPath.substr(std::string("Assets/").size());
}

/// The first child of that name, or null.
inline const Json* Child(const Json& node, const std::string& name) {
    if (!node.contains("children")) {
        return nullptr;
    }
    for (const Json& child : node["children"]) {
        if (child.value("name", "") == name) {
            return &child;
        }
    }
    return nullptr;
}

/// The node at a path of child names ("a/b/c") below root; root itself for an empty path.
inline const Json* NodeAt(const Json& root, const std::string& path) {
    const Json* node = &root;
    std::size_t start = 0;
    while (node != nullptr && start < path.size()) {
        const std::size_t slash = path.find('/', start);
        node = Child(*node, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return node;
}

/// The node's first component of that type, or null.
inline const Json* Component(const Json& node, const std::string& type) {
    if (!node.contains("components")) {
        return nullptr;
    }
    for (const Json& c : node["components"]) {
        if (c.value("type", "") == type) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace viewtest

// A view asset: a node tree in the engine's JSON form, copied into the scene on demand.
#pragma once

#include <utility>

#include "engine/data/Json.h"
#include "framework/modules/resource/Asset.h"

namespace eng {
class Node;
}

namespace BrineFramework {

class ViewAsset : public Asset {
public:
    ViewAsset() = default;
    explicit ViewAsset(eng::json::Json root) : m_root(std::move(root)) {}

    /// The root node object.
    [[nodiscard]] const eng::json::Json& root() const { return m_root; }
    /// A copy under parent (or a root of the active scene) named "<name>(Clone)"; nullptr, with the
    /// data error logged, when the tree does not build.
    eng::Node* Instantiate(eng::Node* parent = nullptr) const;

private:
    eng::json::Json m_root;
};

} // namespace BrineFramework

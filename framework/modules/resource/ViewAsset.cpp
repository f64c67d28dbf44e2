/*
 * Builds scene nodes from the stored JSON tree, passing the asset path along.
 */
#include "framework/modules/resource/ViewAsset.h"

#include "engine/scene/Instantiate.h"

namespace BrineFramework {

eng::Node* ViewAsset::Instantiate(eng::Node* parent) const {
    return eng::InstantiateFromJson(m_root, parent, assetPath());
}

} // namespace BrineFramework

// Builds tile components.
#include "game/board/TileViewFactory.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/TileData.h"

namespace board::TileViewFactory {

namespace {

eng::SpriteRenderer* AddSprite(eng::Node* parent, const char* name, const std::string& path, int order) {
    eng::Node* n = eng::Node::Create(name, parent);
    // Cancels the sprite's pixel density: at 100 pixels per unit a 128-pixel face is 1.28 units
    // wide, and the scale 0.78125 brings it to 1.
    const float unit = eng::Sprite::DEFAULT_PIXELS_PER_UNIT / FACE_WIDTH_PIXELS;
    n->transform().SetLocalScale({unit, unit, 1.0f});
    auto* sprite = n->AddComponent<eng::SpriteRenderer>();
    // The background passes an empty path, so its renderer is made without a sprite and draws
    // nothing until one is set.
    if (!path.empty()) {
        sprite->SetSpritePath(path);
    }
    sprite->SetSortingOrder(order);
    return sprite;
}

} // namespace

PebblorBehavior* Create(const TileData& kind) {
    eng::Node* root = eng::Node::Create("Tile_" + std::to_string(kind.index));
    root->AddComponent<eng::SortingGroup>();
    root->AddComponent<eng::BoxCollider>();
    eng::Node* visuals = eng::Node::Create("Visuals", root);
    AddSprite(visuals, "Background", "", BACKGROUND_ORDER);
    AddSprite(visuals, "Icon", kind.face, ICON_ORDER);
    // Added after the collider, sorting group and visuals, and bound last, so that BindParts runs
    // on a complete node tree.
    auto* tile = root->AddComponent<PebblorBehavior>();
    tile->BindParts();
    return tile;
}

} // namespace board::TileViewFactory

// The hidden face: a question mark shows in place of the tile's face until the tile is taken.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/TileEffect.h"

namespace board {

/// Template JSON (type "UnknownTileEffect"): {"effectType": 1, "unknownSprite": "Assets/GameRes/Sprites/..."}.
class UnknownTileEffect : public TileEffect {
public:
    static constexpr const char* TYPE_NAME = "UnknownTileEffect";
    static constexpr const char* EFFECT_DATA = "unknow"; ///< the snapshot text

    UnknownTileEffect() { effectType = board::TileEffectType::Unknown; }

    void OnCreated(PebblorBehavior& tile) override;
    void OnDisabled(PebblorBehavior& tile) override;
    void Clear() override;
    void OnTileSubmitted() override;
    [[nodiscard]] std::string GetEffectData() const override { return EFFECT_DATA; }
    void SetEffectData(const std::string& /*data*/) override {}

    static bool Register();
    template <class V> void VisitFields(V& v) {
        v("effectType", effectType);
        v("unknownSprite", unknownSprite);
    }

    std::string unknownSprite;                       ///< asset path of the question face
    eng::Ref<eng::SpriteRenderer> spriteRenderer;    ///< the tile's icon renderer
    std::shared_ptr<const eng::Sprite> storedSprite; ///< the tile's real face

private:
    void RestoreFace();

    eng::Ref<PebblorBehavior> m_tile;
};

} // namespace board

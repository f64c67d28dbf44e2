// The crate: the tile shows a crate and cannot be taken until a submit finds it free, or the board stuck.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/TileEffect.h"

namespace board {

/// Template JSON (type "CrateTileEffect"): {"effectType": 2, "crateTileSprite": "<sprite path>",
/// "crateParticle": "<child node with a Particle>"}.
class CrateTileEffect : public TileEffect {
public:
    static constexpr const char* TYPE_NAME = "CrateTileEffect";
    static constexpr const char* CRACK_SOUND = "crateCrackSound";

    CrateTileEffect() { effectType = board::TileEffectType::Crate; }

    void Init() override;
    void OnCreated(PebblorBehavior& tile) override;
    void OnDisabled(PebblorBehavior& tile) override;
    void Clear() override;
    void OnAnyTileSubmitted(bool bFromHintItem) override;
    [[nodiscard]] bool IsClickAllowed() const override { return false; }

    static bool Register();
    template <class V> void VisitFields(V& v) {
        v("effectType", effectType);
        v("crateTileSprite", crateTileSprite);
        v("crateParticle", crateParticle);
    }

    static inline int particleHash = -1; ///< registry handle of crateParticle

    std::string crateTileSprite;                      ///< asset path of the crate face
    eng::Ref<eng::Node> crateParticle;                ///< burst when the crate breaks
    eng::Ref<eng::SpriteRenderer> iconSpriteRenderer; ///< the tile's face
    eng::Ref<eng::SpriteRenderer> tileSpriteRenderer; ///< the tile's background sprite, showing the crate
    std::shared_ptr<const eng::Sprite> storedSprite;  ///< the background's sprite before the crate

private:
    void RestoreTile(bool hideBackground);

    eng::Ref<PebblorBehavior> m_tile;
};

} // namespace board

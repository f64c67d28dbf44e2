// The ice: the tile cannot be taken; each submit that finds it free cracks one stage, a stuck board breaks it.
#pragma once

#include <string_view>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "game/board/effects/StagedTileEffect.h"

namespace board {

/// Template JSON (type "IceTileEffect"): {"effectType": 3, "iceSpriteRenderer": "<child>",
/// "stageSprites": ["<sprite path>", ...], "hitParticle": "<child node with a Particle>"}.
class IceTileEffect : public StagedTileEffect {
public:
    static constexpr const char* TYPE_NAME = "IceTileEffect";

    IceTileEffect() { effectType = board::TileEffectType::Ice; }

    void Init() override;
    void OnAnyTileSubmitted(bool bFromHintItem) override;
    [[nodiscard]] bool IsClickAllowed() const override { return false; }

    static bool Register();
    template <class V> void VisitFields(V& v) {
        v("effectType", effectType);
        v("iceSpriteRenderer", iceSpriteRenderer);
        v("stageSprites", stageSprites);
        v("hitParticle", hitParticle);
    }

    static inline int particleHash = -1; ///< registry handle of hitParticle

    eng::Ref<eng::SpriteRenderer> iceSpriteRenderer; ///< the ice overlay

protected:
    [[nodiscard]] eng::SpriteRenderer* Overlay() const override { return iceSpriteRenderer.Get(); }
    [[nodiscard]] int BurstHandle() const override { return particleHash; }
    [[nodiscard]] std::string_view RestoreErrorPrefix() const override { return "Failed to restore Ice effect data: "; }
};

} // namespace board

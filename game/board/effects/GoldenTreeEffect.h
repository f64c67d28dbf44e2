// The golden tree of the gold-tree event: grows with manual submits while free, a stuck board breaks it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "game/board/effects/StagedTileEffect.h"

namespace board {

/// Template JSON (type "GoldenTreeEffect"): {"effectType": 5, "treeSpriteRenderer": "<child>",
/// "stageSprites": [...], "dstPosTrans": ["<child path per stage>", ...], "hitParticle": "<child>"}.
/// The tile itself can be taken; the tile counts the tree when it is.
class GoldenTreeEffect : public StagedTileEffect {
public:
    static constexpr const char* TYPE_NAME = "GoldenTreeEffect";

    GoldenTreeEffect() { effectType = board::TileEffectType::GoldenTree; }

    void Init() override;
    void OnAnyTileSubmitted(bool bFromHintItem) override;
    [[nodiscard]] bool IsClickAllowed() const override { return true; }

    static bool Register();
    template <class V> void VisitFields(V& v) {
        v("effectType", effectType);
        v("treeSpriteRenderer", treeSpriteRenderer);
        v("stageSprites", stageSprites);
        v("dstPosTrans", dstPosTrans);
        v("hitParticle", hitParticle);
    }

    static inline int particleHash = -1; ///< registry handle of hitParticle

    eng::Ref<eng::SpriteRenderer> treeSpriteRenderer; ///< the tree overlay
    std::vector<std::string> dstPosTrans; ///< per stage, the path of the node under the effect where its burst plays

    /// Where the burst of a stage plays: its dstPosTrans node, else the effect itself.
    [[nodiscard]] eng::Vec3 StageBurstPosition(int stageIndex) const;

protected:
    [[nodiscard]] eng::SpriteRenderer* Overlay() const override { return treeSpriteRenderer.Get(); }
    [[nodiscard]] int BurstHandle() const override { return particleHash; }
    [[nodiscard]] std::string_view RestoreErrorPrefix() const override {
        return "Failed to restore GoldenTree effect data: ";
    }
};

} // namespace board

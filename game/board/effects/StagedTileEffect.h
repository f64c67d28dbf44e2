// The common part of the ice and the golden tree: an overlay that cracks through its stage sprites.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/TileEffect.h"

namespace board {

/// Stage 0 shows stageSprites[0]; each crack moves one stage on, and past the last sprite the effect goes.
/// The overlay draws one above the tile's face.
class StagedTileEffect : public TileEffect {
public:
    static constexpr const char* CRACK_SOUND = "iceCrackSound";

    void OnCreated(PebblorBehavior& tile) override;
    void OnDisabled(PebblorBehavior& tile) override;
    void Clear() override;
    void OnSortingOrderChanged(int order) override;
    /// {"stage":n}.
    [[nodiscard]] std::string GetEffectData() const override;
    /// Reads {"stage":n} and shows that stage; a bad text or a stage without a sprite is logged and
    /// changes nothing.
    void SetEffectData(const std::string& data) override;

    [[nodiscard]] int Stage() const { return stage; }
    [[nodiscard]] bool IsShaking() const { return shakeTweenCase.IsActive(); }

    std::vector<std::string> stageSprites;            ///< asset paths, stage 0 first
    eng::Ref<eng::Node> hitParticle;                  ///< burst on a crack
    eng::Ref<eng::SpriteRenderer> iconSpriteRenderer; ///< the tile's face
    eng::Tween shakeTweenCase;                        ///< the running shake
    int stage = 0;

protected:
    /// The overlay renderer the template names.
    [[nodiscard]] virtual eng::SpriteRenderer* Overlay() const = 0;
    /// The registry handle of hitParticle for the class.
    [[nodiscard]] virtual int BurstHandle() const = 0;
    /// The first words of the error logged when the snapshot text cannot be read.
    [[nodiscard]] virtual std::string_view RestoreErrorPrefix() const = 0;

    /// The host tile while this effect is still its effect.
    [[nodiscard]] PebblorBehavior* HostTile() const;
    /// One stage on: a burst at burstPosition, the next sprite and a shake, or the effect taken off past
    /// the last sprite; then the crack sound.
    void Crack(eng::Vec3 burstPosition);
    /// A stuck board: a burst at the effect and the effect taken off, silently.
    void BreakOnStuckBoard();

private:
    void ShowStage();

    eng::Ref<PebblorBehavior> m_tile;
};

} // namespace board

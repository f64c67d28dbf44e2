// What the tile effects share: bursts, the tile shake, crack sounds and the registration of effect components.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/data/ComponentFields.h"
#include "game/app/TileEffectType.h"
#include "game/board/Fwd.h"

namespace board::effects {

inline constexpr float SHAKE_DURATION = 0.08f; ///< seconds, scaled
inline constexpr float SHAKE_STRENGTH = 0.05f;
inline constexpr int SHAKE_VIBRATO = 10;
inline constexpr float SHAKE_RANDOMNESS = 90.0f; ///< degrees
inline constexpr float CRACK_VOLUME = 0.5f;
inline constexpr float CRACK_MIN_DELAY = 0.3f; ///< seconds between repeats of one crack sound

/// Registers a particle template with the kit's registry; -1 without a template or a registry.
[[nodiscard]] int RegisterBurst(eng::Node* particleTemplate);
/// Plays the registered burst at a world position; nothing for the handle -1.
void PlayBurst(int handle, eng::Vec3 worldPosition);
/// The world position of a node; zero without one.
[[nodiscard]] eng::Vec3 WorldPosition(const eng::Node* node);
/// The tile's position shake: 0.08 s, strength 0.05, vibrato 10, randomness 90, fading, no snapping.
[[nodiscard]] eng::Tween ShakeTile(PebblorBehavior& tile);
/// Ends a running shake where it began (a kill alone would leave the tile off its cell).
void StopShake(eng::Tween& shake);
/// A crack sound of the sound set at volume 0.5, pitch 1, at most once per 0.3 s.
void PlayCrackSound(std::string_view name);
/// The tile is free: its clickable flag is set.
[[nodiscard]] bool IsTileClickable(const PebblorBehavior* tile);
/// No tile of the live board list has its clickable flag set.
[[nodiscard]] bool IsBoardStuck();

/// Registers an effect component whose fields are listed in `VisitFields`; a template naming an
/// effectType outside the kinds fails to load.
template <typename T> bool RegisterEffectComponent(std::string name) {
    return eng::RegisterComponent<T>(
        std::move(name),
        [](T& c, const eng::fields::Json& j, eng::LoadContext& ctx) {
            eng::fields::LoadVisitor visitor(c, j, ctx);
            c.VisitFields(visitor);
            if (ctx.failed()) {
                return;
            }
            if (!IsTileEffectType(static_cast<int>(c.effectType))) {
                ctx.Fail("field 'effectType': " + std::to_string(static_cast<int>(c.effectType)) +
                         " is not an effect kind");
                return;
            }
            visitor.WarnUnknown();
        },
        [](const T& c, eng::fields::Json& j, eng::SaveContext& ctx) {
            eng::fields::SaveVisitor visitor(j, ctx);
            const_cast<T&>(c).VisitFields(visitor);
        });
}

} // namespace board::effects

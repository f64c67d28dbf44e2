// The kit's bounce of a button: a quick swell past full size and a bouncing settle back.
#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

namespace kit {

class UIBounceAnimation {
public:
    static constexpr float SWELL = 1.15f;       ///< times full size at the top of the bounce
    static constexpr float SWELL_TIME = 0.08f;  ///< seconds up
    static constexpr float SETTLE_TIME = 0.25f; ///< seconds back, bouncing

    /// Points the animation at a node; its local scale now is its full size.
    void Init(eng::Node* node);
    /// Restarts the bounce from full size; nothing without a node.
    void Bounce();
    void Kill();

    [[nodiscard]] bool IsPlaying() const { return m_sequence.IsActive(); }

private:
    eng::Ref<eng::Node> m_node;
    eng::Vec3 m_fullScale = eng::Vec3::One();
    eng::Sequence m_sequence;
};

} // namespace kit

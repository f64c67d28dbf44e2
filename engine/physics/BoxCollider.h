// Box colliders: an oriented box on a node, hit by physics ray casts.
#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace eng {

/// The box is centre +- size / 2 in the node's local space, so it moves, turns and scales with the
/// node. Negative sizes count as their magnitude.
class BoxCollider : public Component {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other);
    ~BoxCollider() override;

    [[nodiscard]] Vec3 center() const { return m_center; }
    void SetCenter(Vec3 center) { m_center = center; }
    [[nodiscard]] Vec3 size() const { return m_size; }
    void SetSize(Vec3 size) { m_size = size; }
    /// Kept for callers; ray casts hit triggers too.
    [[nodiscard]] bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool on) { m_isTrigger = on; }

    /// Enabled colliders on active nodes, in the order they were enabled.
    [[nodiscard]] static std::vector<BoxCollider*> allColliders();

    template <class V>
    void VisitFields(V& v) {
        v("center", m_center);
        v("size", m_size);
        v("isTrigger", m_isTrigger);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 m_center;
    Vec3 m_size = Vec3::One();
    bool m_isTrigger = false;
};

} // namespace eng

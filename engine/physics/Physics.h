// Physics ray casts against box colliders: the first hit along a ray.
#pragma once

#include <limits>

#include "engine/core/Vector.h"
#include "engine/camera/Ray.h"

namespace eng {

class BoxCollider;
class Camera;
class Node;

struct RaycastHit {
    BoxCollider* collider = nullptr; ///< valid within the call that got the hit
    Node* node = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f; ///< world units from the ray's origin
};

/// Only enabled colliders on active nodes count. A ray that starts inside a box does not hit that
/// box. The first hit is the smallest distance; equal distances go to the collider first in the
/// hierarchy (scenes in load order, depth first).
class Physics {
public:
    static constexpr int ALL_LAYERS = -1;

    /// True and the nearest hit within maxDistance on a node whose layer is in layerMask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = ALL_LAYERS);
    /// The ray from camera through a screen point (pixels, bottom-left origin), cast without limit.
    static bool RaycastFromScreen(const Camera& camera, Vec2 screen, RaycastHit& hit, int layerMask = ALL_LAYERS);
    /// The distance at which the ray enters the collider's box, if it does.
    [[nodiscard]] static bool Intersect(const BoxCollider& collider, const Ray& ray, float& distance, Vec3& normal);
};

/// Registers BoxCollider with the component registry as "BoxCollider".
void RegisterPhysicsComponents();

} // namespace eng

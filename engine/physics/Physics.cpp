/*
 * Casts rays against the enabled box colliders. Each box is tested in its node's local space,
 * where it is axis-aligned, and the nearest hit within the mask and distance is kept.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/camera/Camera.h"
#include "engine/scene/HierarchyOrder.h"
#include "engine/scene/Node.h"
#include "engine/data/ComponentFields.h"

namespace eng {
namespace {

constexpr float PARALLEL = 1e-9f;

float Axis(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Layer 3 with mask 8 passes, since 8 >> 3 is 1. A layer outside 0 to 31 has no bit and passes
// whatever the mask.
bool InMask(const Node& node, int layerMask) {
    const int layer = node.layer();
    return layer < 0 || layer > 31 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

} // namespace

// Clips the ray against the box's three pairs of faces and keeps the latest entry and earliest
// exit. With x from -0.5 to 0.5, a local origin of -5 and direction 1, x gives entry 4.5 and exit
// 5.5.
bool Physics::Intersect(const BoxCollider& collider, const Ray& ray, float& distance, Vec3& normal) {
    const Transform& t = collider.transform();
    const Vec3 scale = t.lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) {
        return false; // a flattened node has no volume to hit
    }
    const Matrix4 toLocal = t.worldToLocalMatrix();
    const Vec3 o = toLocal.MultiplyPoint(ray.origin);
    // Not normalised after the transform, so distances found locally hold along the world ray too.
    const Vec3 d = toLocal.MultiplyVector(ray.direction);
    const Vec3 size = collider.size();
    const Vec3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    const Vec3 lo = collider.center() - half;
    const Vec3 hi = collider.center() + half;
    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int entryAxis = -1;
    float entrySign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float oi = Axis(o, i);
        const float di = Axis(d, i);
        // A ray parallel to these faces never crosses them: it misses if it starts outside them,
        // else this axis sets no limit. This also avoids dividing by almost zero.
        if (std::fabs(di) < PARALLEL) {
            if (oi < Axis(lo, i) || oi > Axis(hi, i)) {
                return false;
            }
            continue;
        }
        float t1 = (Axis(lo, i) - oi) / di;
        float t2 = (Axis(hi, i) - oi) / di;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > entry) {
            entry = t1;
            entryAxis = i;
            // The face that was entered looks against the ray.
            entrySign = di > 0.0f ? -1.0f : 1.0f;
        }
        exit = std::min(exit, t2);
        // It leaves one pair of faces before entering another, so it misses.
        if (exit < entry) {
            return false;
        }
    }
    if (entryAxis < 0 || entry < 0.0f) {
        return false; // the box is behind the origin, or the origin is inside it
    }
    Vec3 local;
    (entryAxis == 0 ? local.x : (entryAxis == 1 ? local.y : local.z)) = entrySign;
    normal = t.localToWorldMatrix().MultiplyVector(local).Normalized();
    distance = entry;
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    for (BoxCollider* c : BoxCollider::allColliders()) {
        if (!InMask(*c->node(), layerMask)) {
            continue;
        }
        float distance = 0.0f;
        Vec3 normal;
        if (!Intersect(*c, ray, distance, normal) || distance > maxDistance) {
            continue;
        }
        // At equal distance the node earlier in the hierarchy wins, so the result does not depend
        // on the order of enabling. The found test comes first because hit holds only the caller's
        // data until then; on a miss it stays untouched.
        const bool nearer = !found || distance < hit.distance ||
                            (distance == hit.distance && CompareHierarchyOrder(c->node(), hit.node) < 0);
        if (nearer) {
            hit = {c, c->node(), ray.GetPoint(distance), normal, distance};
            found = true;
        }
    }
    return found;
}

bool Physics::RaycastFromScreen(const Camera& camera, Vec2 screen, RaycastHit& hit, int layerMask) {
    return Raycast(camera.ScreenPointToRay(screen), hit, std::numeric_limits<float>::infinity(), layerMask);
}

void RegisterPhysicsComponents() { RegisterWithFields<BoxCollider>("BoxCollider"); }

} // namespace eng

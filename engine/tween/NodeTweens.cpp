/*
 * Makes tweens that animate a node's transform. Each DO function first checks the node, then picks
 * the Transform reader and writer for its property; a helper wraps these in a getter and a setter,
 * hands them to Tweens::Main() and passes the new tween with its node to detail::Bind. The lambdas
 * reach the node only through NodeAccess, so a tween that outlives its node reads a neutral value
 * and writes nothing. A null node gives a logged warning and a default Tween.
 */
#include "engine/tween/NodeTweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"

namespace eng {
namespace {

/// Reads and writes a node through a weak ref, so a freed node is never touched.
class NodeAccess {
public:
    explicit NodeAccess(Node* node) : m_ref(node) {}
    // Looks the node up afresh at each call, so callers test the result every time and do not keep
    // the pointer between calls.
    [[nodiscard]] Transform* Get() const {
        Node* n = m_ref.Get();
        return n != nullptr ? &n->transform() : nullptr;
    }

private:
    Ref<Node> m_ref;
};

bool Usable(const Node* node, const char* what) {
    if (node == nullptr) {
        Log::Warning(std::string(what) + " on no node: no tween made");
        return false;
    }
    return true;
}

/// A Vec3 property of the node's transform, read and written through member pointers.
template <typename Getter, typename Setter>
Tween NodeVec3(Node* node, Getter read, Setter write, Vec3 end, float duration) {
    // Captured by value in both lambdas, which run after this function has returned; they must not
    // capture the raw node pointer.
    NodeAccess access(node);
    auto get = [access, read] {
        const Transform* t = access.Get();
        return t != nullptr ? (t->*read)() : Vec3{};
    };
    auto set = [access, write](const Vec3& v) {
        if (Transform* t = access.Get()) {
            (t->*write)(v);
        }
    };
    return detail::Bind(Tweens::Main().To(get, set, end, duration), node);
}

/// One axis (0 x, 1 y) of a Vec3 property.
template <typename Getter, typename Setter>
Tween NodeAxis(Node* node, Getter read, Setter write, int axis, float end, float duration) {
    NodeAccess access(node);
    auto get = [access, read, axis] {
        const Transform* t = access.Get();
        return t == nullptr ? 0.0f : (axis == 0 ? (t->*read)().x : (t->*read)().y);
    };
    auto set = [access, read, write, axis](float value) {
        if (Transform* t = access.Get()) {
            // Reads the whole vector again at each write, so the other components keep what other
            // code or a tween on the other axis has set since. With (1, 2, 3), axis 0 and value 5,
            // the result is (5, 2, 3).
            Vec3 v = (t->*read)();
            (axis == 0 ? v.x : v.y) = value;
            (t->*write)(v);
        }
    };
    return detail::Bind(Tweens::Main().To(get, set, end, duration), node);
}

// Interpolates between two unit quaternions at a constant turning speed; acos and the weights
// below hold only for unit length.
Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    float dot = a.Dot(b);
    // A quaternion and its negative are the same rotation, so flipping one changes the path but
    // not the target. From 350 to 10 degrees about one axis the dot is cos(170°), about -0.98;
    // after the flip the turn is 20 degrees instead of 340.
    if (dot < 0.0f) { // the short way round
        b = Quaternion(-b.x, -b.y, -b.z, -b.w);
        dot = -dot;
    }
    // Nearly equal rotations make sin(theta) approach zero, and the weights below would divide by
    // it. A straight blend is close enough at this size, but shortens the quaternion, hence the
    // normalising.
    if (dot > 0.9995f) {
        return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
            .Normalized();
    }
    const float theta = std::acos(dot);
    // The weights run from (1, 0) at t = 0 to (0, 1) at t = 1. With theta at 45 degrees and t =
    // 0.5, both are about 0.541.
    const float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return Quaternion(a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb);
}

/// Turns the world rotation the short way: a 0-to-1 tween whose start reading takes the rotation.
Tween ShortestWorldRotation(Node* node, Vec3 endDegrees, float duration) {
    struct Turn {
        Quaternion from;
        Quaternion to;
    };
    // Shared because the getter stores the start rotation and the setter, a separate lambda, reads
    // it; copies of the lambdas still see the same Turn.
    auto turn = std::make_shared<Turn>();
    turn->to = Quaternion::Euler(endDegrees);
    NodeAccess access(node);
    auto get = [access, turn] {
        if (const Transform* t = access.Get()) {
            turn->from = t->rotation(); // read once, when the tween starts
        }
        // The tweened value is the progress, not an angle, so the start is 0 whatever the
        // rotation.
        return 0.0f;
    };
    auto set = [access, turn](float k) {
        if (Transform* t = access.Get()) {
            // From 1 on, the exact target is written, free of rounding in Slerp. An ease that goes
            // past 1 therefore holds at the target during that part.
            t->SetRotation(k >= 1.0f ? turn->to : Slerp(turn->from, turn->to, k));
        }
    };
    return detail::Bind(Tweens::Main().To(get, set, 1.0f, duration), node);
}

// Plain member pointer types are enough here, since the position, scale and Euler angle accessors
// passed in share one signature.
Tween NodeShake(Node* node, float duration, Vec3 strength, const ShakeOptions& options, Vec3 (Transform::*read)() const,
                void (Transform::*write)(Vec3)) {
    NodeAccess access(node);
    auto get = [access, read] {
        const Transform* t = access.Get();
        return t != nullptr ? (t->*read)() : Vec3{};
    };
    auto set = [access, write](const Vec3& v) {
        if (Transform* t = access.Get()) {
            (t->*write)(v);
        }
    };
    return detail::Bind(Tweens::Main().Shake(get, set, duration, strength, options), node);
}

Tween NodePath(Node* node, const std::vector<Vec3>& waypoints, float duration, PathType type, int resolution,
               bool local) {
    NodeAccess access(node);
    // The same flag picks the space for reading and writing; mixing the two would make a node
    // under a moved parent jump.
    auto get = [access, local] {
        const Transform* t = access.Get();
        return t == nullptr ? Vec3{} : (local ? t->localPosition() : t->position());
    };
    auto set = [access, local](const Vec3& v) {
        if (Transform* t = access.Get()) {
            local ? t->SetLocalPosition(v) : t->SetPosition(v);
        }
    };
    return detail::Bind(Tweens::Main().Path(get, set, waypoints, duration, type, resolution), node);
}

} // namespace

Tween DOMove(Node* node, Vec3 end, float duration) {
    // Only the chosen branch of the conditional runs, so a null node never reaches the tween
    // system. The other one-line builders below work the same way.
    return Usable(node, "DOMove") ? NodeVec3(node, &Transform::position, &Transform::SetPosition, end, duration)
                                  : Tween{};
}

Tween DOMoveX(Node* node, float end, float duration) {
    return Usable(node, "DOMoveX") ? NodeAxis(node, &Transform::position, &Transform::SetPosition, 0, end, duration)
                                   : Tween{};
}

Tween DOMoveY(Node* node, float end, float duration) {
    return Usable(node, "DOMoveY") ? NodeAxis(node, &Transform::position, &Transform::SetPosition, 1, end, duration)
                                   : Tween{};
}

Tween DOLocalMove(Node* node, Vec3 end, float duration) {
    return Usable(node, "DOLocalMove")
               ? NodeVec3(node, &Transform::localPosition, &Transform::SetLocalPosition, end, duration)
               : Tween{};
}

Tween DOLocalMoveX(Node* node, float end, float duration) {
    return Usable(node, "DOLocalMoveX")
               ? NodeAxis(node, &Transform::localPosition, &Transform::SetLocalPosition, 0, end, duration)
               : Tween{};
}

Tween DOLocalMoveY(Node* node, float end, float duration) {
    return Usable(node, "DOLocalMoveY")
               ? NodeAxis(node, &Transform::localPosition, &Transform::SetLocalPosition, 1, end, duration)
               : Tween{};
}

Tween DOScale(Node* node, Vec3 end, float duration) {
    return Usable(node, "DOScale") ? NodeVec3(node, &Transform::localScale, &Transform::SetLocalScale, end, duration)
                                   : Tween{};
}

// Scales all three axes alike, z included, unlike the single-strength DOShakeScale.
Tween DOScale(Node* node, float end, float duration) { return DOScale(node, Vec3{end, end, end}, duration); }

Tween DORotate(Node* node, Vec3 endDegrees, float duration, RotateMode mode) {
    if (!Usable(node, "DORotate")) {
        return {};
    }
    // Shortest goes through quaternions, because blending Euler angles from 350 to 10 would pass
    // through 180.
    if (mode == RotateMode::Shortest) {
        return ShortestWorldRotation(node, endDegrees, duration);
    }
    Tween t = NodeVec3(node, &Transform::eulerAngles, &Transform::SetEulerAngles, endDegrees, duration);
    return t;
}

Tween DOLocalRotate(Node* node, Vec3 endDegrees, float duration, RotateMode mode) {
    if (!Usable(node, "DOLocalRotate")) {
        return {};
    }
    NodeAccess access(node);
    auto get = [access] {
        const Transform* t = access.Get();
        return t != nullptr ? t->localEulerAngles() : Vec3{};
    };
    auto set = [access](const Vec3& v) {
        if (Transform* t = access.Get()) {
            t->SetLocalEulerAngles(v);
        }
    };
    // The mode is passed on, so how the angles travel is settled by Rotate rather than by these
    // lambdas.
    return detail::Bind(Tweens::Main().Rotate(get, set, endDegrees, duration, mode), node);
}

// Shakes the local position, so the node still follows its parent while it shakes.
Tween DOShakePosition(Node* node, float duration, Vec3 strength, const ShakeOptions& options) {
    return Usable(node, "DOShakePosition") ? NodeShake(node, duration, strength, options, &Transform::localPosition,
                                                       &Transform::SetLocalPosition)
                                           : Tween{};
}

Tween DOShakePosition(Node* node, float duration, float strength, const ShakeOptions& options) {
    // One strength shakes in the x-y plane only: 5 becomes (5, 5, 0) and z gets no strength.
    return DOShakePosition(node, duration, Vec3{strength, strength, 0.0f}, options);
}

Tween DOShakeScale(Node* node, float duration, Vec3 strength, const ShakeOptions& options) {
    return Usable(node, "DOShakeScale")
               ? NodeShake(node, duration, strength, options, &Transform::localScale, &Transform::SetLocalScale)
               : Tween{};
}

Tween DOShakeScale(Node* node, float duration, float strength, const ShakeOptions& options) {
    // Leaves z without strength, as the position shake does.
    return DOShakeScale(node, duration, Vec3{strength, strength, 0.0f}, options);
}

Tween DOShakeRotation(Node* node, float duration, Vec3 strength, const ShakeOptions& options) {
    return Usable(node, "DOShakeRotation") ? NodeShake(node, duration, strength, options, &Transform::localEulerAngles,
                                                       &Transform::SetLocalEulerAngles)
                                           : Tween{};
}

Tween DOShakeRotation(Node* node, float duration, float strength, const ShakeOptions& options) {
    // One strength turns about z only, which keeps a flat node in its plane: 10 becomes (0, 0,
    // 10).
    return DOShakeRotation(node, duration, Vec3{0.0f, 0.0f, strength}, options);
}

Tween DOPath(Node* node, const std::vector<Vec3>& waypoints, float duration, PathType type, int resolution) {
    // The last argument selects world space here and local space in DOLocalPath, so the waypoints
    // are read in that space.
    return Usable(node, "DOPath") ? NodePath(node, waypoints, duration, type, resolution, false) : Tween{};
}

Tween DOLocalPath(Node* node, const std::vector<Vec3>& waypoints, float duration, PathType type, int resolution) {
    return Usable(node, "DOLocalPath") ? NodePath(node, waypoints, duration, type, resolution, true) : Tween{};
}

// Matches on the node that the builders above hand to detail::Bind, so one call covers moves,
// turns, shakes and paths alike; the result comes straight from KillTarget.
int DOKill(const Node* node, bool complete) { return Tweens::Main().KillTarget(node, complete); }

} // namespace eng

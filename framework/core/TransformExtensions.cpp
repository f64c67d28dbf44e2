/*
 * Carries out the reads and writes behind the header's templates, which have already turned their
 * receiver into a plain pointer that may be null. Read and Write translate a quantity into the
 * matching engine call, and the add, multiply and one-axis helpers are a Read, a change and a
 * Write. World scale takes a longer way: it is computed from the matrix and written as a local
 * scale worked out through the parent. No placement is kept between calls.
 */
#include "framework/core/TransformExtensions.h"

#include "engine/scene/Math.h"
#include "framework/core/StringUtility.h"

namespace BrineFramework {

namespace {

eng::Vec3 Diagonal(const eng::Matrix4& m) {
    return {m.At(0, 0), m.At(1, 1), m.At(2, 2)};
}

eng::Vec3 WorldScaleOf(const eng::Transform& t) {
    return Diagonal(t.localToWorldMatrix());
}

void WriteWorldScale(eng::Transform& t, eng::Vec3 scale) {
    const eng::Node* parent = t.node().parent();
    // With no parent to divide by, the world scale is stored directly as the local one.
    if (parent == nullptr) {
        t.SetLocalScale(scale);
        return;
    }
    // A requested 6 under a parent of world scale 2 becomes a local 3.
    const eng::Vec3 p = WorldScaleOf(parent->transform());
    const eng::Vec3 local = t.localScale();
    // Nothing reaches the world on an axis the parent flattens to 0: keep the local value there.
    t.SetLocalScale({p.x != 0.0f ? scale.x / p.x : local.x, p.y != 0.0f ? scale.y / p.y : local.y,
                     p.z != 0.0f ? scale.z / p.z : local.z});
}

// Hands back a reference into v, so a caller can assign, add or multiply in place; it must not
// outlive v.
float& AxisRef(eng::Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

} // namespace

void TransformExtensions::InitParentOf(eng::Node* node, eng::Node* parent) {
    if (node != nullptr) {
        node->SetParent(parent, true);
    }
}

void TransformExtensions::InitLocal(eng::Transform* t) {
    if (t == nullptr) {
        return;
    }
    t->SetLocalPosition(eng::Vec3::Zero());
    t->SetLocalRotation(eng::Quaternion::Identity());
    t->SetLocalScale(eng::Vec3::One());
}

std::string TransformExtensions::FullNameOf(eng::Node* node) {
    if (node == nullptr) {
        return {};
    }
    std::string& builder = StringUtility::SingleBuilder();
    builder.append(node->name());
    // The path grows from the leaf upwards, each step putting first the slash and then the name in
    // front: "c", "/c", "b/c".
    for (const eng::Node* up = node->parent(); up != nullptr; up = up->parent()) {
        builder.insert(0, "/");
        builder.insert(0, up->name());
    }
    // Copies the text out, since the builder is only a reference to a string held elsewhere.
    return builder;
}

eng::Vec3 TransformExtensions::Read(eng::Transform* t, Q q) {
    if (t == nullptr) {
        // Scales fall back to one, so a caller that multiplies by the answer is unaffected.
        return q == Q::WorldScale || q == Q::LocalScale ? eng::Vec3::One() : eng::Vec3::Zero();
    }
    switch (q) {
    case Q::WorldPos:
        return t->position();
    case Q::LocalPos:
        return t->localPosition();
    case Q::WorldEuler:
        return t->eulerAngles();
    case Q::LocalEuler:
        return t->localEulerAngles();
    case Q::WorldScale:
        return WorldScaleOf(*t);
    case Q::LocalScale:
        return t->localScale();
    }
    return eng::Vec3::Zero();
}

void TransformExtensions::Write(eng::Transform* t, Q q, eng::Vec3 v) {
    if (t == nullptr) {
        return;
    }
    switch (q) {
    case Q::WorldPos:
        t->SetPosition(v);
        break;
    case Q::LocalPos:
        t->SetLocalPosition(v);
        break;
    case Q::WorldEuler:
        t->SetEulerAngles(v);
        break;
    case Q::LocalEuler:
        t->SetLocalEulerAngles(v);
        break;
    case Q::WorldScale:
        WriteWorldScale(*t, v);
        break;
    case Q::LocalScale:
        t->SetLocalScale(v);
        break;
    }
}

void TransformExtensions::Add(eng::Transform* t, Q q, eng::Vec3 v) {
    // Tested before Read, so that its fallback values never enter the sum.
    if (t != nullptr) {
        Write(t, q, Read(t, q) + v);
    }
}

void TransformExtensions::Mul(eng::Transform* t, Q q, eng::Vec3 v) {
    if (t != nullptr) {
        Write(t, q, Read(t, q).Scaled(v));
    }
}

void TransformExtensions::SetAxis(eng::Transform* t, Q q, int axis, float value) {
    if (t == nullptr) {
        return;
    }
    eng::Vec3 v = Read(t, q);
    AxisRef(v, axis) = value;
    Write(t, q, v);
}

void TransformExtensions::AddAxis(eng::Transform* t, Q q, int axis, float delta) {
    if (t == nullptr) {
        return;
    }
    eng::Vec3 v = Read(t, q);
    AxisRef(v, axis) += delta;
    Write(t, q, v);
}

void TransformExtensions::MulAxis(eng::Transform* t, Q q, int axis, float factor) {
    if (t == nullptr) {
        return;
    }
    eng::Vec3 v = Read(t, q);
    AxisRef(v, axis) *= factor;
    Write(t, q, v);
}

} // namespace BrineFramework

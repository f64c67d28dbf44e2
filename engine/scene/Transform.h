// A node's placement: local position, rotation and scale, and the world values derived from its parents.
#pragma once

#include "engine/scene/Math.h"

namespace eng {

class Node;

/// Part of every Node. World values are cached and recomputed when the node or a parent moves.
class Transform {
public:
    explicit Transform(Node& node) : m_node(node) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] Node& node() const { return m_node; }

    [[nodiscard]] Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 position);
    [[nodiscard]] Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    /// The angles last set (so 720 reads back as 720), else those of the rotation, in [0, 360).
    [[nodiscard]] Vec3 localEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(Vec3 degrees);
    [[nodiscard]] Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 scale);
    /// Position, rotation and scale at once (loading, copying).
    void SetLocal(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
    /// The other transform's local values, exactly (copies).
    void CopyLocalFrom(const Transform& other);

    [[nodiscard]] Vec3 position() const;
    void SetPosition(Vec3 world);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    [[nodiscard]] Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 worldDegrees) { SetRotation(Quaternion::Euler(worldDegrees)); }
    /// World scale as the product of the scales up the chain (rotation skew ignored).
    [[nodiscard]] Vec3 lossyScale() const;
    void SetLossyScale(Vec3 world);

    [[nodiscard]] const Matrix4& localToWorldMatrix() const;
    [[nodiscard]] Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    [[nodiscard]] Vec3 right() const { return rotation() * Vec3::Right(); }
    [[nodiscard]] Vec3 up() const { return rotation() * Vec3::Up(); }
    [[nodiscard]] Vec3 forward() const { return rotation() * Vec3::Forward(); }

    /// Marks this transform and those below it for recomputation.
    void MarkWorldDirty();

private:
    Node& m_node;
    Vec3 m_localPosition;
    Quaternion m_localRotation;
    Vec3 m_localEuler;
    Vec3 m_localScale = Vec3::One();
    mutable Matrix4 m_world;
    mutable bool m_worldDirty = true;
};

} // namespace eng

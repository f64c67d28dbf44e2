/*
 * Keeps a node's local placement and derives its world values from the parent chain. Setters store
 * local values, tell SceneChanges about the change and mark the cached world matrix dirty down the
 * tree; the matrix is rebuilt only when next read. World setters convert into the parent's space
 * and end in the local setters, so noting and marking happen there. World rotation and scale are
 * not cached: each call multiplies up the chain.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneChanges.h"

namespace eng {
namespace {

// Keeps infinity and NaN out of the local scale when a parent axis is 0: 6 by 2 gives 3, while 6
// by 0 stays 6.
float SafeDivide(float value, float by) {
    return by != 0.0f ? value / by : value;
}

} // namespace

void Transform::SetLocalPosition(Vec3 position) {
    if (!(position == m_localPosition)) {
        SceneChanges::Note();
    }
    m_localPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    const Quaternion before = m_localRotation;
    // Normalised before it is compared and stored, so the check for a change looks at the value
    // that is really kept.
    m_localRotation = rotation.Normalized();
    if (!(before == m_localRotation)) {
        SceneChanges::Note();
    }
    // Replaces angles set earlier: a 720 given to SetLocalEulerAngles is lost once a rotation is
    // set.
    m_localEuler = m_localRotation.EulerAngles();
    MarkWorldDirty();
}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    // Compares angles, not orientations: going from 0 to 360 counts as a change although the node
    // ends up facing the same way.
    if (!(degrees == m_localEuler)) {
        SceneChanges::Note();
    }
    m_localEuler = degrees;
    m_localRotation = Quaternion::Euler(degrees);
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vec3 scale) {
    if (!(scale == m_localScale)) {
        SceneChanges::Note();
    }
    m_localScale = scale;
    MarkWorldDirty();
}

void Transform::SetLocal(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    SceneChanges::Note();
    m_localPosition = position;
    m_localEuler = eulerDegrees;
    m_localRotation = Quaternion::Euler(eulerDegrees);
    m_localScale = scale;
    MarkWorldDirty();
}

void Transform::CopyLocalFrom(const Transform& other) {
    SceneChanges::Note();
    m_localPosition = other.m_localPosition;
    m_localRotation = other.m_localRotation;
    // Copied rather than derived from the rotation, so angles such as 720 survive the copy.
    m_localEuler = other.m_localEuler;
    m_localScale = other.m_localScale;
    MarkWorldDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (m_worldDirty) {
        const Matrix4 local = Matrix4::TRS(m_localPosition, m_localRotation, m_localScale);
        const Node* parent = m_node.parent();
        // The parent's call cleans the parent first, so a clean transform never has a dirty
        // ancestor; MarkWorldDirty relies on this to stop early. The parent stands on the left
        // because a point passes through the local matrix first.
        m_world = parent != nullptr ? parent->transform().localToWorldMatrix() * local : local;
        m_worldDirty = false;
    }
    return m_world;
}

Vec3 Transform::position() const {
    return localToWorldMatrix().GetPosition();
}

void Transform::SetPosition(Vec3 world) {
    const Node* parent = m_node.parent();
    SetLocalPosition(parent != nullptr ? parent->transform().InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    const Node* parent = m_node.parent();
    return parent != nullptr ? parent->transform().rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    const Node* parent = m_node.parent();
    // Solves parent * local = world for local; the inverse must stay on the left, since quaternion
    // products do not commute.
    SetLocalRotation(parent != nullptr ? parent->transform().rotation().Inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    const Node* parent = m_node.parent();
    return parent != nullptr ? parent->transform().lossyScale().Scaled(m_localScale) : m_localScale;
}

void Transform::SetLossyScale(Vec3 world) {
    const Node* parent = m_node.parent();
    if (parent == nullptr) {
        SetLocalScale(world);
        return;
    }
    const Vec3 p = parent->transform().lossyScale();
    // Undoes the product in lossyScale() axis by axis: a world scale of 6 under a parent scale of
    // 2 stores 3, which reads back as 2 * 3 = 6.
    SetLocalScale({SafeDivide(world.x, p.x), SafeDivide(world.y, p.y), SafeDivide(world.z, p.z)});
}

void Transform::MarkWorldDirty() {
    // A dirty transform's descendants are all dirty already: a child is only cleaned after its parent.
    if (m_worldDirty) {
        return;
    }
    m_worldDirty = true;
    for (int i = 0; i < m_node.childCount(); ++i) {
        m_node.GetChild(i)->transform().MarkWorldDirty();
    }
}

} // namespace eng

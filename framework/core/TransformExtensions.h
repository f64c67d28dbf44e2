// TransformExtensions: null-safe node set-up, path names and placement accessors in world or local space.
#pragma once

#include <string>

#include "engine/core/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "framework/core/NodeReceiver.h"

namespace BrineFramework {

/// Every member takes a node, a component or a node placement (see NodeReceiver). A missing receiver is
/// not an error: setters do nothing, position getters answer (0, 0, 0), scale getters (1, 1, 1) or 1,
/// FullName the empty text. A one-axis member reads the whole vector once and writes it back once.
/// World scale is the diagonal of the local-to-world matrix; it is written by dividing by the parent's
/// world scale axis by axis (an axis on which the parent's is 0 keeps its local scale).
class TransformExtensions {
public:
    /// Moves the node under parent (none: to the scene root) keeping its world placement.
    template <NodeReceiver R, NodeReceiver P> static void InitParent(const R& r, const P& parent) {
        // Each argument is resolved to a node separately, so the child and the parent may be
        // different kinds of receiver.
        InitParentOf(detail::NodeOf(r), detail::NodeOf(parent));
    }
    /// Local position 0, rotation none, scale 1.
    template <NodeReceiver R> static void InitLocalTransform(const R& r) { InitLocal(detail::TransformOf(r)); }
    // Reparenting comes first: it keeps the world placement by changing the local one, and the
    // reset then replaces those local values, which puts the node exactly on its parent. In the
    // opposite order the node would keep an offset from its new parent.
    template <NodeReceiver R, NodeReceiver P> static void InitParentAndLocalTransform(const R& r, const P& parent) {
        InitParent(r, parent);
        InitLocalTransform(r);
    }
    /// The names from the root down to the node, joined by "/".
    template <NodeReceiver R> [[nodiscard]] static std::string FullName(const R& r) {
        return FullNameOf(detail::NodeOf(r));
    }

    // World position.
    template <NodeReceiver R> [[nodiscard]] static eng::Vec3 GetWorldPos(const R& r) {
        // The pattern of the accessors below: resolve the receiver to a transform, which may be
        // null, and pass it on with the quantity to handle. The null test is left to the private
        // helpers.
        return Read(detail::TransformOf(r), Q::WorldPos);
    }
    // Writes without reading first, unlike the one-axis setters, because all three components are
    // replaced.
    template <NodeReceiver R> static void SetWorldPos(const R& r, eng::Vec3 pos) {
        Write(detail::TransformOf(r), Q::WorldPos, pos);
    }
    // Packs the numbers and hands over to the vector overload, so both forms share one path.
    template <NodeReceiver R> static void SetWorldPos(const R& r, float x, float y, float z) {
        SetWorldPos(r, eng::Vec3(x, y, z));
    }
    // The y and z written back are the ones just read: (1, 2, 3) with value 9 becomes (9, 2, 3).
    template <NodeReceiver R> static void SetWorldPosX(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::WorldPos, 0, value);
    }
    template <NodeReceiver R> static void SetWorldPosY(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::WorldPos, 1, value);
    }
    template <NodeReceiver R> static void SetWorldPosZ(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::WorldPos, 2, value);
    }
    // The offset runs along the world axes, whatever the rotation of the parent: (1, 2, 3) plus
    // (0, 5, 0) gives (1, 7, 3).
    template <NodeReceiver R> static void AddWorldPos(const R& r, eng::Vec3 pos) {
        Add(detail::TransformOf(r), Q::WorldPos, pos);
    }
    template <NodeReceiver R> static void AddWorldPos(const R& r, float x, float y, float z) {
        AddWorldPos(r, eng::Vec3(x, y, z));
    }
    // Shifts along the world's x axis; AddLocalPosX is the one that shifts along the parent's.
    template <NodeReceiver R> static void AddWorldPosX(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::WorldPos, 0, delta);
    }
    template <NodeReceiver R> static void AddWorldPosY(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::WorldPos, 1, delta);
    }
    template <NodeReceiver R> static void AddWorldPosZ(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::WorldPos, 2, delta);
    }
    // World Euler angles, in degrees as the engine reports them; nothing wraps them.
    template <NodeReceiver R> static void SetWorldEulerX(const R& r, float value) {
        // The other two angles come from the engine's reading of the current rotation, and the
        // three are written together. One rotation can be described by several sets of angles, so
        // the y and z written need not be the numbers set earlier.
        SetAxis(detail::TransformOf(r), Q::WorldEuler, 0, value);
    }
    template <NodeReceiver R> static void SetWorldEulerY(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::WorldEuler, 1, value);
    }
    template <NodeReceiver R> static void SetWorldEulerZ(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::WorldEuler, 2, value);
    }
    // Adds angle by angle, which is not the same as composing two rotations: (10, 0, 0) plus (0,
    // 90, 0) writes (10, 90, 0).
    template <NodeReceiver R> static void AddWorldEuler(const R& r, eng::Vec3 euler) {
        Add(detail::TransformOf(r), Q::WorldEuler, euler);
    }
    template <NodeReceiver R> static void AddWorldEuler(const R& r, float x, float y, float z) {
        AddWorldEuler(r, eng::Vec3(x, y, z));
    }
    // An angle read as 350 with a delta of 20 is written as 370.
    template <NodeReceiver R> static void AddWorldEulerX(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::WorldEuler, 0, delta);
    }
    template <NodeReceiver R> static void AddWorldEulerY(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::WorldEuler, 1, delta);
    }
    template <NodeReceiver R> static void AddWorldEulerZ(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::WorldEuler, 2, delta);
    }
    // World scale.
    template <NodeReceiver R> [[nodiscard]] static eng::Vec3 GetWorldScale(const R& r) {
        // The scales of the ancestors are included: with no rotation in the chain, a local 3 under
        // a parent of 2 reads as 6.
        return Read(detail::TransformOf(r), Q::WorldScale);
    }
    // Works out the whole vector to answer one number, so a caller that needs several axes does
    // less work by calling GetWorldScale once.
    template <NodeReceiver R> [[nodiscard]] static float GetWorldScaleX(const R& r) {
        return Axis(GetWorldScale(r), 0);
    }
    template <NodeReceiver R> [[nodiscard]] static float GetWorldScaleY(const R& r) {
        return Axis(GetWorldScale(r), 1);
    }
    template <NodeReceiver R> [[nodiscard]] static float GetWorldScaleZ(const R& r) {
        return Axis(GetWorldScale(r), 2);
    }
    // What gets stored is a local scale that fits the parent as it is at the time of the call. If
    // the parent is rescaled later, the node's world scale changes with it and has to be set
    // again.
    template <NodeReceiver R> static void SetWorldScale(const R& r, eng::Vec3 scale) {
        Write(detail::TransformOf(r), Q::WorldScale, scale);
    }
    template <NodeReceiver R> static void SetWorldScale(const R& r, float x, float y, float z) {
        SetWorldScale(r, eng::Vec3(x, y, z));
    }
    // One number for all three axes: 2 asks for (2, 2, 2).
    template <NodeReceiver R> static void SetWorldScale(const R& r, float s) { SetWorldScale(r, eng::Vec3(s, s, s)); }
    // All three axes take the way through the parent: y and z are read as world scale and divided
    // by the parent's again, so they pass through float arithmetic although only x was given.
    template <NodeReceiver R> static void SetWorldScaleX(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::WorldScale, 0, value);
    }
    template <NodeReceiver R> static void SetWorldScaleY(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::WorldScale, 1, value);
    }
    template <NodeReceiver R> static void SetWorldScaleZ(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::WorldScale, 2, value);
    }
    // The amount counts in world scale: under a parent of 2, a local 3 reads as 6, becomes 7 and
    // is stored as 3.5.
    template <NodeReceiver R> static void AddWorldScale(const R& r, eng::Vec3 scale) {
        Add(detail::TransformOf(r), Q::WorldScale, scale);
    }
    template <NodeReceiver R> static void AddWorldScale(const R& r, float x, float y, float z) {
        AddWorldScale(r, eng::Vec3(x, y, z));
    }
    template <NodeReceiver R> static void AddWorldScale(const R& r, float s) { AddWorldScale(r, eng::Vec3(s, s, s)); }
    // The local x changes by delta divided by the parent's x: a delta of 1 under a parent of 4
    // adds 0.25.
    template <NodeReceiver R> static void AddWorldScaleX(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::WorldScale, 0, delta);
    }
    template <NodeReceiver R> static void AddWorldScaleY(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::WorldScale, 1, delta);
    }
    template <NodeReceiver R> static void AddWorldScaleZ(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::WorldScale, 2, delta);
    }
    // Under a parent of 2, a local 3 reads as 6; a factor of 0.5 makes it 3, which is stored as a
    // local 1.5.
    template <NodeReceiver R> static void MulWorldScale(const R& r, eng::Vec3 scale) {
        Mul(detail::TransformOf(r), Q::WorldScale, scale);
    }
    template <NodeReceiver R> static void MulWorldScale(const R& r, float x, float y, float z) {
        MulWorldScale(r, eng::Vec3(x, y, z));
    }
    // A factor of 0 flattens the node, and no later factor brings it back, since 0 stays 0;
    // SetWorldScale does.
    template <NodeReceiver R> static void MulWorldScale(const R& r, float s) { MulWorldScale(r, eng::Vec3(s, s, s)); }
    template <NodeReceiver R> static void MulWorldScaleX(const R& r, float factor) {
        MulAxis(detail::TransformOf(r), Q::WorldScale, 0, factor);
    }
    template <NodeReceiver R> static void MulWorldScaleY(const R& r, float factor) {
        MulAxis(detail::TransformOf(r), Q::WorldScale, 1, factor);
    }
    // A factor of -1 flips the sign of z and leaves the size as it was.
    template <NodeReceiver R> static void MulWorldScaleZ(const R& r, float factor) {
        MulAxis(detail::TransformOf(r), Q::WorldScale, 2, factor);
    }

    // Local position.
    template <NodeReceiver R> [[nodiscard]] static eng::Vec3 GetLocalPos(const R& r) {
        // Passes on the engine's stored local value, measured from the parent.
        return Read(detail::TransformOf(r), Q::LocalPos);
    }
    // Takes a position in the parent's space, so the same numbers put nodes with different parents
    // in different places.
    template <NodeReceiver R> static void SetLocalPos(const R& r, eng::Vec3 pos) {
        Write(detail::TransformOf(r), Q::LocalPos, pos);
    }
    template <NodeReceiver R> static void SetLocalPos(const R& r, float x, float y, float z) {
        SetLocalPos(r, eng::Vec3(x, y, z));
    }
    // Only the distance along the parent's x axis changes: (4, 5, 6) with value 0 becomes (0, 5,
    // 6).
    template <NodeReceiver R> static void SetLocalPosX(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::LocalPos, 0, value);
    }
    template <NodeReceiver R> static void SetLocalPosY(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::LocalPos, 1, value);
    }
    template <NodeReceiver R> static void SetLocalPosZ(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::LocalPos, 2, value);
    }
    // The parent's scale applies to the offset as well: 1 on x under an unrotated parent scaled by
    // 2 moves the node by 2 in the world.
    template <NodeReceiver R> static void AddLocalPos(const R& r, eng::Vec3 pos) {
        Add(detail::TransformOf(r), Q::LocalPos, pos);
    }
    template <NodeReceiver R> static void AddLocalPos(const R& r, float x, float y, float z) {
        AddLocalPos(r, eng::Vec3(x, y, z));
    }
    // Follows the parent's x axis, so under a turned parent the node moves in a slanted direction
    // as seen from the world.
    template <NodeReceiver R> static void AddLocalPosX(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::LocalPos, 0, delta);
    }
    template <NodeReceiver R> static void AddLocalPosY(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::LocalPos, 1, delta);
    }
    // A negative delta moves the node back along the same axis.
    template <NodeReceiver R> static void AddLocalPosZ(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::LocalPos, 2, delta);
    }
    // Local Euler angles, in degrees as the engine reports them; nothing wraps them.
    template <NodeReceiver R> static void SetLocalEulerX(const R& r, float value) {
        // Angles here are relative to the parent. As with the world angles, y and z are read from
        // the engine and written back with the new x.
        SetAxis(detail::TransformOf(r), Q::LocalEuler, 0, value);
    }
    template <NodeReceiver R> static void SetLocalEulerY(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::LocalEuler, 1, value);
    }
    template <NodeReceiver R> static void SetLocalEulerZ(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::LocalEuler, 2, value);
    }
    // Sums the angles one by one: (0, 30, 0) plus (0, 15, 5) writes (0, 45, 5).
    template <NodeReceiver R> static void AddLocalEuler(const R& r, eng::Vec3 euler) {
        Add(detail::TransformOf(r), Q::LocalEuler, euler);
    }
    template <NodeReceiver R> static void AddLocalEuler(const R& r, float x, float y, float z) {
        AddLocalEuler(r, eng::Vec3(x, y, z));
    }
    template <NodeReceiver R> static void AddLocalEulerX(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::LocalEuler, 0, delta);
    }
    template <NodeReceiver R> static void AddLocalEulerY(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::LocalEuler, 1, delta);
    }
    // No running total is held here. Each call starts from the angle the engine reports, so a
    // caller that needs an exact count of turns has to keep its own.
    template <NodeReceiver R> static void AddLocalEulerZ(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::LocalEuler, 2, delta);
    }
    // Local scale.
    template <NodeReceiver R> [[nodiscard]] static eng::Vec3 GetLocalScale(const R& r) {
        // Unlike GetWorldScale this needs no matrix, so neither the parent's scale nor the node's
        // rotation affects the answer.
        return Read(detail::TransformOf(r), Q::LocalScale);
    }
    template <NodeReceiver R> [[nodiscard]] static float GetLocalScaleX(const R& r) {
        return Axis(GetLocalScale(r), 0);
    }
    template <NodeReceiver R> [[nodiscard]] static float GetLocalScaleY(const R& r) {
        return Axis(GetLocalScale(r), 1);
    }
    template <NodeReceiver R> [[nodiscard]] static float GetLocalScaleZ(const R& r) {
        return Axis(GetLocalScale(r), 2);
    }
    // There is no division by the parent's scale, so this also takes effect on an axis the parent
    // flattens to 0, where SetWorldScale keeps the old value.
    template <NodeReceiver R> static void SetLocalScale(const R& r, eng::Vec3 scale) {
        Write(detail::TransformOf(r), Q::LocalScale, scale);
    }
    template <NodeReceiver R> static void SetLocalScale(const R& r, float x, float y, float z) {
        SetLocalScale(r, eng::Vec3(x, y, z));
    }
    template <NodeReceiver R> static void SetLocalScale(const R& r, float s) { SetLocalScale(r, eng::Vec3(s, s, s)); }
    // The other axes are written back as read, with no arithmetic on them: (2, 3, 4) with value 1
    // becomes (1, 3, 4).
    template <NodeReceiver R> static void SetLocalScaleX(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::LocalScale, 0, value);
    }
    template <NodeReceiver R> static void SetLocalScaleY(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::LocalScale, 1, value);
    }
    template <NodeReceiver R> static void SetLocalScaleZ(const R& r, float value) {
        SetAxis(detail::TransformOf(r), Q::LocalScale, 2, value);
    }
    // The amount counts in local scale: under a parent of 2, adding 1 to a local 3 gives 4, which
    // is 8 in the world, while AddWorldScale would reach 7.
    template <NodeReceiver R> static void AddLocalScale(const R& r, eng::Vec3 scale) {
        Add(detail::TransformOf(r), Q::LocalScale, scale);
    }
    template <NodeReceiver R> static void AddLocalScale(const R& r, float x, float y, float z) {
        AddLocalScale(r, eng::Vec3(x, y, z));
    }
    template <NodeReceiver R> static void AddLocalScale(const R& r, float s) { AddLocalScale(r, eng::Vec3(s, s, s)); }
    // A delta that cancels the current value leaves the node flat on this axis, and a larger
    // negative one turns the sign.
    template <NodeReceiver R> static void AddLocalScaleX(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::LocalScale, 0, delta);
    }
    template <NodeReceiver R> static void AddLocalScaleY(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::LocalScale, 1, delta);
    }
    template <NodeReceiver R> static void AddLocalScaleZ(const R& r, float delta) {
        AddAxis(detail::TransformOf(r), Q::LocalScale, 2, delta);
    }
    // The parent takes no part here, so the factor also reaches the local value on an axis the
    // parent flattens to 0, which MulWorldScale leaves alone.
    template <NodeReceiver R> static void MulLocalScale(const R& r, eng::Vec3 scale) {
        Mul(detail::TransformOf(r), Q::LocalScale, scale);
    }
    template <NodeReceiver R> static void MulLocalScale(const R& r, float x, float y, float z) {
        MulLocalScale(r, eng::Vec3(x, y, z));
    }
    // Keeps the proportions between the axes: (1, 2, 4) with 0.5 becomes (0.5, 1, 2).
    template <NodeReceiver R> static void MulLocalScale(const R& r, float s) { MulLocalScale(r, eng::Vec3(s, s, s)); }
    template <NodeReceiver R> static void MulLocalScaleX(const R& r, float factor) {
        MulAxis(detail::TransformOf(r), Q::LocalScale, 0, factor);
    }
    template <NodeReceiver R> static void MulLocalScaleY(const R& r, float factor) {
        MulAxis(detail::TransformOf(r), Q::LocalScale, 1, factor);
    }
    // Repeated calls compound: two calls with 2 make a z of 3 into 12.
    template <NodeReceiver R> static void MulLocalScaleZ(const R& r, float factor) {
        MulAxis(detail::TransformOf(r), Q::LocalScale, 2, factor);
    }

private:
    // Names the quantity a helper works on, so that one set of helpers serves them all. A new
    // value needs a case in both Read and Write: without one, Read ends in the zero vector and
    // Write does nothing. A new kind of scale also belongs in Read's test for a missing transform.
    enum class Q : int { WorldPos = 0, LocalPos = 1, WorldEuler = 2, LocalEuler = 3, WorldScale = 4, LocalScale = 5 };

    // Only node is tested for null; a null parent is passed on as the request for the scene root.
    static void InitParentOf(eng::Node* node, eng::Node* parent);
    static void InitLocal(eng::Transform* t);
    static std::string FullNameOf(eng::Node* node);

    // Must use the same order as AxisRef in the source file, or the one-axis getters and setters
    // would address different components. An index other than 0 or 1 means z.
    [[nodiscard]] static float Axis(eng::Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
    // Gives the fallback answers for a null transform, so the getters need no test of their own.
    [[nodiscard]] static eng::Vec3 Read(eng::Transform* t, Q q);
    // The one-axis, adding and multiplying helpers all finish here, so a change to how a quantity
    // is stored is made in one place.
    static void Write(eng::Transform* t, Q q, eng::Vec3 v);
    static void Add(eng::Transform* t, Q q, eng::Vec3 v);
    static void Mul(eng::Transform* t, Q q, eng::Vec3 v);
    // The three one-axis helpers return before reading when t is null, and otherwise change a
    // local copy that is written back whole.
    static void SetAxis(eng::Transform* t, Q q, int axis, float value);
    static void AddAxis(eng::Transform* t, Q q, int axis, float delta);
    static void MulAxis(eng::Transform* t, Q q, int axis, float factor);
};

} // namespace BrineFramework

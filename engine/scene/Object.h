// Engine objects: a unique id and generation in a registry, so weak refs can tell a freed object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace eng {

/// An object's identity: a slot in the registry and the generation of that slot. {0, 0} is none.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    [[nodiscard]] constexpr bool IsNone() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

/// Base of nodes and components. A copy is a new object with its own id.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    [[nodiscard]] ObjectId id() const { return m_id; }
    /// True from Destroy until the object is freed at the end of the frame.
    [[nodiscard]] bool IsDestroying() const { return m_destroying; }
    /// A check that answers false once this object is being destroyed or freed; for Delegate::SetGuard.
    [[nodiscard]] std::function<bool()> LivenessGuard() const;

private:
    friend class Lifecycle;
    friend class Node;

    ObjectId m_id;
    bool m_destroying = false;
};

/// The table of live objects. Freed slots get a new generation before reuse.
class ObjectRegistry {
public:
    /// The live object with this id, or nullptr.
    [[nodiscard]] static Object* Find(ObjectId id);
    [[nodiscard]] static std::size_t LiveCount();
    /// Forgets every slot (tests). Objects still alive keep working; refs taken before read as none.
    static void Reset();

private:
    friend class Object;
    static ObjectId Register(Object* object);
    static void Unregister(const Object* object);
};

/// Marks the object (a node with its subtree, or a component) and frees it at the end of the frame.
/// Destroying twice is harmless; nullptr is ignored.
void Destroy(Object* object);
/// Tears down and frees at once (tools and tests). Inside a hook it falls back to Destroy.
void DestroyImmediate(Object* object);

} // namespace eng

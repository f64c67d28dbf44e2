// Weak references to engine objects: an id and generation that read as none once the target is freed.
#pragma once

#include <type_traits>

#include "engine/scene/Object.h"

namespace eng {

/// Holds an object across frames without owning it. T is an Object type, or an interface that
/// Object types implement (resolved with dynamic_cast).
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                 // NOLINT(google-explicit-constructor)
    Ref(T* target) : m_id(IdOf(target)) {} // NOLINT(google-explicit-constructor)
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_id(other.id()) {} // NOLINT(google-explicit-constructor)

    /// The target, or nullptr once it was freed (it stays readable until the end of its frame).
    [[nodiscard]] T* Get() const {
        Object* o = ObjectRegistry::Find(m_id);
        if (o == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            // The generation guarantees the slot still holds the object the ref was made from.
            return static_cast<T*>(o);
        } else {
            return dynamic_cast<T*>(o);
        }
    }
    /// The target when it is alive and not being destroyed.
    [[nodiscard]] T* GetAlive() const {
        T* t = Get();
        return t != nullptr && !AsObject(t)->IsDestroying() ? t : nullptr;
    }
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    [[nodiscard]] ObjectId id() const { return m_id; }
    void Reset() { m_id = {}; }

    bool operator==(const Ref& other) const { return m_id == other.m_id; }
    bool operator==(const T* other) const { return m_id == IdOf(other); }

private:
    static const Object* AsObject(const T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<const Object*>(target);
        }
    }
    static ObjectId IdOf(const T* target) {
        const Object* o = target != nullptr ? AsObject(target) : nullptr;
        return o != nullptr ? o->id() : ObjectId{};
    }

    ObjectId m_id;
};

template <typename T> void Destroy(const Ref<T>& ref) {
    Destroy(ObjectRegistry::Find(ref.id()));
}

} // namespace eng

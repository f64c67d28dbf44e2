// The owner a timer may be bound to: when it is destroyed the timer ends by itself.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/Object.h"

namespace BrineFramework {

/// An identity plus a liveness test. The default value is no owner.
class TimerOwner {
public:
    TimerOwner() = default;
    TimerOwner(const void* identity, std::function<bool()> exists)
        : m_identity(identity), m_exists(std::move(exists)) {}

    /// A scene node or component: it exists until it is destroyed.
    TimerOwner(const eng::Object* object) // NOLINT(google-explicit-constructor): owners are passed as `this`
        : m_identity(object), m_exists(object != nullptr ? object->LivenessGuard() : std::function<bool()>()) {}

    /// An owner held by shared pointer: it exists while the object lives.
    template <typename T> [[nodiscard]] static TimerOwner Of(const std::shared_ptr<T>& object) {
        std::weak_ptr<T> weak = object;
        return TimerOwner(object.get(), [weak] { return !weak.expired(); });
    }

    [[nodiscard]] bool IsEmpty() const { return m_identity == nullptr; }
    [[nodiscard]] bool Exists() const { return m_identity != nullptr && (!m_exists || m_exists()); }
    [[nodiscard]] const void* Identity() const { return m_identity; }
    [[nodiscard]] bool operator==(const TimerOwner& other) const { return m_identity == other.m_identity; }

private:
    const void* m_identity = nullptr;
    std::function<bool()> m_exists;
};

} // namespace BrineFramework

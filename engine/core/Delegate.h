// Delegates with identity, so that removal by equality works: a member function on a target, a free
// function, or a callable with a token shared by its copies.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace eng {

namespace detail {
std::uint64_t NextDelegateToken();
}

template <typename Sig>
class Delegate;

template <typename R, typename... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    /// A lambda or functor: equal only to its own copies.
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                      std::is_invocable_r_v<R, F&, A...>>>
    Delegate(F&& f) // NOLINT(google-explicit-constructor): converts like a C# lambda does
        : m_fn(std::forward<F>(f)), m_token(detail::NextDelegateToken()) {}

    /// A free function: equal to every delegate of the same function.
    Delegate(R (*fn)(A...)) // NOLINT(google-explicit-constructor)
        : m_fn(fn), m_target(reinterpret_cast<const void*>(fn)) {}

    /// A member function on a target: equal to every delegate of the same method on the same target.
    template <typename T>
    Delegate(T* target, R (T::*method)(A...)) : m_target(target), m_type(typeid(T)) {
        SetMethod(method);
        m_fn = [target, method](A... a) -> R { return (target->*method)(std::forward<A>(a)...); };
    }
    template <typename T>
    Delegate(const T* target, R (T::*method)(A...) const) : m_target(target), m_type(typeid(T)) {
        SetMethod(method);
        m_fn = [target, method](A... a) -> R { return (target->*method)(std::forward<A>(a)...); };
    }

    R operator()(A... a) const { return m_fn(std::forward<A>(a)...); }

    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(m_fn); }

    [[nodiscard]] bool operator==(const Delegate& other) const {
        if (!m_fn || !other.m_fn) {
            return !m_fn && !other.m_fn;
        }
        if (m_token != 0 || other.m_token != 0) {
            return m_token == other.m_token;
        }
        return m_target == other.m_target && m_type == other.m_type && m_method == other.m_method;
    }

    /// The bound object (member delegates), the function (free delegates), else null.
    [[nodiscard]] const void* Target() const { return m_target; }

    /// A liveness check: an event skips, and drops, a delegate whose guard answers false.
    void SetGuard(std::function<bool()> guard) { m_guard = std::make_shared<std::function<bool()>>(std::move(guard)); }
    [[nodiscard]] bool IsAlive() const { return !m_guard || (*m_guard)(); }

private:
    template <typename M>
    void SetMethod(M method) {
        static_assert(sizeof(M) <= sizeof(m_method), "member pointer too large");
        std::memcpy(m_method.data(), &method, sizeof(M));
    }

    std::function<R(A...)> m_fn;
    std::uint64_t m_token = 0;       ///< nonzero for callables
    const void* m_target = nullptr;  ///< target object or free function
    std::type_index m_type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> m_method{};
    std::shared_ptr<std::function<bool()>> m_guard;
};

} // namespace eng

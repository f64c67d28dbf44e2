// A listener of the event bus: a delegate with identity that carries its signature.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Delegate.h"

namespace BrineFramework {

namespace detail {

/// The type an argument travels as: decayed, with C texts carried as std::string.
template <typename T> struct EventArgOf { using type = std::decay_t<T>; };
template <> struct EventArgOf<const char*> { using type = std::string; };
template <> struct EventArgOf<char*> { using type = std::string; };
template <typename T> using EventArg = typename EventArgOf<std::decay_t<T>>::type;

/// One address per signature of decayed argument types.
template <typename... D> const void* SignatureId() {
    static const char id = 0;
    return &id;
}

template <typename T> decltype(auto) ToEventArg(const T& value) {
    if constexpr (std::is_same_v<EventArg<T>, std::decay_t<T>>) {
        return (value);
    } else {
        const char* text = value;
        return std::string(text != nullptr ? text : "");
    }
}

} // namespace detail

/// Two handlers are equal when they call the same function on the same target (see eng::Delegate)
/// with the same signature. A send reaches only handlers whose signature is that of its arguments.
class EventHandler {
public:
    static constexpr int MAX_ARGUMENTS = 6;

    EventHandler() = default;

    template <typename... A>
    EventHandler(eng::Delegate<void(A...)> handler) // NOLINT(google-explicit-constructor): any typed listener
    {
        static_assert(sizeof...(A) <= MAX_ARGUMENTS, "an event carries at most six arguments");
        static_assert(((!std::is_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>)&&...),
                      "event listeners take their arguments by value or by const reference");
        static_assert((!std::is_rvalue_reference_v<A> && ...), "event listeners take no rvalue references");
        static_assert((std::is_same_v<detail::EventArg<A>, std::decay_t<A>> && ...),
                      "event listeners take texts as std::string");
        if (handler) {
            m_impl = std::make_shared<const Impl<A...>>(std::move(handler));
        }
    }

    template <typename T, typename... A>
    EventHandler(T* target, void (T::*method)(A...)) : EventHandler(eng::Delegate<void(A...)>(target, method)) {}

    /// A lambda or functor listener of the given argument types: equal only to its copies.
    template <typename... A, typename F> [[nodiscard]] static EventHandler Of(F&& callable) {
        return EventHandler(eng::Delegate<void(A...)>(std::forward<F>(callable)));
    }

    [[nodiscard]] explicit operator bool() const { return m_impl != nullptr; }
    [[nodiscard]] bool operator==(const EventHandler& other) const {
        if (m_impl == other.m_impl) {
            return true;
        }
        // Handlers of one signature may hold delegates of different types (int and const int&).
        return m_impl && other.m_impl && m_impl->type == other.m_impl->type && m_impl->Equals(*other.m_impl);
    }

    /// False once the delegate's liveness guard says its target is gone.
    [[nodiscard]] bool IsAlive() const { return m_impl && m_impl->IsAlive(); }
    [[nodiscard]] int ArgumentCount() const { return m_impl ? m_impl->arity : 0; }

    /// Whether a send with arguments of these (decayed) types reaches this handler.
    template <typename... D> [[nodiscard]] bool Accepts() const {
        return m_impl && m_impl->signature == detail::SignatureId<D...>();
    }

    /// Calls the handler with packed arguments; the signature must have been checked with Accepts.
    template <typename... D> void InvokePacked(const std::tuple<const D&...>& args) const {
        m_impl->call(*m_impl, &args);
    }

private:
    struct ImplBase {
        const void* signature; ///< the decayed argument types a send must match
        const void* type;      ///< the exact Impl type: Equals may only cast to its own
        int arity;
        void (*call)(const ImplBase& self, const void* packedArgs);
        ImplBase(const void* s, const void* t, int n, void (*c)(const ImplBase&, const void*))
            : signature(s), type(t), arity(n), call(c) {}
        virtual ~ImplBase() = default;
        [[nodiscard]] virtual bool Equals(const ImplBase& other) const = 0;
        [[nodiscard]] virtual bool IsAlive() const = 0;
    };

    template <typename... A> struct Impl final : ImplBase {
        explicit Impl(eng::Delegate<void(A...)> d)
            : ImplBase(detail::SignatureId<detail::EventArg<A>...>(), TypeId(), static_cast<int>(sizeof...(A)), &Call),
              delegate(std::move(d)) {}
        static const void* TypeId() {
            static const char id = 0;
            return &id;
        }
        static void Call(const ImplBase& self, const void* packedArgs) {
            const auto& args = *static_cast<const std::tuple<const detail::EventArg<A>&...>*>(packedArgs);
            std::apply(static_cast<const Impl&>(self).delegate, args);
        }
        [[nodiscard]] bool Equals(const ImplBase& other) const override {
            return delegate == static_cast<const Impl&>(other).delegate;
        }
        [[nodiscard]] bool IsAlive() const override { return delegate.IsAlive(); }
        eng::Delegate<void(A...)> delegate;
    };

    std::shared_ptr<const ImplBase> m_impl;
};

} // namespace BrineFramework

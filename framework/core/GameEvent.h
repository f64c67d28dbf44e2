// The app-wide event bus: listeners by integer id (or by text name), called at once by a send.
#pragma once

#include <string_view>
#include <type_traits>

#include "framework/core/EventHandler.h"
#include "framework/core/EventMgr.h"
#include "framework/core/RuntimeId.h"

namespace BrineFramework {

/// A send calls, on the sender's stack and in registration order, every listener of the id whose
/// signature is that of the sent arguments. Adds and removals made during a dispatch of the id
/// take effect when it ends. A listener's failure ends the dispatch and reaches the sender.
class GameEvent {
public:
    static bool AddEventListener(int eventType, const EventHandler& handler) {
        return Mgr().Dispatcher().AddEventListener(eventType, handler);
    }
    template <typename T, typename... A>
    static bool AddEventListener(int eventType, T* target, void (T::*method)(A...)) {
        return AddEventListener(eventType, EventHandler(target, method));
    }
    static void RemoveEventListener(int eventType, const EventHandler& handler) {
        Mgr().Dispatcher().RemoveEventListener(eventType, handler);
    }
    template <typename T, typename... A>
    static void RemoveEventListener(int eventType, T* target, void (T::*method)(A...)) {
        RemoveEventListener(eventType, EventHandler(target, method));
    }
    template <typename... A> static void Send(int eventType, const A&... args) {
        SendNormalized(eventType, detail::ToEventArg(args)...);
    }

    // Text names: each use names the event and may hand out a new id.
    static bool AddEventListener(std::string_view eventType, const EventHandler& handler) {
        return AddEventListener(RuntimeId::ToRuntimeId(eventType), handler);
    }
    static void RemoveEventListener(std::string_view eventType, const EventHandler& handler) {
        RemoveEventListener(RuntimeId::ToRuntimeId(eventType), handler);
    }
    template <typename... A> static void Send(std::string_view eventType, const A&... args) {
        Send(RuntimeId::ToRuntimeId(eventType), args...);
    }

    // Enumerations of ids are sent as their integers.
    template <typename E>
    requires std::is_enum_v<E>
    static bool AddEventListener(E eventType, const EventHandler& handler) {
        return AddEventListener(static_cast<int>(eventType), handler);
    }
    template <typename E>
    requires std::is_enum_v<E>
    static void RemoveEventListener(E eventType, const EventHandler& handler) {
        RemoveEventListener(static_cast<int>(eventType), handler);
    }
    template <typename E, typename... A>
    requires std::is_enum_v<E>
    static void Send(E eventType, const A&... args) { Send(static_cast<int>(eventType), args...); }

    /// The interface registry of the manager behind the facade.
    template <typename T> [[nodiscard]] static T* Get() { return Mgr().GetInterface<T>(); }
    [[nodiscard]] static EventMgr& Mgr() {
        static EventMgr _eventMgr;
        return _eventMgr;
    }

private:
    template <typename... D> static void SendNormalized(int eventType, const D&... args) {
        Mgr().Dispatcher().Send(eventType, args...);
    }
};

} // namespace BrineFramework

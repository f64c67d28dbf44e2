// The object behind the event facade: the dispatcher and a registry of interface objects by type.
#pragma once

#include <string>
#include <unordered_map>

#include "framework/core/EventDispatcher.h"
#include "framework/core/FrameworkError.h"
#include "framework/core/TypeName.h"

namespace BrineFramework {

class EventMgr {
public:
    struct EventEntryData {
        void* InterfaceWrap = nullptr; ///< not owned
    };

    /// Registers the object for T; a second registration for T is an error.
    template <typename T> void RegWrapInterface(T* callerWrap) {
        std::string key = FullTypeName<T>();
        if (!_eventEntryMap.try_emplace(key, EventEntryData{callerWrap}).second) {
            throw FrameworkError("An item with the same key has already been added. Key: " + key);
        }
    }

    /// The object registered for T, or null.
    template <typename T> [[nodiscard]] T* GetInterface() const {
        auto it = _eventEntryMap.find(FullTypeName<T>());
        return it != _eventEntryMap.end() ? static_cast<T*>(it->second.InterfaceWrap) : nullptr;
    }

    /// Forgets every registered object (their owners may be gone).
    void ClearInterfaces() { _eventEntryMap.clear(); }

    [[nodiscard]] EventDispatcher& Dispatcher() { return m_dispatcher; }

private:
    std::unordered_map<std::string, EventEntryData> _eventEntryMap;
    EventDispatcher m_dispatcher;
};

} // namespace BrineFramework

// Adds, removes and sends listeners by integer id over the one process-wide table of ids.
#pragma once

#include "framework/core/EventDelegateData.h"
#include "framework/core/EventHandler.h"

namespace BrineFramework {

class EventDispatcher {
public:
    /// False when refused as a duplicate (or when the handler is empty).
    bool AddEventListener(int eventType, const EventHandler& handler);
    void RemoveEventListener(int eventType, const EventHandler& handler);

    template <typename... A> void Send(int eventType, const A&... args) {
        static_assert(sizeof...(A) <= EventHandler::MAX_ARGUMENTS, "an event carries at most six arguments");
        if (EventDelegateData* data = Find(eventType)) {
            data->Callback(args...);
        }
    }

    /// The id's entry, or null when nothing was ever added for it.
    [[nodiscard]] static EventDelegateData* Find(int eventType);
    /// Every id's listeners forgotten; the entries stay where they are.
    static void ClearListeners();

private:
    static EventDelegateData& FindOrCreate(int eventType);
};

} // namespace BrineFramework

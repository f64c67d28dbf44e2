/*
 * Routes listeners and sends by event id to one EventDelegateData per id. The table is static and
 * dispatcher objects hold no state, so they all share the same listeners. Adding creates an entry
 * on demand, while removing and sending only look one up.
 */
#include "framework/core/EventDispatcher.h"

#include <memory>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/StaticResets.h"
#include "framework/core/GameEvent.h"

namespace BrineFramework {
namespace {

// Entries are never removed and stay at their address while the table grows.
std::unordered_map<int, std::unique_ptr<EventDelegateData>>& EventTable() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static std::unordered_map<int, std::unique_ptr<EventDelegateData>> _eventTable;
    return _eventTable;
}

} // namespace

EventDelegateData* EventDispatcher::Find(int eventType) {
    auto& table = EventTable();
    auto it = table.find(eventType);
    return it != table.end() ? it->second.get() : nullptr;
}

EventDelegateData& EventDispatcher::FindOrCreate(int eventType) {
    auto& slot = EventTable()[eventType];
    // The lookup above inserts a null pointer for a new id, which is filled here.
    if (!slot) {
        slot = std::make_unique<EventDelegateData>(eventType);
    }
    return *slot;
}

void EventDispatcher::ClearListeners() {
    for (auto& [id, data] : EventTable()) {
        // Only the contents go, so a pointer obtained from Find stays valid.
        data->Clear();
    }
}

bool EventDispatcher::AddEventListener(int eventType, const EventHandler& handler) {
    ENG_FAIL_COND_V(!handler, false, "an empty event listener is not added");
    return FindOrCreate(eventType).AddHandler(handler);
}

void EventDispatcher::RemoveEventListener(int eventType, const EventHandler& handler) {
    // An id that was never added is ignored without creating an entry.
    if (EventDelegateData* data = Find(eventType)) {
        data->RmvHandler(handler);
    }
}

} // namespace BrineFramework

namespace {
// Scenes are freed without their hooks between runs, so their listeners would outlive them.
const eng::StaticResetEntry s_staticReset("BrineFramework::GameEvent interfaces and listeners",
                                          [] {
                                              // The interface registry holds pointers it does not
                                              // own, so they are dropped along with the listeners.
                                              BrineFramework::GameEvent::Mgr().ClearInterfaces();
                                              BrineFramework::EventDispatcher::ClearListeners();
                                          },
                                          eng::StaticResets::Layer::Framework);
} // namespace

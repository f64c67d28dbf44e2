/*
 * Registers listeners with GameEvent and keeps the accepted pairs in two parallel lists, which
 * Clear walks to undo the registrations.
 */
#include "framework/core/GameEventMgr.h"

#include "framework/core/GameEvent.h"

namespace BrineFramework {

void GameEventMgr::AddEvent(int eventType, const EventHandler& handler) {
    if (GameEvent::AddEventListener(eventType, handler)) {
        AddEventImp(eventType, handler);
    }
}

void GameEventMgr::AddEventImp(int eventType, const EventHandler& handler) {
    // Both lists grow together: index i must hold the id and the handler of one registration, or
    // Clear would remove the wrong pair.
    _listEventTypes.push_back(eventType);
    _listHandles.push_back(handler);
}

void GameEventMgr::Clear() {
    if (!_isInit) {
        return;
    }
    for (std::size_t i = 0; i < _listEventTypes.size(); ++i) {
        GameEvent::RemoveEventListener(_listEventTypes[i], _listHandles[i]);
    }
    _listEventTypes.clear();
    _listHandles.clear();
}

} // namespace BrineFramework

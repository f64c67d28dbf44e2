// The data-module base: records and drops the module's event-bus listeners.
#include "game/app/data/BaseData.h"

#include "framework/core/GameEvent.h"

namespace app {

using BrineFramework::EventHandler;
using BrineFramework::GameEvent;

BaseData::BaseData() {
    if (!isInit) {
        listEventTypes.clear();
        listHandles.clear();
        isInit = true;
    }
}

// A module destroyed without OnClear must not leave listeners that point at it.
BaseData::~BaseData() {
    OnClear();
}

void BaseData::AddDataEvent(int eventType, const EventHandler& handler) {
    if (GameEvent::AddEventListener(eventType, handler)) {
        AddEvent(eventType, handler);
    }
}

void BaseData::AddEvent(int eventType, const EventHandler& handler) {
    listEventTypes.push_back(eventType);
    listHandles.push_back(handler);
}

void BaseData::OnClear() {
    if (!isInit) {
        return;
    }
    for (size_t i = 0; i < listEventTypes.size(); ++i) {
        GameEvent::RemoveEventListener(listEventTypes[i], listHandles[i]);
    }
    listEventTypes.clear();
    listHandles.clear();
}

} // namespace app

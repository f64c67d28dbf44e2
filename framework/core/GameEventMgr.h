// One owner's event registrations, removed all at once when the record goes back to the pool.
#pragma once

#include <vector>

#include "framework/core/EventHandler.h"
#include "framework/core/IMemory.h"

namespace BrineFramework {

class GameEventMgr : public IMemory {
public:
    GameEventMgr() : _isInit(true) {}

    /// Registers with the bus; only an accepted listener is recorded, so none is removed twice.
    void AddEvent(int eventType, const EventHandler& handler);
    template <typename T, typename... A> void AddEvent(int eventType, T* target, void (T::*method)(A...)) {
        AddEvent(eventType, EventHandler(target, method));
    }
    /// Records a pair without registering it.
    void AddEventImp(int eventType, const EventHandler& handler);

    /// Removes every recorded listener from the bus, in recording order; the record stays usable.
    void Clear() override;

    [[nodiscard]] int Count() const { return static_cast<int>(_listEventTypes.size()); }

private:
    std::vector<int> _listEventTypes;
    std::vector<EventHandler> _listHandles;
    bool _isInit = false;
};

} // namespace BrineFramework

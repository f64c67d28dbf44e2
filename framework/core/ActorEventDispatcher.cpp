/*
 * Keeps a list of listeners per event id and allows removal while that event is being sent.
 * _processEventList holds the ids now in dispatch, once per nested send, and _delayDeleteEventList
 * the ids with entries waiting to be removed. During a send a removal only sets IsDeleted, so the
 * list being walked does not shift; EndSend purges those entries once no send of the id is left.
 * Outside a send entries go at once.
 */
#include "framework/core/ActorEventDispatcher.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace BrineFramework {
namespace {

// Fills the gap with the last entry instead of shifting the rest, so order is not kept: removing
// index 0 from A, B, C leaves C, B.
void SwapRemove(std::vector<EventRegInfo>& list, std::size_t index) {
    list[index] = std::move(list.back());
    list.pop_back();
}

} // namespace

void ActorEventDispatcher::LogInvalidData(int eventId) {
    eng::Log::Error("Invalid event data type: " + std::to_string(eventId));
}

bool ActorEventDispatcher::IsProcessing(int eventId) const {
    return std::find(_processEventList.begin(), _processEventList.end(), eventId) != _processEventList.end();
}

void ActorEventDispatcher::AddEventListener(int eventId, const EventHandler& handler, const void* owner) {
    if (!handler) {
        return;
    }
    std::vector<EventRegInfo>& list = _allEventListenerMap[eventId];
    for (EventRegInfo& info : list) {
        if (info.Callback == handler) {
            if (info.IsDeleted) {
                // The entry is still in the list, so clearing the flag brings it back in its old
                // place, and a later Purge passes over it.
                info.IsDeleted = false;
                eng::Log::Warning("AddEvent hashId deleted, repeat add: " + std::to_string(eventId));
            } else {
                eng::Log::Error("AddEvent hashId repeated: " + std::to_string(eventId));
            }
            return;
        }
    }
    list.push_back(EventRegInfo{handler, owner, false});
}

void ActorEventDispatcher::RemoveEventListener(int eventId, const EventHandler& handler) {
    auto it = _allEventListenerMap.find(eventId);
    if (it == _allEventListenerMap.end()) {
        return;
    }
    std::vector<EventRegInfo>& list = it->second;
    if (IsProcessing(eventId)) {
        // One match is enough, as AddEventListener refuses a second entry with the same handler.
        for (EventRegInfo& info : list) {
            if (!info.IsDeleted && info.Callback == handler) {
                info.IsDeleted = true;
                ScheduleDelete(eventId);
                break;
            }
        }
        return;
    }
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const EventRegInfo& info) { return info.Callback == handler; }),
        list.end());
}

void ActorEventDispatcher::RemoveAllListenerByOwner(const void* owner) {
    for (auto& [eventId, list] : _allEventListenerMap) {
        bool processing = IsProcessing(eventId);
        // Walks backwards because SwapRemove moves the last entry into the gap, and that one has
        // been checked already. With owners X, A, X, removing X drops index 2, then puts A in
        // place of index 0.
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i].Owner != owner) {
                continue;
            }
            if (processing) {
                if (!list[i].IsDeleted) {
                    list[i].IsDeleted = true;
                    ScheduleDelete(eventId);
                }
            } else {
                SwapRemove(list, i);
            }
        }
    }
}

void ActorEventDispatcher::ScheduleDelete(int eventId) {
    if (std::find(_delayDeleteEventList.begin(), _delayDeleteEventList.end(), eventId) == _delayDeleteEventList.end()) {
        _delayDeleteEventList.push_back(eventId);
        eng::Log::Info("delay delete eventId[" + std::to_string(eventId) + "]");
    }
}

void ActorEventDispatcher::EndSend(int eventId) {
    // Pop this dispatch's own entry; Clear may have emptied the stack meanwhile.
    auto it = std::find(_processEventList.rbegin(), _processEventList.rend(), eventId);
    if (it != _processEventList.rend()) {
        // A reverse iterator's base is one past its element, hence the step. With 7, 3, 7 the end
        // of a send of 7 removes the last 7; the first remains, so nothing is purged yet.
        _processEventList.erase(std::next(it).base());
    }
    // An inner send of the same id must not purge under the outer walk.
    if (!IsProcessing(eventId)) {
        Purge(eventId);
    }
}

void ActorEventDispatcher::Purge(int eventId) {
    auto scheduled = std::find(_delayDeleteEventList.begin(), _delayDeleteEventList.end(), eventId);
    if (scheduled == _delayDeleteEventList.end()) {
        return;
    }
    _delayDeleteEventList.erase(scheduled);
    auto it = _allEventListenerMap.find(eventId);
    if (it == _allEventListenerMap.end()) {
        return;
    }
    std::vector<EventRegInfo>& list = it->second;
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i].IsDeleted) {
            eng::Log::Info("remove delay delete eventId[" + std::to_string(eventId) + "]");
            SwapRemove(list, i);
        }
    }
}

// The ids stay in the map with empty lists.
void ActorEventDispatcher::DestroyAllEventListener() {
    for (auto& [eventId, list] : _allEventListenerMap) {
        list.clear();
    }
    _processEventList.clear();
    _delayDeleteEventList.clear();
}

int ActorEventDispatcher::ListenerCount(int eventId) const {
    auto it = _allEventListenerMap.find(eventId);
    if (it == _allEventListenerMap.end()) {
        return 0;
    }
    // Flagged entries are not counted, so the number drops as soon as a listener is removed, even
    // during a send.
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [](const EventRegInfo& info) { return !info.IsDeleted; }));
}

} // namespace BrineFramework

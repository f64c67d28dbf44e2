// A per-object event dispatcher whose listeners carry an owner.
#pragma once

#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "framework/core/EventHandler.h"
#include "framework/core/IMemory.h"

namespace BrineFramework {

struct EventRegInfo {
    EventHandler Callback;
    const void* Owner = nullptr; ///< identity only; may be null
    bool IsDeleted = false;
};

/// Removals during a dispatch of an id mark entries; they are purged when the outermost dispatch of
/// that id ends. Entries added during a dispatch wait for the next one.
class ActorEventDispatcher : public IMemory {
public:
    static constexpr int MAX_ARGUMENTS = 4;

    void AddEventListener(int eventId, const EventHandler& handler, const void* owner = nullptr);
    void RemoveEventListener(int eventId, const EventHandler& handler);
    void RemoveAllListenerByOwner(const void* owner);

    template <typename... A> void SendEvent(int eventId, const A&... args) {
        SendNormalized(eventId, detail::ToEventArg(args)...);
    }

    /// Empties every id's list (the ids stay known).
    void DestroyAllEventListener();
    void Clear() override { DestroyAllEventListener(); }

    [[nodiscard]] int ListenerCount(int eventId) const;

private:
    template <typename... D> void SendNormalized(int eventId, const D&... args) {
        static_assert(sizeof...(D) <= MAX_ARGUMENTS, "an actor event carries at most four arguments");
        auto it = _allEventListenerMap.find(eventId);
        if (it == _allEventListenerMap.end()) {
            return;
        }
        const std::tuple<const D&...> packed(args...);
        std::vector<EventRegInfo>& list = it->second; // map nodes keep their address
        _processEventList.push_back(eventId);
        try {
            const std::size_t count = list.size();
            for (std::size_t i = 0; i < count && i < list.size(); ++i) {
                if (list[i].IsDeleted) {
                    continue;
                }
                if (!list[i].Callback.Accepts<D...>()) {
                    LogInvalidData(eventId);
                    continue;
                }
                // A copy: an add inside the call may move the list.
                EventHandler handler = list[i].Callback;
                handler.InvokePacked(packed);
            }
        } catch (...) {
            EndSend(eventId);
            throw;
        }
        EndSend(eventId);
    }

    void EndSend(int eventId);
    [[nodiscard]] bool IsProcessing(int eventId) const;
    void ScheduleDelete(int eventId);
    void Purge(int eventId);
    static void LogInvalidData(int eventId);

    std::unordered_map<int, std::vector<EventRegInfo>> _allEventListenerMap;
    std::vector<int> _processEventList;
    std::vector<int> _delayDeleteEventList;
};

} // namespace BrineFramework

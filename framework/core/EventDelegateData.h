// The listeners of one event id, with the adds and removals that wait for a dispatch to end.
#pragma once

#include <tuple>
#include <vector>

#include "framework/core/EventHandler.h"

namespace BrineFramework {

/// While the id is dispatched (also from inside one of its own listeners) adds and removals are
/// queued; they take effect, in order, when the outermost dispatch ends, even when a listener fails.
class EventDelegateData {
public:
    explicit EventDelegateData(int eventType) : _eventType(eventType) {}

    /// False (and the log "Repeated Add Handler") when the handler is already registered.
    bool AddHandler(const EventHandler& handler);
    void RmvHandler(const EventHandler& handler);

    /// Calls, in order, every listener whose signature is that of the arguments.
    template <typename... D> void Callback(const D&... args) {
        const std::tuple<const D&...> packed(args...);
        BeginExecute();
        try {
            // The list is not changed while a dispatch runs, so indices and references hold.
            for (std::size_t i = 0; i < _listExist.size(); ++i) {
                const EventHandler& handler = _listExist[i];
                if (handler.Accepts<D...>() && handler.IsAlive()) {
                    handler.InvokePacked(packed);
                }
            }
        } catch (...) {
            EndExecute();
            throw;
        }
        EndExecute();
    }

    /// The end-of-dispatch step: applies the queued adds, then the queued removals.
    void CheckModify();
    /// Forgets every listener and every queued change (between runs, never inside a dispatch).
    void Clear();

    [[nodiscard]] int EventType() const { return _eventType; }
    [[nodiscard]] bool IsExecute() const { return _isExecute; }
    [[nodiscard]] const std::vector<EventHandler>& Listeners() const { return _listExist; }

private:
    void BeginExecute();
    void EndExecute();
    [[nodiscard]] static bool Contains(const std::vector<EventHandler>& list, const EventHandler& handler);
    static bool EraseFirst(std::vector<EventHandler>& list, const EventHandler& handler);

    int _eventType;
    std::vector<EventHandler> _listExist;
    std::vector<EventHandler> _addList;
    std::vector<EventHandler> _deleteList;
    bool _isExecute = false;
    bool _dirty = false;
    int m_executeDepth = 0; ///< nested dispatches of this id
};

} // namespace BrineFramework

/*
 * Keeps the listeners of one event id steady while they are being called. Outside a dispatch, adds
 * and removals change _listExist at once; inside one they go to _addList and _deleteList.
 * EndExecute merges those queues when the outermost dispatch ends.
 */
#include "framework/core/EventDelegateData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/core/RuntimeId.h"

namespace BrineFramework {

bool EventDelegateData::Contains(const std::vector<EventHandler>& list, const EventHandler& handler) {
    return std::find(list.begin(), list.end(), handler) != list.end();
}

bool EventDelegateData::EraseFirst(std::vector<EventHandler>& list, const EventHandler& handler) {
    auto it = std::find(list.begin(), list.end(), handler);
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

bool EventDelegateData::AddHandler(const EventHandler& handler) {
    if (!_isExecute) {
        if (Contains(_listExist, handler)) {
            eng::Log::Info("Repeated Add Handler");
            return false;
        }
        _listExist.push_back(handler);
        return true;
    }
    // During a dispatch the queues count: what matters is whether it is registered once the dispatch ends.
    bool queuedForRemoval = Contains(_deleteList, handler);
    // A handler that is listed but queued for removal counts as absent, so adding it again only
    // cancels the removal and it keeps its old place in the order.
    bool present = (Contains(_listExist, handler) && !queuedForRemoval) || Contains(_addList, handler);
    if (present) {
        eng::Log::Info("Repeated Add Handler");
        return false;
    }
    if (queuedForRemoval) {
        EraseFirst(_deleteList, handler);
    } else {
        _addList.push_back(handler);
    }
    _dirty = true;
    return true;
}

void EventDelegateData::RmvHandler(const EventHandler& handler) {
    if (_isExecute) {
        // Removing a handler that is still in _addList just cancels that add. A listed one is
        // queued once and stays in _listExist, so the running dispatch can still reach it.
        if (!EraseFirst(_addList, handler) && Contains(_listExist, handler) && !Contains(_deleteList, handler)) {
            _deleteList.push_back(handler);
        }
        _dirty = true;
        return;
    }
    if (!EraseFirst(_listExist, handler)) {
        eng::Log::Info("Delete handle failed, not exist, EventId: " + RuntimeId::ToString(_eventType));
    }
}

void EventDelegateData::Clear() {
    _listExist.clear();
    _addList.clear();
    _deleteList.clear();
    _dirty = false;
}

void EventDelegateData::BeginExecute() {
    ++m_executeDepth;
    _isExecute = true;
}

void EventDelegateData::EndExecute() {
    // A nested send takes the depth from 2 to 1 and returns here, leaving the queues for the outer
    // loop, which is still walking _listExist.
    if (--m_executeDepth > 0) {
        return;
    }
    CheckModify();
}

void EventDelegateData::CheckModify() {
    _isExecute = false;
    if (!_dirty) {
        return;
    }
    _dirty = false;
    for (EventHandler& handler : _addList) {
        _listExist.push_back(std::move(handler));
    }
    _addList.clear();
    // No handler sits in both queues, so a removal here cannot undo an add from the same dispatch.
    for (const EventHandler& handler : _deleteList) {
        EraseFirst(_listExist, handler);
    }
    _deleteList.clear();
}

} // namespace BrineFramework

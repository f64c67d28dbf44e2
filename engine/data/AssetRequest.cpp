/*
 * Keeps the listeners of an asset request and delivers its result to callbacks and to coroutines.
 * Listen stores a callback and, if the request is already done, queues the request with Assets;
 * RunCallbacks then calls what is stored. Awaiting uses the same list, through a task source that
 * a listener completes.
 */
#include "engine/data/AssetRequest.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

#include <exception>
#include <utility>

namespace eng {

const Result<std::string>& AssetRequest::result() const {
    // Static, so the returned reference stays valid while there is no result.
    static const Result<std::string> notDone = Result<std::string>::Fail("not done yet");
    return m_result ? *m_result : notDone;
}

void AssetRequest::OnCompleted(Callback callback) {
    Listen(std::move(callback), false);
}

void AssetRequest::Listen(Callback callback, bool evenIfCancelled) {
    if (!callback) {
        return;
    }
    m_listeners.push_back({std::move(callback), evenIfCancelled});
    // A late listener needs another round of callbacks; m_queued avoids queuing the request twice.
    if (IsDone() && !m_queued) {
        Assets::Enqueue(shared_from_this());
    }
}

void AssetRequest::RunCallbacks() {
    std::vector<Listener> listeners;
    // Emptying the member first lets a callback add listeners without disturbing this loop, and
    // each one runs once.
    listeners.swap(m_listeners);
    for (Listener& listener : listeners) {
        if (m_cancelled && !listener.evenIfCancelled) {
            continue;
        }
        // One throwing callback is logged and the rest still run.
        try {
            listener.callback(*this);
        } catch (const std::exception& e) {
            Log::Error("Assets: completion callback for " + m_assetPath + " threw: " + e.what());
        } catch (...) {
            Log::Error("Assets: completion callback for " + m_assetPath + " threw");
        }
    }
}

namespace detail {

void AssetAwaiter::await_suspend(std::coroutine_handle<> handle) {
    TaskCompletionSource<Result<std::string>> source;
    // Passing true lets a cancelled request complete the source too; otherwise the coroutine would
    // never resume.
    m_request->Listen([source](const AssetRequest& request) mutable { source.TrySetResult(request.result()); }, true);
    m_inner.emplace(source.operator co_await());
    m_inner->await_suspend(handle);
}

Result<std::string> AssetAwaiter::await_resume() {
    // Empty when the coroutine did not suspend, so the result is read from the request directly.
    if (m_inner) {
        return m_inner->await_resume();
    }
    return m_request->result();
}

} // namespace detail

} // namespace eng

// The handle of an asynchronous asset load, completed by Assets::Tick on a later frame.
#pragma once

#include "engine/core/Result.h"
#include "engine/task/TaskCompletionSource.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

namespace detail {
class AssetAwaiter;
}

/// Main thread only. Completion never happens inside the call that started the load, nor
/// inside the call that adds a callback: callbacks run from Assets::Tick.
class AssetRequest : public std::enable_shared_from_this<AssetRequest> {
public:
    using Callback = std::function<void(const AssetRequest&)>;
    enum class Kind : int { Text = 0, Bytes = 1 };

    AssetRequest(std::string assetPath, Kind kind) : m_assetPath(std::move(assetPath)), m_kind(kind) {}

    [[nodiscard]] const std::string& assetPath() const { return m_assetPath; }
    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool IsDone() const { return m_result.has_value(); }
    /// 0 while pending, 1 once done.
    [[nodiscard]] float progress() const { return IsDone() ? 1.0f : 0.0f; }
    /// The text or bytes, or why the load failed ("not done yet" while pending).
    [[nodiscard]] const Result<std::string>& result() const;

    /// Runs once the load is done, from a later Assets::Tick (also when it is done already).
    /// A callback that throws is logged; the others still run.
    void OnCompleted(Callback callback);
    /// No callback added by OnCompleted runs any more; the load itself still finishes and tasks
    /// awaiting it still resume.
    void Cancel() { m_cancelled = true; }
    [[nodiscard]] bool IsCancelled() const { return m_cancelled; }

private:
    friend class Assets;
    friend class detail::AssetAwaiter;
    struct Listener {
        Callback callback;
        bool evenIfCancelled = false;
    };
    void Listen(Callback callback, bool evenIfCancelled);
    void RunCallbacks();

    std::string m_assetPath;
    Kind m_kind;
    std::optional<Result<std::string>> m_result;
    std::vector<Listener> m_listeners;
    bool m_cancelled = false;
    bool m_queued = false; ///< in Assets' list for the next Tick
};

namespace detail {

/// `co_await` of an AssetHandle inside an eng::Task: continues at once when the load is done,
/// else from the task scheduler's Tick after the Assets::Tick that completed it.
class AssetAwaiter {
public:
    explicit AssetAwaiter(std::shared_ptr<AssetRequest> request) : m_request(std::move(request)) {}
    [[nodiscard]] bool await_ready() const { return m_request->IsDone(); }
    void await_suspend(std::coroutine_handle<> handle);
    [[nodiscard]] Result<std::string> await_resume();

private:
    std::shared_ptr<AssetRequest> m_request;
    std::optional<TcsAwaiter<Result<std::string>>> m_inner;
};

} // namespace detail

/// A shared handle to one load: copy it freely, reach the request with `->`, or
/// `co_await Assets::LoadTextAsync(path)` in a task for the Result<std::string>.
class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<AssetRequest> request) : m_request(std::move(request)) {}

    [[nodiscard]] AssetRequest* operator->() const { return m_request.get(); }
    [[nodiscard]] AssetRequest& operator*() const { return *m_request; }
    [[nodiscard]] explicit operator bool() const { return m_request != nullptr; }
    [[nodiscard]] const std::shared_ptr<AssetRequest>& request() const { return m_request; }

    [[nodiscard]] detail::AssetAwaiter operator co_await() const { return detail::AssetAwaiter(m_request); }

private:
    std::shared_ptr<AssetRequest> m_request;
};

} // namespace eng

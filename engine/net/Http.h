// HTTP GET on a worker thread, with results delivered on the main thread.
#pragma once

#include "engine/net/HttpResponse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace eng {

using HttpRequestId = std::uint64_t;

/// One worker thread runs every transfer (libcurl's multi interface). Callbacks run on the
/// main thread through MainThread::Post, on a pump after the call, never inside Get.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static constexpr std::size_t MAX_BODY_BYTES = std::size_t{16} * 1024 * 1024;
    static constexpr long MAX_CONNECTIONS = 8; ///< transfers beyond this wait their turn
    static constexpr long MAX_REDIRECTS = 5;

    /// Requests the address. Only http and https are accepted (redirects too); anything else
    /// fails with a clear error. A time-out of 0 or less means none; when it passes, the
    /// response fails with timedOut set. Returns an id for Cancel.
    static HttpRequestId Get(std::string_view url, double timeoutSeconds, Callback callback);
    /// Ends the request; its callback is never called. Unknown ids are ignored.
    static void Cancel(HttpRequestId id);
    /// Stops the worker and ends every request: no callback runs after this, including ones
    /// already posted. A later Get starts a new worker.
    static void Shutdown();

    [[nodiscard]] static bool IsAllowedUrl(std::string_view url);
    /// Requests whose callback is still due.
    [[nodiscard]] static std::size_t PendingCount();
};

} // namespace eng

/*
 * Runs HTTP GETs on one worker thread that drives a libcurl multi handle, and posts each result to
 * the main thread. Get and Cancel only queue work under the client's mutex and wake the worker,
 * which takes both queues at the start of each round, starts or drops transfers, and finishes the
 * completed ones. A separate set of live ids decides whether a callback may still run: whoever
 * removes the id first, the delivery, Cancel or Stop, settles it. Where both mutexes are held, the
 * client's is locked before the set's.
 */
#include "engine/net/Http.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/CurlLibrary.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace eng {
namespace {

// One request from queue to delivery. libcurl holds raw pointers to it and to its buffers, so it
// must stay at one address until its easy handle is cleaned up.
struct Request {
    HttpRequestId id = 0;
    std::string url;
    long timeoutMs = 0;
    Http::Callback callback;
    CURL* easy = nullptr;
    HttpResponse response;
    // Set by OnBody before it aborts, so that Finish can tell this case from other write errors.
    bool tooLarge = false;
    char errors[CURL_ERROR_SIZE] = {};
};

/// Requests whose callback is still due; shared with posted deliveries, which may outlive
/// the client at process exit.
struct LiveSet {
    std::mutex mutex;
    std::unordered_set<HttpRequestId> ids;

    // True for the one caller that removes the id. The lock is released on return, so a callback
    // run afterwards can itself call Get, Cancel or PendingCount.
    bool Take(HttpRequestId id) {
        std::lock_guard lock(mutex);
        return ids.erase(id) > 0;
    }
};

void Deliver(const std::shared_ptr<LiveSet>& live, HttpRequestId id, Http::Callback callback,
             HttpResponse response) {
    // The id is checked when the posted task runs, not when it is posted, so a Cancel in between
    // still suppresses the callback.
    MainThread::Post([live, id, callback = std::move(callback), response = std::move(response)] {
        if (live->Take(id) && callback) {
            callback(response);
        }
    });
}

// libcurl calls this on the worker for each piece of body. The size is checked before appending,
// so the stored body never exceeds the limit; a body of exactly MAX_BODY_BYTES still passes.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const std::size_t bytes = size * count;
    if (request->response.body.size() + bytes > Http::MAX_BODY_BYTES) {
        request->tooLarge = true;
        // A count other than the one received makes libcurl fail the transfer with a write error.
        return 0; // aborts the transfer
    }
    request->response.body.append(data, bytes);
    return bytes;
}

std::string_view Trim(std::string_view s) {
    // The cast matters: isspace is undefined for negative values, which a plain char above 0x7F
    // can have.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    HttpHeaders& headers = request->response.headers;
    if (line.starts_with("HTTP/")) {
        headers.Clear(); // a new response: after a redirect or a 100 Continue
    } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        headers.AppendToLast(Trim(line));
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        headers.Add(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    }
    return bytes;
}

class Client {
public:
    ~Client() { Stop(); }

    HttpRequestId Get(std::string_view url, double timeoutSeconds, Http::Callback callback);
    void Cancel(HttpRequestId id);
    void Stop();
    std::size_t Pending() {
        std::lock_guard lock(m_live->mutex);
        return m_live->ids.size();
    }

private:
    bool StartLocked();
    void Run();
    void AddTransfer(std::unique_ptr<Request> request);
    void Finish(CURL* easy, CURLcode result);

    // Guards the queues, the stop flag, the next id and starting the worker. The worker reads
    // m_curl and m_multi without it, which works because both are set before the thread starts and
    // m_multi is reset only after the join.
    std::mutex m_mutex;
    std::shared_ptr<LiveSet> m_live = std::make_shared<LiveSet>();
    std::thread m_worker;
    const CurlApi* m_curl = nullptr; ///< set once the library has loaded
    std::string m_startError;        ///< why the worker could not start
    CURLM* m_multi = nullptr;
    bool m_stopping = false;
    HttpRequestId m_nextId = 1;
    std::vector<std::unique_ptr<Request>> m_incoming;
    std::vector<HttpRequestId> m_cancels;
    // Worker thread only.
    std::unordered_map<HttpRequestId, std::unique_ptr<Request>> m_transfers;
};

Client& TheClient() {
    static Client client;
    return client;
}

HttpRequestId Client::Get(std::string_view url, double timeoutSeconds, Http::Callback callback) {
    std::unique_lock lock(m_mutex);
    // Ids are never reused, and a refused request gets one too, so its callback can be cancelled
    // like any other.
    const HttpRequestId id = m_nextId++;
    {
        std::lock_guard liveLock(m_live->mutex);
        // Registered before the request is queued, so that a fast worker cannot deliver an id that
        // is not yet live.
        m_live->ids.insert(id);
    }
    HttpResponse refused;
    if (!Http::IsAllowedUrl(url)) {
        refused.error = "only http and https addresses can be requested";
    } else if (!StartLocked()) {
        refused.error = m_startError;
    } else {
        auto request = std::make_unique<Request>();
        request->id = id;
        request->url = std::string(url);
        // 2.5 seconds becomes 2500 ms. A tiny time-out such as 0.0001 rounds to 0, which would
        // mean no limit, so it is raised to 1 ms.
        request->timeoutMs = timeoutSeconds > 0.0 ? std::max(1L, std::lround(timeoutSeconds * 1000.0)) : 0L;
        request->callback = std::move(callback);
        m_incoming.push_back(std::move(request));
        // A wakeup sent while the worker is not polling makes its next poll return at once, so the
        // request is not left waiting for the poll to time out.
        m_curl->multi_wakeup(m_multi);
        return id;
    }
    // Logging and posting need none of the guarded state, so they run without the mutex. The
    // callback has not been moved from on the paths that lead here.
    lock.unlock();
    Log::Warning("HTTP GET refused: " + refused.error);
    Deliver(m_live, id, std::move(callback), std::move(refused));
    return id;
}

void Client::Cancel(HttpRequestId id) {
    std::lock_guard lock(m_mutex);
    // Taking the id here is what silences the callback; the queued cancel below only lets the
    // worker free the transfer. An unknown, delivered or already cancelled id ends here.
    if (!m_live->Take(id)) {
        return;
    }
    m_cancels.push_back(id);
    if (m_multi != nullptr) {
        m_curl->multi_wakeup(m_multi);
    }
}

// Expects m_mutex to be held. A running worker is reused; otherwise the library, the multi handle
// and the thread are set up in that order, and a failure leaves m_multi null so that a later Get
// can try again.
bool Client::StartLocked() {
    if (m_worker.joinable()) {
        return true;
    }
    if (m_curl == nullptr) {
        std::string missing;
        m_curl = CurlLibrary::Get(missing);
        if (m_curl == nullptr) {
            if (m_startError != missing) { // once, not for every refused request
                Log::Error("HTTP: " + missing);
            }
            m_startError = missing;
            return false;
        }
    }
    // Set in advance for both failures below; it is read only when this method returns false.
    m_startError = "the HTTP worker could not start";
    // Static, so libcurl's global setup runs once per process although the worker may be started
    // again after a Stop.
    static const CURLcode initResult = m_curl->global_init(CURL_GLOBAL_DEFAULT);
    if (initResult != CURLE_OK || (m_multi = m_curl->multi_init()) == nullptr) {
        return false;
    }
    m_curl->multi_setopt(m_multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, Http::MAX_CONNECTIONS);
    // A previous Stop leaves this true, and a new worker would then quit on its first round.
    m_stopping = false;
    try {
        m_worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        m_curl->multi_cleanup(m_multi);
        m_multi = nullptr;
        return false;
    }
    return true;
}

void Client::Stop() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_worker.joinable()) {
            return;
        }
        m_stopping = true;
        m_curl->multi_wakeup(m_multi);
    }
    // Joined without the mutex, because Run locks it on each round and could otherwise never see
    // the stop flag.
    m_worker.join();
    std::lock_guard lock(m_mutex);
    // Safe to free only now: the worker has ended and has detached its transfers from the multi
    // handle.
    m_curl->multi_cleanup(m_multi);
    m_multi = nullptr;
    m_incoming.clear();
    m_cancels.clear();
    std::lock_guard liveLock(m_live->mutex);
    // Deliveries already posted now find their id gone and do nothing.
    m_live->ids.clear();
}

// Worker only. Configures an easy handle and hands it to the multi handle; the transfer itself
// advances in Run's multi_perform.
void Client::AddTransfer(std::unique_ptr<Request> request) {
    CURL* easy = m_curl->easy_init();
    if (easy == nullptr) {
        request->response.error = "cannot create an HTTP transfer";
        Deliver(m_live, request->id, std::move(request->callback), std::move(request->response));
        return;
    }
    Request* r = request.get();
    r->easy = easy;
    m_curl->easy_setopt(easy, CURLOPT_URL, r->url.c_str());
    m_curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    m_curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    m_curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    m_curl->easy_setopt(easy, CURLOPT_MAXREDIRS, Http::MAX_REDIRECTS);
    // Keeps libcurl from using signals for time-outs, which are process-wide and unsuited to a
    // worker thread.
    m_curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    m_curl->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    m_curl->easy_setopt(easy, CURLOPT_USERAGENT, "mahjong-engine/1");
    if (r->timeoutMs > 0) {
        m_curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, r->timeoutMs);
        // Without this, libcurl's own default limit for connecting would cut off a longer
        // time-out.
        m_curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, r->timeoutMs);
    }
    m_curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    m_curl->easy_setopt(easy, CURLOPT_WRITEDATA, r);
    m_curl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    m_curl->easy_setopt(easy, CURLOPT_HEADERDATA, r);
    m_curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errors);
    // Lets Finish get from the easy handle back to its request.
    m_curl->easy_setopt(easy, CURLOPT_PRIVATE, r);
    m_curl->multi_add_handle(m_multi, easy);
    // Moving the unique_ptr leaves the Request where it is, so the pointers given to libcurl above
    // stay valid, even when the map rehashes.
    m_transfers.emplace(r->id, std::move(request));
}

void Client::Finish(CURL* easy, CURLcode result) {
    Request* r = nullptr;
    m_curl->easy_getinfo(easy, CURLINFO_PRIVATE, &r);
    long status = 0;
    m_curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse& response = r->response;
    response.status = static_cast<int>(status);
    // libcurl reports success for a complete response whatever its status, so a 404 comes here: ok
    // stays false, and the body and headers are still delivered.
    if (result == CURLE_OK) {
        response.ok = status >= 200 && status < 300;
        if (!response.ok) {
            response.error = "HTTP status " + std::to_string(status);
        }
    } else if (r->tooLarge) {
        response.error = "the response is larger than " + std::to_string(Http::MAX_BODY_BYTES) + " bytes";
    } else {
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        // The buffer holds the more detailed message but may be empty; the generic text for the
        // code then stands in.
        response.error = r->errors[0] != '\0' ? std::string(r->errors) : std::string(m_curl->easy_strerror(result));
    }
    m_curl->multi_remove_handle(m_multi, easy);
    m_curl->easy_cleanup(easy);
    // The extracted node owns the request until this method returns, which keeps r valid for the
    // delivery below.
    auto node = m_transfers.extract(r->id);
    Deliver(m_live, r->id, std::move(r->callback), std::move(r->response));
}

void Client::Run() {
    for (;;) {
        std::vector<std::unique_ptr<Request>> incoming;
        std::vector<HttpRequestId> cancels;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) {
                break;
            }
            incoming.swap(m_incoming);
            // Swapping empties both queues in one short lock, so no libcurl call is made while Get
            // or Cancel waits.
            cancels.swap(m_cancels);
        }
        for (auto& request : incoming) {
            AddTransfer(std::move(request));
        }
        // Runs after the additions, so a request queued and cancelled in the same round is found
        // and dropped. An id whose transfer has already finished is not in the map and is skipped.
        for (const HttpRequestId id : cancels) {
            if (auto node = m_transfers.extract(id)) {
                m_curl->multi_remove_handle(m_multi, node.mapped()->easy);
                m_curl->easy_cleanup(node.mapped()->easy);
            }
        }
        int running = 0;
        m_curl->multi_perform(m_multi, &running);
        int queued = 0;
        while (CURLMsg* msg = m_curl->multi_info_read(m_multi, &queued)) {
            if (msg->msg == CURLMSG_DONE) {
                // Both values are copied out of msg, which libcurl invalidates when Finish removes
                // the handle.
                Finish(msg->easy_handle, msg->data.result);
            }
        }
        // Sleeps until a socket is ready, a wakeup arrives or at most a second has passed.
        m_curl->multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
    // Easy handles must leave the multi handle before Stop cleans it up. Nothing is delivered for
    // these requests.
    for (auto& [id, request] : m_transfers) {
        m_curl->multi_remove_handle(m_multi, request->easy);
        m_curl->easy_cleanup(request->easy);
    }
    m_transfers.clear();
}

} // namespace

HttpRequestId Http::Get(std::string_view url, double timeoutSeconds, Callback callback) {
    return TheClient().Get(url, timeoutSeconds, std::move(callback));
}

void Http::Cancel(HttpRequestId id) { TheClient().Cancel(id); }

void Http::Shutdown() { TheClient().Stop(); }

std::size_t Http::PendingCount() { return TheClient().Pending(); }

bool Http::IsAllowedUrl(std::string_view url) {
    const std::size_t sep = url.find("://");
    if (sep == std::string_view::npos || sep + 3 >= url.size()) {
        return false;
    }
    std::string scheme(url.substr(0, sep));
    for (char& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (scheme != "http" && scheme != "https") {
        return false;
    }
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Refuses spaces, control characters and DEL anywhere in the address; bytes from 0x80 up
        // pass.
        if (u <= 0x20 || u == 0x7F) {
            return false;
        }
    }
    return true;
}

} // namespace eng

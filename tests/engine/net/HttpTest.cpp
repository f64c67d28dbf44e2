/*
 * Tests the HTTP client against small servers on the local machine. Get returns at once, a worker
 * does the transfer, and the result is posted to the main-thread queue, so a callback runs only
 * when the test pumps that queue. The tests cover good and failed responses, refused addresses,
 * redirects, many requests at once, and cancelling or shutting down with results still waiting.
 */
#include "engine/net/Http.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

using nettest::ClosedPort;
using nettest::LoopbackServer;
using nettest::Response;

namespace {

constexpr const char* DATE = "Tue, 15 Nov 1994 08:12:31 GMT";

// Has the same name as the client, which is why the client is written eng::Http throughout.
class Http : public ::testing::Test {
protected:
    void SetUp() override {
        // libcurl takes proxy settings from the environment; one set on the machine could draw the
        // loopback requests away from the test servers.
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
            ::unsetenv(name);
        }
        eng::Log::SetConsole(false);
        eng::MainThread::Clear();
    }
    void TearDown() override {
        // Comes before Clear so that the worker has ended and can't post to a queue that was just
        // emptied.
        eng::Http::Shutdown();
        eng::MainThread::Clear();
        eng::Log::SetConsole(true);
    }

    /// Pumps the main-thread queue, waiting on it (never sleeping) until the result comes.
    static bool PumpUntil(const std::function<bool()>& done) {
        // Tests done before waiting, so a condition already met returns at once. The round limit
        // turns a lost callback into a failed check instead of a hang; a round lasts up to 10
        // seconds only when no work arrives.
        for (int i = 0; i < 100 && !done(); ++i) {
            eng::MainThread::WaitForWork(std::chrono::seconds(10));
            eng::MainThread::Pump();
        }
        return done();
    }

    /// One request, waited for.
    static eng::HttpResponse Fetch(const std::string& url, double timeout = 5.0) {
        // Stays empty until the callback runs, which tells "no answer yet" from a failed response.
        std::optional<eng::HttpResponse> got;
        eng::Http::Get(url, timeout, [&](const eng::HttpResponse& r) { got = r; });
        EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
        // If nothing came, the failure is already recorded and a default response lets the caller
        // go on.
        return got.value_or(eng::HttpResponse{});
    }
};

} // namespace

// The header block contains a folded line: "X-Multi: a" followed by an indented "b" must arrive as
// the single value "a b".
TEST_F(Http, SuccessGivesStatusHeadersAndBodyOnTheMainThread) {
    LoopbackServer server(LoopbackServer::Always(
        Response(200, "OK", "hello", std::string("Date: ") + DATE + "\r\nX-Multi: a\r\n  b\r\n")));
    std::optional<eng::HttpResponse> got;
    std::thread::id calledOn;
    eng::Http::Get(server.Url("/probe"), 5.0, [&](const eng::HttpResponse& r) {
        got = r;
        calledOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(got.has_value()); // never inside the call
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    // The callback runs inside Pump, so it is on the thread that pumps, not the worker's.
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(got->ok) << got->error;
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hello");
    EXPECT_TRUE(got->error.empty());
    EXPECT_EQ(got->headers.Get("date"), DATE);
    EXPECT_EQ(got->headers.Get("DATE"), DATE);
    EXPECT_EQ(got->headers.Get("x-multi"), "a b");
    EXPECT_EQ(got->headers.Get("absent"), "");
    // Asserted, as the next line indexes the list.
    ASSERT_EQ(server.requests().size(), 1u);
    // rfind with position 0 looks only at the start of the text, so this is a prefix test.
    EXPECT_EQ(server.requests()[0].rfind("GET /probe HTTP/1.1\r\n", 0), 0u);
    EXPECT_EQ(eng::Http::PendingCount(), 0u);
}

TEST_F(Http, AnErrorStatusIsNotOkButKeepsTheResponse) {
    LoopbackServer server(LoopbackServer::Always(Response(404, "Not Found", "missing", "Date: x\r\n")));
    const eng::HttpResponse r = Fetch(server.Url("/nothing"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "missing");
    EXPECT_EQ(r.headers.Get("Date"), "x");
    // A completed exchange with an error status still fills error, so a caller can log it as it
    // would a transport failure.
    EXPECT_EQ(r.error, "HTTP status 404");
    EXPECT_FALSE(r.timedOut);
}

TEST_F(Http, AServerThatNeverAnswersTimesOut) {
    LoopbackServer server(LoopbackServer::Silent());
    // The short limit of 0.2 seconds keeps the test quick. Status 0 means that no response
    // arrived, and timedOut separates this from other failures.
    const eng::HttpResponse r = Fetch(server.Url("/slow"), 0.2);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(Http, ARefusedConnectionFails) {
    // Kept alive through the request, since it supplies the port on which nobody listens.
    ClosedPort closed;
    const eng::HttpResponse r = Fetch("http://127.0.0.1:" + std::to_string(closed.port()) + "/");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(Http, OnlyHttpAndHttpsAddressesAreRequested) {
    // Beyond other schemes, these cover a missing scheme, a missing host, a space in the host, and
    // a line break that would otherwise add a header line to the request.
    const char* urls[] = {"", "ftp://127.0.0.1/", "file:///etc/passwd", "gopher://x", "127.0.0.1/", "http://",
                          "http://a b/", "https://x/\r\nHost: evil"};
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        std::optional<eng::HttpResponse> got;
        eng::Http::Get(url, 1.0, [&](const eng::HttpResponse& r) { got = r; });
        EXPECT_FALSE(got.has_value()); // refused ones come on a pump too
        ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
        EXPECT_FALSE(got->ok);
        EXPECT_EQ(got->error, "only http and https addresses can be requested");
    }
}

TEST_F(Http, RedirectsAreFollowedForHttpOnly) {
    // Must exist before toHttp, whose Location header contains its address.
    LoopbackServer target(LoopbackServer::Always(Response(200, "OK", "final", "X-Hop: last\r\n")));
    LoopbackServer toHttp(LoopbackServer::Always(
        Response(302, "Found", "", "X-Hop: first\r\nLocation: " + target.Url("/end") + "\r\n")));
    // Redirects to a file, which must be refused although the first address was http.
    LoopbackServer toFile(LoopbackServer::Always(Response(302, "Found", "", "Location: file:///etc/passwd\r\n")));

    const eng::HttpResponse followed = Fetch(toHttp.Url("/start"));
    EXPECT_TRUE(followed.ok) << followed.error;
    EXPECT_EQ(followed.body, "final");
    EXPECT_EQ(followed.headers.Get("X-Hop"), "last"); // headers of the final response only

    const eng::HttpResponse refused = Fetch(toFile.Url("/start"));
    EXPECT_FALSE(refused.ok);
    // Leaves out the first letter so that both "Protocol" and "protocol" in the error text match.
    EXPECT_NE(refused.error.find("rotocol"), std::string::npos) << refused.error;
    EXPECT_EQ(refused.body.find("root"), std::string::npos);
}

TEST_F(Http, ManyRequestsAtOnceAllComeBack) {
    LoopbackServer server(LoopbackServer::Always(Response(200, "OK", "x")));
    constexpr int COUNT = 24;
    int okCount = 0;
    int done = 0;
    // The callbacks run one after another inside Pump on this thread, so plain integers are enough
    // for the counts.
    for (int i = 0; i < COUNT; ++i) {
        eng::Http::Get(server.Url("/" + std::to_string(i)), 10.0, [&](const eng::HttpResponse& r) {
            ++done;
            okCount += r.ok ? 1 : 0;
        });
    }
    ASSERT_TRUE(PumpUntil([&] { return done == COUNT; }));
    EXPECT_EQ(okCount, COUNT);
}

TEST_F(Http, ACancelledRequestNeverCallsBack) {
    LoopbackServer silent(LoopbackServer::Silent());
    LoopbackServer answering(LoopbackServer::Always(Response(200, "OK", "late")));
    int calls = 0;
    // A timeout of 0 sets no limit, so this request can end only by being cancelled or shut down.
    const eng::HttpRequestId hanging = eng::Http::Get(silent.Url("/"), 0.0, [&](const eng::HttpResponse&) { ++calls; });
    const eng::HttpRequestId quick = eng::Http::Get(answering.Url("/"), 5.0, [&](const eng::HttpResponse&) { ++calls; });
    // Wait until the quick response is posted, then cancel both before the pump delivers it.
    ASSERT_TRUE(eng::MainThread::WaitForWork(std::chrono::seconds(10)));
    eng::Http::Cancel(hanging);
    // Its result is already in the queue, so cancelling must also stop a delivery that is only
    // waiting for the pump.
    eng::Http::Cancel(quick);
    // An id that belongs to no request is ignored.
    eng::Http::Cancel(12345678);
    eng::MainThread::Pump();
    // Ends the worker, and the second pump then shows that nothing was posted late.
    eng::Http::Shutdown();
    eng::MainThread::Pump();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(eng::Http::PendingCount(), 0u);
}

// Covers the two states a request can be in at shutdown: one still waiting on its server and one
// finished with its result posted. Neither may call back afterwards.
TEST_F(Http, ShutdownEndsWaitingRequestsAndDropsPostedResults) {
    LoopbackServer silent(LoopbackServer::Silent());
    LoopbackServer answering(LoopbackServer::Always(Response(200, "OK", "x")));
    int calls = 0;
    eng::Http::Get(silent.Url("/"), 0.0, [&](const eng::HttpResponse&) { ++calls; });
    eng::Http::Get(answering.Url("/"), 5.0, [&](const eng::HttpResponse&) { ++calls; });
    // Only the answering server can cause work here, so its result is known to be queued before
    // Shutdown.
    ASSERT_TRUE(eng::MainThread::WaitForWork(std::chrono::seconds(10)));
    eng::Http::Shutdown(); // returns although one request would wait forever
    eng::MainThread::Pump();
    EXPECT_EQ(calls, 0);

    // A later request starts a new worker.
    const eng::HttpResponse again = Fetch(answering.Url("/again"));
    EXPECT_TRUE(again.ok) << again.error;
}

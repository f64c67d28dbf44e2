// The connectivity detector: off by default, the date header, the lost and weak flags, the heartbeat's time-out.
#include "game/flow/NetDetectController.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/scene/Node.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/SaveTestFixture.h"
#include "game/app/data/GameData.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/NoNetHintDlg.h"
#include "game/board/RaycastController.h"

using flow::NetDetectController;

using board::RaycastController;
using meta::NoNetHintDlg;

using app::GPUserDataManager;
using app::GameData;

namespace {

// Drives the detector by hand: outcomes go straight into OnProbeEnded, so the tests of this
// fixture need no network. The detector's flags are static, which is why SetUp and TearDown both
// reset them.
class NetDetectControllerTest : public apptest::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // A value inherited from the shell must not decide these tests, so the variable goes
        // before the component is created.
        unsetenv("MAHJONG_NET_DETECT");
        NetDetectController::ResetStatics();
        GameData::SetBFromStartScene(true);
        GPUserDataManager::Instance()->SetLevelNum(10);
        m_detector = eng::Node::Create("Game")->AddComponent<NetDetectController>();
    }
    void TearDown() override {
        // The start-scene mark and the detector's statics outlive the fixture, so they are put
        // back here or the next test would begin with them.
        GameData::SetBFromStartScene(false);
        NetDetectController::ResetStatics();
        SaveFixture::TearDown();
    }
    NetDetectController* m_detector = nullptr;
};

// Sets just the error text and leaves ok and status at their defaults, the shape of a request that
// got no answer.
eng::HttpResponse Failed() {
    eng::HttpResponse response;
    response.error = "could not connect";
    return response;
}

// An empty date adds no header at all, so "" tests a missing header while any other text tests the
// parsing of one that is present.
eng::HttpResponse Answered(const std::string& date) {
    eng::HttpResponse response;
    response.ok = true;
    response.status = 200;
    if (!date.empty()) {
        response.headers.Add("Date", date);
    }
    return response;
}

} // namespace

// Calls the static entry points as well as the component's own ones, since either route could
// start a probe.
TEST_F(NetDetectControllerTest, OffByDefaultNoProbeStartsAndTheNetworkNeverCountsAsBad) {
    EXPECT_FALSE(NetDetectController::BCheckOpen);
    NetDetectController::Detect();
    NetDetectController::RetryDetect();
    NetDetectController::HeartBeatDetect();
    m_detector->StartCheck();
    m_detector->StartHeartBeat();
    // Enough time for a probe that a heartbeat starts later to show up, not just one started by
    // the calls above.
    StepTime(12.0);
    EXPECT_EQ(m_detector->RunningProbes(), 0u);
    EXPECT_FALSE(m_detector->IsHeartBeating());
    EXPECT_FALSE(NetDetectController::GetIsBadNet());
    EXPECT_EQ(NetDetectController::NoNetDialogRequests(), 0);
}

// One second divides the two kinds of failure, and the flags exclude each other: 0.99 s is lost,
// exactly 1.0 s is already weak. Both count as a bad net.
TEST_F(NetDetectControllerTest, AFailedProbeIsLostUnderOneSecondAndWeakAfterAndOnlyAShownProbeAsksForTheDialog) {
    struct Case {
        float elapsed;
        bool showDlg;
        bool lost, weak;
        int dialogs;
    };
    // Each side of the limit comes once with the dialog allowed and once without, so the request
    // count is seen to follow showDlg and not the elapsed time.
    const Case cases[] = {{0.2f, true, true, false, 1}, {0.99f, false, true, false, 0}, {1.0f, true, false, true, 1},
                          {3.0f, false, false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // Flags and the request count are static; without the reset a row would also see what the
        // rows before it left behind.
        NetDetectController::ResetStatics();
        m_detector->OnProbeEnded(Failed(), c.elapsed, c.showDlg);
        EXPECT_EQ(NetDetectController::GetIsLoseNet(), c.lost);
        EXPECT_EQ(NetDetectController::GetIsLeakNet(), c.weak);
        EXPECT_TRUE(NetDetectController::GetIsBadNet());
        EXPECT_EQ(NetDetectController::NoNetDialogRequests(), c.dialogs);
    }
}

// A probe that succeeds without a usable date must leave the stored offset as it was; only a date
// that parses may move it.
TEST_F(NetDetectControllerTest, TheDateHeaderSetsTheServerTimeAndAnUnparsableOneCountsAsMissing) {
    // Gives the offset a known start, so a bad date that changed it would show in the comparison
    // with before.
    GameData::SetServerTime(GameData::GetNowTime());
    const std::int64_t before = GameData::DeltaTime();
    // The entries fail for different reasons: no header, no date at all, day 32, an unknown month,
    // hour 25 and a zone other than GMT.
    for (const char* bad : {"", "yesterday", "Sun, 32 Dec 2026 10:00:00 GMT", "Sun, 27 Foo 2026 10:00:00 GMT",
                            "Sun, 27 Dec 2026 25:00:00 GMT", "Sun, 27 Dec 2026 10:00:00 PST"}) {
        SCOPED_TRACE(bad);
        m_detector->OnProbeEnded(Answered(bad), 0.1f, true);
        EXPECT_EQ(GameData::DeltaTime(), before);
        EXPECT_FALSE(NetDetectController::GetIsBadNet()) << "a success leaves the flags";
    }
    m_detector->OnProbeEnded(Answered("Sun, 27 Dec 2026 10:00:00 GMT"), 0.1f, true);
    // The offset is device time minus server time, so it is positive when the device runs ahead.
    // 1798365600 is 20814 days of 86400 seconds plus ten hours.
    EXPECT_EQ(GameData::DeltaTime(), GameData::GetNowTime() - 1798365600);
}

TEST_F(NetDetectControllerTest, HttpDatesParseToUnixSeconds) {
    struct Case {
        const char* text;
        // Optional because 0 is a valid result, the first second of 1970, and so can't also stand
        // for a failed parse.
        std::optional<std::int64_t> seconds;
    };
    // The leap-day row is one second before March 2024 and also shows that a trailing line end is
    // accepted. 29 February 2023 fails because the day is checked against its year. The last two
    // fail on form: the dashed date with a two-digit year, and a day written with one digit.
    const Case cases[] = {{"Thu, 01 Jan 1970 00:00:00 GMT", 0},
                          {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
                          {"Thu, 29 Feb 2024 23:59:59 GMT\r\n", 1709251199},
                          {"Fri, 29 Feb 2023 00:00:00 GMT", std::nullopt},
                          {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt},
                          {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NetDetectController::ParseHttpDate(c.text), c.seconds);
    }
}

TEST_F(NetDetectControllerTest, EveryHeartbeatProbeHasATimeOutNoLongerThanTheHeartbeat) {
    struct Case {
        int set;
        int used;
    };
    // Values from 1 to 5 are used as set. Zero and negative ones become 5, so a probe can't be
    // left without a limit, and 30 is cut to 5.
    for (const Case c : {Case{0, 5}, Case{1, 1}, Case{3, 3}, Case{5, 5}, Case{30, 5}, Case{-2, 5}}) {
        SCOPED_TRACE(c.set);
        NetDetectController::SetTimeOut(c.set);
        EXPECT_EQ(NetDetectController::HeartbeatTimeout(), c.used);
    }
}

namespace {

/// A local port that takes connections and never answers: a probe to it stays running until its time-out.
class SilentServer {
public:
    // The port is left at zero, so the system picks a free one and getsockname reads it back.
    // Nothing calls accept: the system completes the connection from the listen queue, and the
    // client then waits for a reply that doesn't come. If a step fails, the URL stays empty, which
    // the caller has to check.
    SilentServer() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(m_fd, 4) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            m_url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
        }
    }
    ~SilentServer() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    // The object owns its descriptor; a copy would close the same number a second time.
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    [[nodiscard]] const std::string& url() const { return m_url; }

private:
    int m_fd = -1;
    std::string m_url;
};

/// The detector switched on, with the UI module up so its no-network dialog opens for real.
class NetDetectControllerDialogTest : public metatest::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // Both variables are set before the component is created, and the final 1 replaces a value
        // that is already there.
        setenv("MAHJONG_NET_DETECT", "1", 1);
        setenv("MAHJONG_NET_DETECT_URL", "http://127.0.0.1:9/", 1); // refused at once
        GameData::SetBFromStartScene(true);
        GPUserDataManager::Instance()->SetLevelNum(10);
        m_detector = eng::Node::Create("Game")->AddComponent<NetDetectController>();
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a variable left set would reach the
        // tests that expect the detector to be off.
        unsetenv("MAHJONG_NET_DETECT");
        unsetenv("MAHJONG_NET_DETECT_URL");
        MetaFixture::TearDown();
    }
    NetDetectController* m_detector = nullptr;
};

} // namespace

TEST_F(NetDetectControllerDialogTest, AFailedShownProbeOpensTheDialogOnceAndPlayWaitsUntilItCloses) {
    ASSERT_TRUE(NetDetectController::CanPlay());
    m_detector->OnProbeEnded(Failed(), 0.2f, true);
    m_detector->OnProbeEnded(Failed(), 0.2f, true); // while the first is still loading
    Step(2);
    EXPECT_NE(NoNetHintDlg::instance(), nullptr);
    EXPECT_FALSE(NetDetectController::CanPlay());
    EXPECT_TRUE(RaycastController::NoNetHintDlgExists()) << "the board takes no taps meanwhile";
    // At 1.5 s this failure is of the weak kind, unlike the first two, and it still may not open a
    // second dialog over the one on show.
    m_detector->OnProbeEnded(Failed(), 1.5f, true);
    Step(2);
    EXPECT_EQ(NetDetectController::NoNetDialogRequests(), 1) << "never opened twice";
    EXPECT_EQ(UI().Panels().Size(), 1U);
    const SilentServer server; // the new probe must still be running after the next frame
    ASSERT_FALSE(server.url().empty());
    // Must come before TryAgain starts its probe: the fixture's own address refuses the
    // connection, so that probe could be over before it is counted.
    NetDetectController::dectectUrl = server.url();
    NoNetHintDlg::instance()->TryAgain();
    Step();
    EXPECT_EQ(NoNetHintDlg::instance(), nullptr);
    EXPECT_TRUE(NetDetectController::CanPlay());
    EXPECT_FALSE(RaycastController::NoNetHintDlgExists());
    EXPECT_EQ(m_detector->RunningProbes(), 1U) << "try again asks the detector for one new probe";
    EXPECT_FALSE(NetDetectController::bShowDlg) << "which shows no dialog";
}

TEST_F(NetDetectControllerDialogTest, AProbeThatMayNotShowTheDialogOnlySetsTheFlags) {
    m_detector->OnProbeEnded(Failed(), 0.2f, false);
    // The same two frames that are enough for the dialog to open in the test above, so finding
    // none here means something.
    Step(2);
    EXPECT_EQ(NoNetHintDlg::instance(), nullptr);
    EXPECT_TRUE(NetDetectController::GetIsLoseNet());
}

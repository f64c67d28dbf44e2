// The scripted device: call records, answers on a later frame, failures, the journal and its masks.
#include "engine/native/FakeDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/EngineFixture.h"
#include "engine/native/HostDelivery.h"
#include "engine/data/TestFolder.h"

namespace {

// Runs the device inside an engine whose frames are advanced by Step. Messages that reach
// "Listener" are kept as "method:payload", so a test can check both what came and when.
class FakeDeviceTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        // The base goes first because Attach needs the engine it sets up.
        EngineFixture::SetUp();
        eng::native::HostDelivery::Reset();
        eng::native::HostDelivery::Register("Listener", [this](std::string_view method, const std::string& payload) {
            received.push_back(std::string(method) + ":" + payload);
            return method != "Unknown";
        });
        device.Attach(engine());
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the device lets go of the engine before the base tears it down,
        // and the receiver, which captures this fixture, is dropped before the fixture dies.
        device.Detach();
        eng::native::HostDelivery::Reset();
        EngineFixture::TearDown();
    }

    eng::native::FakeDevice device;
    std::vector<std::string> received;
};

} // namespace

TEST_F(FakeDeviceTest, RecordsCallsWithTheirArgumentKindsAndAnswersByRule) {
    device.SetResult("isReady", true);
    // The literal 3 must be recorded as Int and the std::int64_t 4 as Long; the checks on args[1]
    // and args[2] keep the two kinds apart.
    const auto result = device.CallStatic("a.B", "isReady", {std::string("x"), 3, std::int64_t{4}, true},
                                          eng::native::Kind::Bool);
    EXPECT_TRUE(eng::native::AsBool(result));
    ASSERT_EQ(device.Count("isReady"), 1);
    const auto& call = device.Calls().front();
    EXPECT_EQ(call.classPath, "a.B");
    ASSERT_EQ(call.args.size(), 4u);
    EXPECT_EQ(eng::native::KindOf(call.args[1].value), eng::native::Kind::Int);
    EXPECT_EQ(eng::native::KindOf(call.args[2].value), eng::native::Kind::Long);
    // A method with no rule or result answers null instead of failing.
    EXPECT_TRUE(eng::native::IsNull(device.CallStatic("a.B", "other", {}, eng::native::Kind::Text)));
}

TEST_F(FakeDeviceTest, MessagesArriveOnALaterFrameNeverInsideTheCall) {
    // The rule runs during the call and sends from there, yet received stays empty until the next
    // Step. Callers thus never get an answer before their own call has returned.
    device.SetRule("load", [this](const eng::native::NativeCall&) {
        device.Send("Listener", "OnLoaded", "ok");
        return eng::native::Value{};
    });
    (void)device.CallStatic("a.B", "load", {}, eng::native::Kind::Void);
    EXPECT_TRUE(received.empty());
    Step();
    EXPECT_EQ(received, (std::vector<std::string>{"OnLoaded:ok"}));
    // The last argument is the delay in frames: with 3, two steps bring nothing and the third
    // delivers.
    device.Send("Listener", "Later", "", 3);
    Step(2);
    EXPECT_EQ(received.size(), 1u);
    Step();
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(FakeDeviceTest, AScriptedFailureIsRaisedOnceAndTheActivityCanBeAbsent) {
    // Applies to a single call of that method; the second one goes through.
    device.FailNextCall("consume");
    EXPECT_THROW((void)device.CallStatic("a.B", "consume", {}, eng::native::Kind::Void), eng::native::NativeError);
    EXPECT_NO_THROW((void)device.CallStatic("a.B", "consume", {}, eng::native::Kind::Void));
    // Without an activity the field reads as null and does not throw, so callers have to check for
    // it.
    device.SetActivityAvailable(false);
    EXPECT_TRUE(eng::native::IsNull(device.GetStaticField("host", "currentActivity", eng::native::Kind::Object)));
}

TEST_F(FakeDeviceTest, TheJournalWritesOneLinePerCallAndMessageWithSecretsMasked) {
    // Declared first so that the folder outlives the streams and is removed with its contents at
    // the end.
    const eng::test::TestFolder folder;
    const auto path = folder / "journal.jsonl";
    ASSERT_TRUE(device.OpenJournal(path.string()));
    (void)device.CallStatic("a.B", "init", {std::string("url"), eng::native::Secret("s3cr3t")}, eng::native::Kind::Void);
    device.Send("Listener", "OnDone", "p|1");
    Step();
    // The journal has not been closed by the test, so its lines must already be written out to be
    // read here.
    std::ifstream in(path);
    std::string first;
    std::string second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"frame":0,"dir":"call","class":"a.B","method":"init","args":["url","***"]})");
    // The message is written in the frame that delivers it, 1, not in frame 0 where it was sent.
    // Its "receiver" field holds the method name, not "Listener".
    EXPECT_EQ(second, R"({"frame":1,"dir":"message","receiver":"OnDone","payload":"p|1"})");
    // States the masking rule by itself, so it still guards the secret if the expected line above
    // is edited.
    EXPECT_EQ(first.find("s3cr3t"), std::string::npos);
    std::filesystem::remove(path);
}

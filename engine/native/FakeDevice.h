// The scripted device stand-in: records every native call and answers with messages on a later frame.
#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/native/NativeBridge.h"

namespace eng::native {

/// One call the device received. Object calls carry the object's class name as their class.
struct NativeCall {
    std::string classPath;
    std::string method;
    Args args;
    Kind result = Kind::Void;
    ObjectRef target; ///< the object of an instance call, else none
};

/// Answers a call: its result, and (through the device) any messages it schedules.
using CallRule = std::function<Value(const NativeCall& call)>;

/// Chosen by MAHJONG_DEVICE=fake and by tests. A call is answered by the rule of its method, if any;
/// messages go out through the host delivery no earlier than the next frame, never inside the call.
/// With a journal file each call and each message is appended as one JSON line, secrets as "***".
class FakeDevice final : public NativeBridge {
public:
    FakeDevice();
    ~FakeDevice() override;

    [[nodiscard]] bool IsDevice() const override { return true; }
    Value CallStatic(std::string_view classPath, std::string_view method, const Args& args, Kind result) override;
    Value GetStaticField(std::string_view classPath, std::string_view field, Kind kind) override;
    ObjectRef NewObject(std::string_view className, const Args& args) override;
    Value CallMethod(ObjectRef target, std::string_view method, const Args& args, Kind result) override;
    Value GetField(ObjectRef target, std::string_view field, Kind kind) override;
    void Release(ObjectRef object) override;

    /// The rule of a method name (any class); replaces an earlier one.
    void SetRule(const std::string& method, CallRule rule);
    /// A fixed result for a method name.
    void SetResult(const std::string& method, Value result);
    /// The next call of the method fails with a platform error (once).
    void FailNextCall(const std::string& method, const std::string& message = "scripted failure");
    /// Without an activity the host player class's "currentActivity" reads as none.
    void SetActivityAvailable(bool available) { m_activityAvailable = available; }

    /// Sends a message to a receiver of the named object after `frames` frames (at least one).
    void Send(const std::string& objectName, const std::string& method, const std::string& payload = "",
              int frames = 1);
    /// Delivers every message that is due; the frame hook runs it once per frame.
    void Pump();
    /// Pumps from the engine's Update phase until detached.
    void Attach(Engine& engine);
    void Detach();

    /// Appends the journal to this file (none: no journal).
    bool OpenJournal(const std::string& path);

    [[nodiscard]] const std::vector<NativeCall>& Calls() const { return m_calls; }
    [[nodiscard]] std::vector<NativeCall> CallsOf(const std::string& method) const;
    [[nodiscard]] int Count(const std::string& method) const;
    void ClearCalls() { m_calls.clear(); }
    [[nodiscard]] std::size_t PendingMessages() const { return m_pending.size(); }
    [[nodiscard]] int LiveObjects() const { return static_cast<int>(m_objects.size()); }
    [[nodiscard]] const std::string& ClassOf(ObjectRef object) const;

    /// The device in use when it is a fake one, else none.
    [[nodiscard]] static FakeDevice* Current();
    /// Installs the fake device when MAHJONG_DEVICE is "fake" (journal from MAHJONG_DEVICE_JOURNAL); the
    /// off-device bridge otherwise. Gives the fake device, or none.
    static FakeDevice* InstallFromEnvironment(Engine& engine);

private:
    struct Pending {
        std::int64_t dueFrame;
        std::string objectName;
        std::string method;
        std::string payload;
    };
    Value Answer(const NativeCall& call);
    void JournalCall(const NativeCall& call);
    void JournalMessage(const Pending& message);

    std::vector<NativeCall> m_calls;
    std::map<std::string, CallRule> m_rules;
    std::map<std::string, std::string> m_failures;
    std::map<int, std::string> m_objects; ///< live handles and their class names
    int m_nextObject = 1;
    bool m_activityAvailable = true;
    std::deque<Pending> m_pending;
    std::unique_ptr<std::ofstream> m_journal;
    Engine* m_engine = nullptr;
    PhaseHookHandle m_hook;
};

} // namespace eng::native

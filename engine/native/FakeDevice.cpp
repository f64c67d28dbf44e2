// The scripted device: call records, rules, delayed messages and the JSON-lines journal.
#include "engine/native/FakeDevice.h"

#include <cstdlib>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/native/HostDelivery.h"
#include "engine/time/Time.h"

namespace eng::native {

namespace {

// Not an owner: InstallFromEnvironment sets it while the bridge slot owns the device, and the
// destructor clears it.
FakeDevice* s_current = nullptr;

// The secret flag is tested before the value is looked at, so a secret's text never reaches the
// journal line. An object is written by its class name, which is empty once its handle has been
// released.
nlohmann::ordered_json ArgJson(const Arg& arg, const FakeDevice& device) {
    if (arg.secret) {
        return "***";
    }
    const Value& v = arg.value;
    switch (KindOf(v)) {
    case Kind::Text: return AsText(v);
    case Kind::Bool: return AsBool(v);
    case Kind::Int: return AsInt(v);
    case Kind::Long: return AsLong(v);
    case Kind::Float: return AsFloat(v);
    case Kind::Double: return AsDouble(v);
    case Kind::TextArray: return std::get<TextArray>(v);
    case Kind::IntArray: return std::get<IntArray>(v);
    case Kind::Object: return nlohmann::ordered_json{{"object", device.ClassOf(std::get<ObjectRef>(v))}};
    case Kind::Void: return nullptr;
    }
    return nullptr;
}

} // namespace

FakeDevice::FakeDevice() = default;

// The frame hook captures this, so it has to be removed before the device goes; an attached engine
// must therefore outlive the device. The pointer is cleared only if it names this device, so
// destroying another one leaves it alone.
FakeDevice::~FakeDevice() {
    Detach();
    if (s_current == this) {
        s_current = nullptr;
    }
}

FakeDevice* FakeDevice::Current() {
    return s_current;
}

FakeDevice* FakeDevice::InstallFromEnvironment(Engine& engine) {
    // Any value other than exactly "fake", or none, installs the off-device bridge. The bridge
    // that Install hands back is dropped here, which destroys it.
    const char* device = std::getenv("MAHJONG_DEVICE");
    if (device == nullptr || std::string(device) != "fake") {
        (void)NativeBridge::Install(nullptr);
        return nullptr;
    }
    auto fake = std::make_unique<FakeDevice>();
    // Ownership moves into the bridge slot below, so this raw pointer is what remains for the
    // hook, s_current and the caller. It holds until the device is replaced and destroyed.
    FakeDevice* raw = fake.get();
    if (const char* journal = std::getenv("MAHJONG_DEVICE_JOURNAL"); journal != nullptr && *journal != '\0') {
        // A journal that cannot be opened costs only the journal; the device is still installed.
        if (!raw->OpenJournal(journal)) {
            Log::Warning(std::string("fake device: cannot open the journal ") + journal);
        }
    }
    raw->Attach(engine);
    (void)NativeBridge::Install(std::move(fake));
    s_current = raw;
    Log::Info("native bridge: the fake device answers");
    return raw;
}

bool FakeDevice::OpenJournal(const std::string& path) {
    // Opens into a local first, so a failure leaves an earlier journal in use. Append mode keeps
    // the lines already in the file.
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) {
        return false;
    }
    m_journal = std::move(file);
    return true;
}

void FakeDevice::SetRule(const std::string& method, CallRule rule) {
    m_rules[method] = std::move(rule);
}

void FakeDevice::SetResult(const std::string& method, Value result) {
    // Fixed results live in the same map as rules, so whichever of SetRule and SetResult ran last
    // for a method wins.
    m_rules[method] = [result = std::move(result)](const NativeCall&) { return result; };
}

void FakeDevice::FailNextCall(const std::string& method, const std::string& message) {
    // One slot per method: setting it twice before a call leaves one failure, with the later
    // message.
    m_failures[method] = message;
}

// The common path of static calls, instance calls, field reads and constructors. The call is
// recorded and journalled first, so one that is then made to fail still shows up in Calls(). A
// scripted failure comes before the rule, and without either the answer is a default Value.
Value FakeDevice::Answer(const NativeCall& call) {
    m_calls.push_back(call);
    JournalCall(call);
    if (auto failure = m_failures.find(call.method); failure != m_failures.end()) {
        // Copied because the erase destroys the stored text; erasing before the throw is what
        // makes the failure happen once.
        const std::string message = failure->second;
        m_failures.erase(failure);
        throw NativeError(call.method + ": " + message);
    }
    if (auto rule = m_rules.find(call.method); rule != m_rules.end()) {
        // Copy: a rule may replace rules while it runs.
        const CallRule fn = rule->second;
        return fn(m_calls.back());
    }
    return {};
}

Value FakeDevice::CallStatic(std::string_view classPath, std::string_view method, const Args& args, Kind result) {
    return Answer(NativeCall{std::string(classPath), std::string(method), args, result, {}});
}

Value FakeDevice::GetStaticField(std::string_view classPath, std::string_view field, Kind kind) {
    // Matches on the field name alone, whatever the class. Static field reads do not pass through
    // Answer, so they are neither recorded nor open to rules.
    if (field == "currentActivity" && kind == Kind::Object) {
        if (!m_activityAvailable) {
            return {};
        }
        return NewObject("android.app.Activity", {});
    }
    return {};
}

ObjectRef FakeDevice::NewObject(std::string_view className, const Args& args) {
    const ObjectRef object{m_nextObject++};
    // Stored before Answer runs, so a rule for "<init>" can already ask ClassOf for the new
    // handle. Ids start at 1 and are not reused after Release.
    m_objects[object.id] = std::string(className);
    // An activity is made without a recorded constructor call. For other classes the rule's result
    // is ignored, but a failure set for "<init>" still throws out of here.
    if (className != "android.app.Activity") {
        (void)Answer(NativeCall{std::string(className), "<init>", args, Kind::Object, object});
    }
    return object;
}

Value FakeDevice::CallMethod(ObjectRef target, std::string_view method, const Args& args, Kind result) {
    return Answer(NativeCall{ClassOf(target), std::string(method), args, result, target});
}

Value FakeDevice::GetField(ObjectRef target, std::string_view field, Kind kind) {
    // The field name takes the place of the method, so SetRule and SetResult under that name also
    // answer instance field reads.
    return Answer(NativeCall{ClassOf(target), std::string(field), {}, kind, target});
}

void FakeDevice::Release(ObjectRef object) {
    m_objects.erase(object.id);
}

const std::string& FakeDevice::ClassOf(ObjectRef object) const {
    // Gives unknown and released handles an empty string that outlives the call, as a reference is
    // returned.
    static const std::string none;
    auto it = m_objects.find(object.id);
    return it != m_objects.end() ? it->second : none;
}

std::vector<NativeCall> FakeDevice::CallsOf(const std::string& method) const {
    std::vector<NativeCall> out;
    for (const NativeCall& call : m_calls) {
        if (call.method == method) {
            out.push_back(call);
        }
    }
    return out;
}

int FakeDevice::Count(const std::string& method) const {
    return static_cast<int>(CallsOf(method).size());
}

void FakeDevice::Send(const std::string& objectName, const std::string& method, const std::string& payload,
                      int frames) {
    // A delay below 1 is raised to 1: sent in frame 10 with 0, the message is due in frame 11, so
    // it cannot arrive inside the call that sent it.
    m_pending.push_back({Time::frameCount() + (frames < 1 ? 1 : frames), objectName, method, payload});
}

void FakeDevice::Pump() {
    const std::int64_t now = Time::frameCount();
    // Messages sent while delivering wait for a later frame.
    std::deque<Pending> due;
    std::deque<Pending> later;
    // Splits the queue in sending order. At frame 10, messages due at 10, 12 and 9 give 10 then 9
    // for delivery, while 12 stays.
    for (Pending& message : m_pending) {
        (message.dueFrame <= now ? due : later).push_back(std::move(message));
    }
    // The queue is settled before the first delivery, because a receiver may call Send, which
    // appends to m_pending.
    m_pending = std::move(later);
    for (const Pending& message : due) {
        // Written before the delivery, so the message's line precedes those of any calls its
        // receiver makes.
        JournalMessage(message);
        (void)HostDelivery::Deliver(message.objectName, message.method, message.payload);
    }
}

void FakeDevice::Attach(Engine& engine) {
    // Drops an earlier hook first; otherwise attaching twice would leave the old one registered
    // with no handle to remove it.
    Detach();
    m_engine = &engine;
    m_hook = engine.AddPhaseHook(Phase::Update, [this] { Pump(); });
}

void FakeDevice::Detach() {
    if (m_engine != nullptr && m_hook.valid()) {
        (void)m_engine->RemovePhaseHook(m_hook);
    }
    // Clearing both makes a second Detach do nothing, as when the destructor follows an explicit
    // one.
    m_engine = nullptr;
    m_hook = {};
}

// Writes one line per call, with bytes that are not valid UTF-8 replaced, since dump would throw
// on them by default.
void FakeDevice::JournalCall(const NativeCall& call) {
    if (!m_journal) {
        return;
    }
    nlohmann::ordered_json line;
    line["frame"] = Time::frameCount();
    line["dir"] = "call";
    line["class"] = call.classPath;
    line["method"] = call.method;
    // Made an array explicitly so that a call without arguments is written as [] and not null.
    nlohmann::ordered_json args = nlohmann::ordered_json::array();
    for (const Arg& arg : call.args) {
        args.push_back(ArgJson(arg, *this));
    }
    line["args"] = std::move(args);
    *m_journal << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Flushed line by line, so the file can be followed while the program runs.
    m_journal->flush();
}

void FakeDevice::JournalMessage(const Pending& message) {
    if (!m_journal) {
        return;
    }
    nlohmann::ordered_json line;
    line["frame"] = Time::frameCount();
    line["dir"] = "message";
    line["receiver"] = message.method;
    line["payload"] = message.payload;
    *m_journal << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    m_journal->flush();
}

} // namespace eng::native

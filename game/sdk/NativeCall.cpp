// The shared native-call steps of the bridge classes.
#include "game/sdk/NativeCall.h"

namespace Marrowlight::GameSDK::nativecall {

bool OnDevice() {
    return eng::native::NativeBridge::Current().IsDevice();
}

// Makes the call without asking OnDevice first; the commands and queries below do that check
// before they get here.
Value Call(const char* classPath, const char* method, const Args& args, Kind result) {
    return eng::native::NativeBridge::Current().CallStatic(classPath, method, args, result);
}

eng::native::ObjectRef TakeActivity() {
    const Value activity =
        eng::native::NativeBridge::Current().GetStaticField(HOST_PLAYER_CLASS, "currentActivity", Kind::Object);
    // get_if gives null when the value holds another alternative, so an unexpected result becomes
    // an empty ObjectRef instead of throwing.
    const auto* ref = std::get_if<eng::native::ObjectRef>(&activity);
    return ref != nullptr ? *ref : eng::native::ObjectRef{};
}

Value CallWithActivity(const char* classPath, const char* method, const Args& args, Kind result) {
    // Held in a local so that it is destroyed only after Call has returned; the argument list uses
    // the reference until then.
    eng::native::ScopedObject activity(TakeActivity());
    Args all;
    all.reserve(args.size() + 1);
    // The activity must go in first: args {a, b} reach the native method as (activity, a, b).
    all.emplace_back(activity.get());
    all.insert(all.end(), args.begin(), args.end());
    return Call(classPath, method, all, result);
}

void Command(const char* classPath, const char* method, const Args& args) {
    if (OnDevice()) {
        (void)Call(classPath, method, args);
    }
}

// The device check comes before the activity is fetched, so off the device not even the static
// field is read.
void CommandWithActivity(const char* classPath, const char* method, const Args& args) {
    if (OnDevice()) {
        (void)CallWithActivity(classPath, method, args);
    }
}

// The caller picks the off-device answer; on the device offDevice is ignored, whatever the call
// returns.
bool BoolQuery(const char* classPath, const char* method, const Args& args, bool offDevice) {
    return OnDevice() ? eng::native::AsBool(Call(classPath, method, args, Kind::Bool)) : offDevice;
}

std::int32_t IntQuery(const char* classPath, const char* method, const Args& args, std::int32_t offDevice) {
    return OnDevice() ? eng::native::AsInt(Call(classPath, method, args, Kind::Int)) : offDevice;
}

// Off the device this gives 0, which a caller cannot tell from a real 0.
std::int64_t LongQuery(const char* classPath, const char* method, const Args& args) {
    return OnDevice() ? eng::native::AsLong(Call(classPath, method, args, Kind::Long)) : 0;
}

float FloatQuery(const char* classPath, const char* method, const Args& args) {
    return OnDevice() ? eng::native::AsFloat(Call(classPath, method, args, Kind::Float)) : 0.0f;
}

double DoubleQuery(const char* classPath, const char* method, const Args& args) {
    return OnDevice() ? eng::native::AsDouble(Call(classPath, method, args, Kind::Double)) : 0.0;
}

std::string TextQuery(const char* classPath, const char* method, const Args& args) {
    return OnDevice() ? eng::native::AsText(Call(classPath, method, args, Kind::Text)) : std::string();
}

} // namespace Marrowlight::GameSDK::nativecall

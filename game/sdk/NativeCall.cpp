// The shared native-call steps of the bridge classes.
#include "game/sdk/NativeCall.h"

namespace Marrowlight::GameSDK::nativecall {

bool OnDevice() {
    return eng::native::NativeBridge::Current().IsDevice();
}

Value Call(const char* classPath, const char* method, const Args& args, Kind result) {
    return eng::native::NativeBridge::Current().CallStatic(classPath, method, args, result);
}

eng::native::ObjectRef TakeActivity() {
    const Value activity =
        eng::native::NativeBridge::Current().GetStaticField(HOST_PLAYER_CLASS, "currentActivity", Kind::Object);
    const auto* ref = std::get_if<eng::native::ObjectRef>(&activity);
    return ref != nullptr ? *ref : eng::native::ObjectRef{};
}

Value CallWithActivity(const char* classPath, const char* method, const Args& args, Kind result) {
    eng::native::ScopedObject activity(TakeActivity());
    Args all;
    all.reserve(args.size() + 1);
    all.emplace_back(activity.get());
    all.insert(all.end(), args.begin(), args.end());
    return Call(classPath, method, all, result);
}

} // namespace Marrowlight::GameSDK::nativecall

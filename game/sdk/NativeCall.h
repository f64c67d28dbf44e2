// The calling convention every bridge class shares: the device test, the host activity, one static call.
#pragma once

#include <cstdint>
#include <string>

#include "engine/native/NativeBridge.h"

namespace Marrowlight::GameSDK {

/// The host player class whose static object field "currentActivity" is the host activity.
constexpr const char* HOST_PLAYER_CLASS = "com.brine.host.HostPlayerActivity";

namespace nativecall {

using eng::native::Args;
using eng::native::Kind;
using eng::native::Value;

/// Whether the game runs on the device; off it no bridge touches the platform.
[[nodiscard]] bool OnDevice();
/// One static call on a native class; failures reach the caller.
Value Call(const char* classPath, const char* method, const Args& args = {}, Kind result = Kind::Void);
/// The same with the host activity first; the activity handle is released also on failure.
Value CallWithActivity(const char* classPath, const char* method, const Args& args = {}, Kind result = Kind::Void);
/// The host activity (none when the host has none); the caller releases it.
[[nodiscard]] eng::native::ObjectRef TakeActivity();

// Device-only forms: off the device nothing is called and a query answers its off-device value.

/// A static call whose result is not used.
void Command(const char* classPath, const char* method, const Args& args = {});
/// The same with the host activity first.
void CommandWithActivity(const char* classPath, const char* method, const Args& args = {});
[[nodiscard]] bool BoolQuery(const char* classPath, const char* method, const Args& args = {},
                             bool offDevice = false);
[[nodiscard]] std::int32_t IntQuery(const char* classPath, const char* method, const Args& args = {},
                                    std::int32_t offDevice = 0);
[[nodiscard]] std::int64_t LongQuery(const char* classPath, const char* method, const Args& args = {});
[[nodiscard]] float FloatQuery(const char* classPath, const char* method, const Args& args = {});
[[nodiscard]] double DoubleQuery(const char* classPath, const char* method, const Args& args = {});
[[nodiscard]] std::string TextQuery(const char* classPath, const char* method, const Args& args = {});

/// A request the device answers later through the listener; off it `answerHere` answers at once.
template <typename Answer>
void RequestOrAnswer(const char* classPath, const char* method, const Args& args, Answer&& answerHere) {
    if (!OnDevice()) {
        answerHere();
        return;
    }
    (void)Call(classPath, method, args);
}

} // namespace nativecall
} // namespace Marrowlight::GameSDK

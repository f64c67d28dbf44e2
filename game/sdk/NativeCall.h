// The calling convention every bridge class shares: the device test, the host activity, one static call.
#pragma once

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

} // namespace nativecall
} // namespace Marrowlight::GameSDK

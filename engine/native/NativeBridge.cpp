// The installed bridge and the off-device stand-in.
#include "engine/native/NativeBridge.h"

namespace eng::native {

namespace {

// Starts out holding an OffDevice, so Current() has a bridge to dereference before anything is
// installed.
std::unique_ptr<NativeBridge>& Slot() {
    static std::unique_ptr<NativeBridge> s_bridge = std::make_unique<OffDevice>();
    return s_bridge;
}

// Being [[noreturn]], it lets the OffDevice methods end without a return value.
[[noreturn]] void Unreachable(std::string_view what) {
    throw NativeError("off the device: " + std::string(what) + " has no platform to reach");
}

} // namespace

// The reference is good only while that bridge lives, so don't keep it across an Install.
NativeBridge& NativeBridge::Current() {
    return *Slot();
}

std::unique_ptr<NativeBridge> NativeBridge::Install(std::unique_ptr<NativeBridge> bridge) {
    // Moved out first so the old bridge goes to the caller, who may put it back later or let it be
    // destroyed. Null installs a new OffDevice, which keeps the slot filled.
    std::unique_ptr<NativeBridge> previous = std::move(Slot());
    Slot() = bridge ? std::move(bridge) : std::make_unique<OffDevice>();
    return previous;
}

Value OffDevice::CallStatic(std::string_view classPath, std::string_view method, const Args&, Kind) {
    Unreachable(std::string(classPath) + "." + std::string(method));
}

Value OffDevice::GetStaticField(std::string_view classPath, std::string_view field, Kind) {
    Unreachable(std::string(classPath) + "." + std::string(field));
}

ObjectRef OffDevice::NewObject(std::string_view className, const Args&) {
    Unreachable(className);
}

Value OffDevice::CallMethod(ObjectRef, std::string_view method, const Args&, Kind) {
    Unreachable(method);
}

Value OffDevice::GetField(ObjectRef, std::string_view field, Kind) {
    Unreachable(field);
}

} // namespace eng::native

// Named-message delivery to scene objects, with failures caught at the boundary.
#include "engine/native/HostDelivery.h"

#include <exception>
#include <map>

#include "engine/core/Log.h"

namespace eng::native {

namespace {

// A function-local static is built on first use, so registering during static initialization works
// whatever the order of the source files.
std::map<std::string, HostDelivery::Receiver, std::less<>>& Receivers() {
    static std::map<std::string, HostDelivery::Receiver, std::less<>> s_receivers;
    return s_receivers;
}

} // namespace

void HostDelivery::Register(const std::string& objectName, Receiver receiver) {
    Receivers()[objectName] = std::move(receiver);
}

void HostDelivery::Unregister(const std::string& objectName) {
    Receivers().erase(objectName);
}

// Looks the object up, then leaves the method name to its receiver. An unknown object, a receiver
// that answers false and one that throws each log their own message, and all three give false.
bool HostDelivery::Deliver(const std::string& objectName, std::string_view method, const std::string& payload) {
    auto it = Receivers().find(objectName);
    if (it == Receivers().end()) {
        Log::Warning("host message " + std::string(method) + ": no object named " + objectName);
        return false;
    }
    // Copy: the receiver may register or unregister objects while it runs.
    const Receiver receiver = it->second;
    // Nothing thrown by the receiver gets past this block; the second handler takes what does not
    // derive from std::exception.
    try {
        if (!receiver(method, payload)) {
            Log::Warning("host message: " + objectName + " has no receiver " + std::string(method));
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Log::Error("host message " + objectName + "." + std::string(method) + " failed: " + e.what());
    } catch (...) {
        Log::Error("host message " + objectName + "." + std::string(method) + " failed");
    }
    return false;
}

// Drops every registration at once; a receiver running at that moment goes on, as Deliver calls a
// copy.
void HostDelivery::Reset() {
    Receivers().clear();
}

} // namespace eng::native

// The host's delivery of named messages: a receiver operation on a named scene object, one text payload.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng::native {

/// Receivers by scene-object name. A delivery runs on the main thread, one message at a time; a
/// receiver that throws is caught here and logged, so one bad subscriber never takes the loop down.
class HostDelivery {
public:
    /// Answers whether the object has a receiver of that name (and ran it).
    using Receiver = std::function<bool(std::string_view method, const std::string& payload)>;

    /// Registers the receivers of one object; a second registration under the name replaces the first.
    static void Register(const std::string& objectName, Receiver receiver);
    static void Unregister(const std::string& objectName);
    /// Delivers a message; false when no object or no receiver of that name exists (logged) or it threw.
    static bool Deliver(const std::string& objectName, std::string_view method, const std::string& payload);
    static void Reset();
};

} // namespace eng::native

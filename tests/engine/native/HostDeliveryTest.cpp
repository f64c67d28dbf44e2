// The host's delivery of named messages catches a failing receiver at its boundary.
#include "engine/native/HostDelivery.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"

TEST(HostDelivery, AThrowingReceiverIsCaughtAndLoggedAndUnknownNamesAreReported) {
    // The registry is static, so receivers left by other tests are dropped first.
    eng::native::HostDelivery::Reset();
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    // Gives the three outcomes by name: "Boom" throws, "Ok" is handled, anything else is reported
    // as unknown.
    eng::native::HostDelivery::Register("Obj", [](std::string_view method, const std::string&) {
        if (method == "Boom") {
            throw std::runtime_error("subscriber failed");
        }
        return method == "Ok";
    });
    // The exception must end inside Deliver and come back as false, with its text in the log.
    EXPECT_FALSE(eng::native::HostDelivery::Deliver("Obj", "Boom", ""));
    EXPECT_TRUE(log.Contains("subscriber failed"));
    EXPECT_TRUE(eng::native::HostDelivery::Deliver("Obj", "Ok", ""));
    EXPECT_FALSE(eng::native::HostDelivery::Deliver("Obj", "Missing", ""));
    // Fails on the receiver's name, before any method is looked at.
    EXPECT_FALSE(eng::native::HostDelivery::Deliver("Nobody", "Ok", ""));
    eng::native::HostDelivery::Reset();
}

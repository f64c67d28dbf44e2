#include "framework/core/EventHandler.h"

#include <gtest/gtest.h>

#include <string>

using BrineFramework::EventHandler;

namespace {

struct Listener {
    void ByReference(const std::string&) {}
    void ByValue(std::string) {}
};

} // namespace

// Both take a text, so their signatures match: equality must still tell the parameter types apart.
TEST(EventHandler, HandlersOfOneSignatureButOtherParameterTypesAreNotEqual) {
    Listener listener;
    const EventHandler byReference(&listener, &Listener::ByReference);
    const EventHandler byValue(&listener, &Listener::ByValue);
    const EventHandler lambda = EventHandler::Of<std::string>([](std::string) {});
    ASSERT_TRUE(byReference.Accepts<std::string>());
    ASSERT_TRUE(byValue.Accepts<std::string>());
    EXPECT_FALSE(byReference == byValue);
    EXPECT_FALSE(byValue == byReference);
    EXPECT_FALSE(byReference == lambda);
    EXPECT_FALSE(lambda == byReference);
    EXPECT_TRUE(byReference == EventHandler(&listener, &Listener::ByReference));
    EXPECT_TRUE(lambda == EventHandler(lambda));
}

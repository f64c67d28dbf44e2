/*
 * Checks when two type-erased handlers count as equal: they hold the same method on the same
 * target, or one is a copy of the other. Methods taking an argument by value and by const
 * reference accept the same sent argument yet have different pointer types, so equality has to
 * tell the stored types apart before it compares values.
 */
#include "framework/core/EventHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BrineFramework::EventHandler;

namespace {

struct Listener {
    std::vector<std::string> calls;
    void ByValue(int value) { calls.push_back("value " + std::to_string(value)); }
    void ByRef(const int& value) { calls.push_back("ref " + std::to_string(value)); }
};

} // namespace

// Both take an int, so both have one signature; comparing them must not read one as the other's type
// (the UBSan build reports such a cast).
TEST(EventHandler, HandlersOfOneSignatureButDifferentTypesCompareByTheirRealType) {
    Listener a;
    Listener b;
    const EventHandler byValue(&a, &Listener::ByValue);
    const EventHandler byRef(&a, &Listener::ByRef);
    ASSERT_TRUE(byValue.Accepts<int>());
    ASSERT_TRUE(byRef.Accepts<int>());

    struct Case {
        const char* name;
        EventHandler left;
        EventHandler right;
        bool equal;
    };
    // The handlers in each pair share the int signature, so what decides is the method, the target
    // or the kind of callable.
    const std::vector<Case> cases = {
        {"by value against by reference", byValue, byRef, false},
        {"by reference against by value", byRef, byValue, false},
        {"the same method and target", byRef, EventHandler(&a, &Listener::ByRef), true},
        {"the same method, another target", byValue, EventHandler(&b, &Listener::ByValue), false},
        {"a copy", byValue, EventHandler(byValue), true},
        {"a lambda of the same signature", byValue, EventHandler::Of<int>([](int) {}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left == c.right, c.equal);
        // Compared both ways round, since a comparison that trusts the type of its left side could
        // pass one way and misread the other.
        EXPECT_EQ(c.right == c.left, c.equal);
    }
}

namespace {

struct TextListener {
    void ByReference(const std::string&) {}
    void ByValue(std::string) {}
};

} // namespace

TEST(EventHandler, TextHandlersByValueByReferenceAndLambdaAreNotEqual) {
    TextListener listener;
    const EventHandler byReference(&listener, &TextListener::ByReference);
    const EventHandler byValue(&listener, &TextListener::ByValue);
    const EventHandler lambda = EventHandler::Of<std::string>([](std::string) {});
    ASSERT_TRUE(byReference.Accepts<std::string>());
    ASSERT_TRUE(byValue.Accepts<std::string>());
    EXPECT_FALSE(byReference == byValue);
    EXPECT_FALSE(byValue == byReference);
    EXPECT_FALSE(byReference == lambda);
    EXPECT_FALSE(lambda == byReference);
    EXPECT_TRUE(byReference == EventHandler(&listener, &TextListener::ByReference));
    // Closures have no equality of their own in C++, so this has to rest on something that a copy
    // shares with its source.
    EXPECT_TRUE(lambda == EventHandler(lambda));
}

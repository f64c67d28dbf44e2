/*
 * Registers a RectTransform and checks that its anchors follow the screen's safe area as fractions
 * of the screen size. Registering applies the area at once, and later changes are picked up on the
 * next step. Both the handler and the screen keep static state, so the fixture resets them before
 * and after each test.
 */
#include "kit/ui/SafeAreaHandler.h"

#include <gtest/gtest.h>

#include "engine/camera/Screen.h"
#include "kit/KitFixture.h"

namespace {

using kit::SafeAreaHandler;

class SafeAreaHandlerTest : public kittest::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        SafeAreaHandler::Reset();
        eng::Screen::Reset();
    }
    void TearDown() override {
        SafeAreaHandler::Reset();
        eng::Screen::Reset();
        KitFixture::TearDown();
    }
};

} // namespace

TEST_F(SafeAreaHandlerTest, RegisteredNodesFollowTheSafeAreaAndItsChanges) {
    eng::Screen::SetSize(1000, 2000);
    eng::Screen::SetSafeArea(eng::Rect(0.0f, 100.0f, 1000.0f, 1800.0f)); // a notch on top, a bar below
    eng::Node* node = eng::Node::Create("safeArea");
    auto* rect = node->AddComponent<eng::RectTransform>();
    // Starts off zero so that the check below shows registering clears the offset.
    rect->SetOffsetMin({5.0f, 5.0f});
    SafeAreaHandler::RegisterRectTransform(rect);
    // 100 / 2000 gives 0.05 at the bottom, and (100 + 1800) / 2000 gives 0.95 at the top.
    EXPECT_EQ(rect->anchorMin(), (eng::Vec2{0.0f, 0.05f}));
    EXPECT_EQ(rect->anchorMax(), (eng::Vec2{1.0f, 0.95f}));
    EXPECT_EQ(rect->offsetMin(), (eng::Vec2{0.0f, 0.0f}));

    eng::Screen::SetSafeArea(eng::Rect(50.0f, 0.0f, 900.0f, 2000.0f));
    Step();
    EXPECT_EQ(rect->anchorMin(), (eng::Vec2{0.05f, 0.0f}));
    EXPECT_EQ(rect->anchorMax(), (eng::Vec2{0.95f, 1.0f}));

    // Unclamped, x would run from -100 / 1000 = -0.1 to 4900 / 1000 = 4.9; the anchors must stay
    // within 0 to 1.
    eng::Screen::SetSafeArea(eng::Rect(-100.0f, -100.0f, 5000.0f, 5000.0f)); // beyond the screen
    Step();
    EXPECT_EQ(rect->anchorMin(), (eng::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(rect->anchorMax(), (eng::Vec2{1.0f, 1.0f}));

    eng::Destroy(node);
    Step();
    EXPECT_EQ(SafeAreaHandler::RegisteredCount(), 0);
    SafeAreaHandler::RegisterRectTransform(nullptr);
}

/*
 * Checks how queued pointer, key, text and scroll events become per-frame state. Inject calls and
 * HandleSdlEvent only fill a queue; Update drains it into the state that the getters read. A
 * release never shares a frame with the press before it, nor a new press with the release before
 * it: the later event is held back, and everything behind it waits too. Edges, text and scroll
 * last for one Update, while held state persists.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/camera/Screen.h"

namespace engtest {
namespace {

using eng::Input;
using eng::Key;

class InputTest : public ::testing::Test {
protected:
    // The screen is reset as well because SDL positions are flipped by its height; the SDL test
    // counts on the default of 1560.
    void SetUp() override {
        Input::Reset();
        eng::Screen::Reset();
    }
    void TearDown() override { Input::Reset(); }
};

struct Frame {
    bool held, down, up;
};

// Uses EXPECT, so one wrong flag doesn't hide the other two.
void ExpectPointer(const Frame& f) {
    EXPECT_EQ(Input::GetPointer(), f.held);
    EXPECT_EQ(Input::GetPointerDown(), f.down);
    EXPECT_EQ(Input::GetPointerUp(), f.up);
}

// The tap queues a down and an up together. Applied in one frame they would cancel out and code
// polling the held state would miss the tap, so the up waits for the second Update.
TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOverTwoFrames) {
    Input::InjectTap({10, 20});
    Input::Update();
    ExpectPointer({true, true, false});
    EXPECT_EQ(Input::pointerPosition(), (eng::Vec2{10, 20}));
    Input::Update();
    ExpectPointer({false, false, true});
    Input::Update();
    ExpectPointer({false, false, false});
    EXPECT_EQ(Input::queuedCount(), 0u);
}

TEST_F(InputTest, EventsAfterAHeldBackOneWaitWithItInOrder) {
    Input::InjectPointerDown({1, 1});
    Input::InjectPointerUp({2, 2});
    Input::InjectPointerMove({3, 3});
    Input::InjectPointerDown({4, 4});
    // Takes only the down at (1, 1); the up can't join it in the same frame.
    Input::Update();
    EXPECT_EQ(Input::pointerPosition(), (eng::Vec2{1, 1}));
    // Takes the up and the move, then stops at the second down, so the position is (3, 3) and not
    // (4, 4).
    Input::Update();
    ExpectPointer({false, false, true});
    EXPECT_EQ(Input::pointerPosition(), (eng::Vec2{3, 3}));
    Input::Update();
    ExpectPointer({true, true, false});
    EXPECT_EQ(Input::pointerPosition(), (eng::Vec2{4, 4}));
}

// An up without a down raises no edge. Two downs in a row count as one press, but the position
// still follows the later one.
TEST_F(InputTest, RepeatedDownsAndStrayUpsChangeNothing) {
    Input::InjectPointerUp({5, 5});
    Input::Update();
    ExpectPointer({false, false, false});
    Input::InjectPointerDown({0, 0});
    Input::InjectPointerDown({6, 6});
    Input::Update();
    ExpectPointer({true, true, false});
    EXPECT_EQ(Input::pointerPosition(), (eng::Vec2{6, 6}));
}

TEST_F(InputTest, KeysTextAndScrollLastOneFrame) {
    Input::InjectKeyDown(Key::Escape);
    Input::InjectText("你好");
    Input::InjectScroll({0, 1});
    // Scroll steps within one frame add up: 1 + 2 gives 3.
    Input::InjectScroll({0, 2});
    Input::Update();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    // Escape doubles as the back key.
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_EQ(Input::inputString(), "你好");
    EXPECT_EQ(Input::scrollDelta(), (eng::Vec2{0, 3}));
    Input::Update();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_TRUE(Input::inputString().empty());
    EXPECT_EQ(Input::scrollDelta(), (eng::Vec2{0, 0}));
    Input::InjectKeyUp(Key::Escape);
    Input::Update();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST_F(InputTest, SdlEventsMapToPointerKeysAndText) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 60;
    Input::HandleSdlEvent(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    Input::HandleSdlEvent(e); // only the left button is the pointer
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F4;
    Input::HandleSdlEvent(e);
    // Reuses the F4 event, whose type is still SDL_KEYDOWN; only the repeat flag and the key
    // differ.
    e.key.repeat = 1;
    e.key.keysym.sym = SDLK_a;
    Input::HandleSdlEvent(e); // auto-repeat is no new press
    e = {};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "ok");
    Input::HandleSdlEvent(e);
    Input::Update();
    ExpectPointer({true, true, false});
    // Also shows that the right-button event, sent later, didn't move the pointer.
    EXPECT_EQ(Input::pointerPosition(), (eng::Vec2{100, 1500})); // y flipped: 1560 - 60
    EXPECT_TRUE(Input::GetKeyDown(Key::F4));
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_EQ(Input::inputString(), "ok");
}

TEST(Key, NamesReadBackAndAliasesAreAccepted) {
    // Starts at 1, leaving out the key of value 0.
    for (int i = 1; i < eng::KEY_COUNT; ++i) {
        const auto key = static_cast<Key>(i);
        SCOPED_TRACE(std::string(eng::KeyName(key)));
        EXPECT_EQ(eng::KeyFromName(eng::KeyName(key)), key);
    }
    EXPECT_EQ(eng::KeyFromName("Escape"), Key::Escape);
    EXPECT_EQ(eng::KeyFromName("return"), Key::Return);
    // An unknown name gives nullopt rather than some default key.
    EXPECT_EQ(eng::KeyFromName("nosuchkey"), std::nullopt);
}

} // namespace
} // namespace engtest

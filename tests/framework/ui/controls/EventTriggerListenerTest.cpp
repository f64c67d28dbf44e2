/*
 * Checks how pointer input on a node becomes down, up, click and long-press events. The fixture
 * puts a listener on a 200 x 200 image and has each watched event append its name to one list, so
 * a test compares both which events came and in what order.
 */
#include "framework/ui/controls/EventTriggerListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/UiFixture.h"

namespace {

class EventTriggerListenerTest : public engtest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        eng::Node* target = MakeImage(MakeCanvas(), "Target", {0, 0}, {200, 200})->node();
        listener = EventTriggerListener::Get(target);
        Watch(listener->onPointerDown, "down");
        Watch(listener->onPointerUp, "up");
        Watch(listener->onClick, "click");
        Watch(listener->onLongPress, "long");
    }
    void Watch(UIEvent<eng::PointerEventData>& event, std::string name) {
        // The name is captured by value because the lambda outlives this call.
        event.AddListener([this, name](eng::Node* n, eng::PointerEventData* data) {
            EXPECT_EQ(n, listener->node());
            events.push_back(name + (data == nullptr ? "(no data)" : ""));
        });
    }
    EventTriggerListener* listener = nullptr;
    std::vector<std::string> events;
};

TEST_F(EventTriggerListenerTest, GetAddsTheListenerOnceAndAnswersNoneForNoNode) {
    EXPECT_EQ(EventTriggerListener::Get(listener->node()), listener);
    EXPECT_EQ(listener->node()->GetComponents<EventTriggerListener>().size(), 1u);
    EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
}

TEST_F(EventTriggerListenerTest, ShortTapDeliversDownUpAndClick) {
    Tap(Center());
    // A long press still pending after the release would fire within this second.
    StepTime(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventTriggerListenerTest, PressHeldHalfASecondOfUnscaledTimeFiresLongPressOnceAndDropsTheClick) {
    // With the time scale at 0 only unscaled time moves. The press has lasted about 0.4 s at the
    // first check and 0.6 s after the next step, past the half second; the further second shows
    // that the event does not repeat.
    eng::Time::SetTimeScale(0.0f);
    eng::Input::InjectPointerDown(Center());
    Step();
    StepTime(0.4);
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));
    StepTime(0.2);
    StepTime(1.0);
    eng::Input::InjectPointerUp(Center());
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "long(no data)", "up"}));
    // The flag outlives the release. The tap below still gives a click, so the earlier long press
    // does not carry over.
    EXPECT_TRUE(listener->isLongPress());

    // The next press starts over.
    events.clear();
    Tap(Center());
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventTriggerListenerTest, RemovedListenerIsNotCalled) {
    UIEventHandle<BaseEventData> handle = [this](eng::Node*, BaseEventData*) { events.push_back("select"); };
    // The same handle object goes to AddListener and RemoveListener, which is how the listener is
    // found again.
    listener->onSelect.AddListener(handle);
    listener->OnSelect();
    listener->onSelect.RemoveListener(handle);
    listener->OnSelect();
    EXPECT_EQ(events, (std::vector<std::string>{"select"}));
}

} // namespace

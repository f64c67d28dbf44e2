// The module base: listeners recorded only when the bus takes them, and dropped together.
#include "game/app/data/BaseData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/EventDispatcher.h"
#include "framework/core/GameEvent.h"

using app::BaseData;

namespace {

using BrineFramework::EventDispatcher;
using BrineFramework::GameEvent;

// The tests count the listeners on these ids through the static bus, so another listener on the
// same id would upset the counts.
constexpr int EVENT_A = 880101;
constexpr int EVENT_B = 880102;

class ProbeData final : public BaseData {
public:
    void OnInit() override {
        AddDataEvent(EVENT_A, this, &ProbeData::OnText);
        AddDataEvent(EVENT_A, this, &ProbeData::OnText); // refused by the bus: not recorded twice
        // The event's argument type is spelled out here because it cannot be deduced from a
        // lambda, while the member-function form above takes it from OnText.
        AddDataEvent<int>(EVENT_B, [this](int value) { numbers.push_back(value); });
    }
    void OnReset() override {}
    void OnRemove() override {}
    void OnText(const std::string& text) { texts.push_back(text); }

    std::vector<std::string> texts;
    std::vector<int> numbers;
};

} // namespace

TEST(BaseData, RecordsAcceptedListenersAndOnClearRemovesThemFromTheBus) {
    ProbeData probe;
    probe.OnInit();
    // EVENT_A was added twice but is listed once, so the record agrees with what the bus accepted.
    EXPECT_EQ(probe.ListEventTypes(), (std::vector<int>{EVENT_A, EVENT_B}));
    GameEvent::Send(EVENT_A, std::string("hi"));
    GameEvent::Send(EVENT_B, 7);
    EXPECT_EQ(probe.texts, std::vector<std::string>{"hi"});
    EXPECT_EQ(probe.numbers, std::vector<int>{7});

    probe.OnClear();
    EXPECT_TRUE(probe.ListEventTypes().empty());
    // These sends come after the clear, so the unchanged sizes below show that the bus itself let
    // go of the listeners, not just the module's own list.
    GameEvent::Send(EVENT_A, std::string("again"));
    GameEvent::Send(EVENT_B, 8);
    EXPECT_EQ(probe.texts.size(), 1U);
    EXPECT_EQ(probe.numbers.size(), 1U);
}

TEST(BaseData, AModuleDestroyedWithoutClearLeavesNoListenerBehind) {
    {
        ProbeData probe;
        probe.OnInit();
        ASSERT_EQ(EventDispatcher::Find(EVENT_A)->Listeners().size(), 1U);
    }
    // Both listeners point back to the probe, so one left on the bus would be called on a
    // destroyed object. Find must still return an entry after its last listener has gone, since
    // the result is dereferenced.
    EXPECT_TRUE(EventDispatcher::Find(EVENT_A)->Listeners().empty());
    EXPECT_TRUE(EventDispatcher::Find(EVENT_B)->Listeners().empty());
}

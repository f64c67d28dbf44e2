/*
 * Checks toggles on their own and in a group, mostly by tapping the screen as a player would. Each
 * toggle made here writes its name and new state into one shared log, so the tests can check which
 * changes were announced and in what order. The group tests cover the rule of keeping one toggle
 * on, the state after joining, and leaving the group by being disabled or destroyed.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

using eng::Toggle;
using eng::ToggleGroup;

class ToggleTest : public UiFixture {
protected:
    void SetUp() override {
        // Must come first: it resets the UI state and installs the UI in which the canvas is then
        // built.
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    // The starting state is set silently and the listener is added last, so nothing done while
    // building reaches the log.
    Toggle* MakeToggle(const char* name, eng::Vec2 position, bool on, ToggleGroup* group = nullptr) {
        eng::Node* n = MakeImage(canvas, name, position, {80, 80})->node();
        auto* t = n->AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(on);
        t->SetGraphic(MakeImage(n, "Check", {}, {40, 40}));
        t->SetGroup(group);
        // The listener keeps the bare name pointer, so the name must outlive the toggle, as a
        // string literal does.
        t->onValueChanged += [this, name](bool v) { changes.push_back(std::string(name) + (v ? "+" : "-")); };
        return t;
    }
    eng::Node* canvas = nullptr;
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, ClickFlipsItAndShowsTheCheckMarkWhileOn) {
    Toggle* t = MakeToggle("Music", {}, false);
    // The check mark is hidden through the alpha of its tint. Its node stays active.
    EXPECT_FLOAT_EQ(t->graphic()->tint().a, 0.0f);
    Tap(Center());
    EXPECT_TRUE(t->isOn());
    EXPECT_FLOAT_EQ(t->graphic()->tint().a, 1.0f);
    Tap(Center());
    EXPECT_FALSE(t->isOn());
    const std::vector<std::string> expected = {"Music+", "Music-"};
    EXPECT_EQ(changes, expected);
    t->SetIsOnWithoutNotify(true);
    // The silent setter changes the state, but the log keeps its two entries.
    EXPECT_EQ(changes.size(), 2u);
    t->SetInteractable(false);
    Tap(Center());
    EXPECT_TRUE(t->isOn());
}

TEST_F(ToggleTest, GroupKeepsOneOnUnlessSwitchingOffIsAllowed) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {-100, 0}, true, group);
    Toggle* b = MakeToggle("B", {100, 0}, false, group);
    // The toggles are 80 wide and 200 apart, A over x 220..300 and B over 420..500, so this tap
    // can only hit B.
    Tap(Center({100, 0}));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    Tap(Center({100, 0})); // the last one on stays on
    EXPECT_TRUE(b->isOn());
    // The toggle going off is announced before the one coming on. The second tap on B adds
    // nothing, since its state never changed.
    const std::vector<std::string> expected = {"A-", "B+"};
    EXPECT_EQ(changes, expected);

    group->SetAllowSwitchOff(true);
    Tap(Center({100, 0}));
    EXPECT_FALSE(b->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, GroupStartsWithExactlyOneOn) {
    struct Case {
        const char* name;
        bool aOn, bOn;
        bool aAfter, bAfter;
    };
    const Case cases[] = {
        {"none on: the first is turned on", false, false, true, false},
        {"two on: the first stays", true, true, true, false},
        {"one on: unchanged", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* holder = MakeRect(canvas, "Group", {}, {10, 10});
        auto* group = holder->AddComponent<ToggleGroup>();
        Toggle* a = MakeToggle("A", {}, c.aOn, nullptr);
        Toggle* b = MakeToggle("B", {}, c.bOn, nullptr);
        // Joined directly, as a loaded view would: no turning off on the way in.
        group->RegisterToggle(*a);
        group->RegisterToggle(*b);
        // The states are checked after one frame. With both on, A, the first to be created and
        // registered, stays on and B goes off.
        Step();
        EXPECT_EQ(a->isOn(), c.aAfter);
        EXPECT_EQ(b->isOn(), c.bAfter);
        // The toggles are children of the canvas, not of the holder, so all three nodes are
        // removed one by one. Otherwise they would still be there in the next case.
        eng::DestroyImmediate(holder);
        eng::DestroyImmediate(a->node());
        eng::DestroyImmediate(b->node());
    }
}

TEST_F(ToggleTest, DisabledToggleLeavesItsGroup) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {}, true, group);
    Toggle* b = MakeToggle("B", {}, false, group);
    a->SetEnabled(false);
    // A is still on itself, but a disabled toggle no longer counts for the group.
    EXPECT_FALSE(group->AnyTogglesOn());
    b->SetIsOn(true);
    EXPECT_TRUE(a->isOn()); // not in the group any more
    eng::DestroyImmediate(b->node());
    // B is gone and A has left, so the group finds nothing although A is still on.
    EXPECT_EQ(group->GetFirstActiveToggle(), nullptr);
}

} // namespace
} // namespace engtest

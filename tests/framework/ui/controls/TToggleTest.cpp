/*
 * Checks that a TToggle keeps its label colour and its on and off nodes in line with its state,
 * whether the state changes by tap, by SetIsOn or silently. SetUp wires a label and two nodes to a
 * toggle that starts off, then steps a frame so that each test begins with the off look applied.
 */
#include "framework/ui/controls/TToggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using BrineFramework::TToggle;

class TToggleTest : public engtest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        eng::Node* canvas = MakeCanvas();
        eng::Node* n = MakeImage(canvas, "Toggle", {0, 0}, {100, 100})->node();
        toggle = n->AddComponent<TToggle>();
        toggle->SetIsOnWithoutNotify(false);
        label = MakeRect(n, "Label", {0, 0}, {100, 30})->AddComponent<eng::Text>();
        on = MakeRect(n, "On", {0, 0}, {10, 10});
        off = MakeRect(n, "Off", {0, 0}, {10, 10});
        toggle->SetToggleLabel(label);
        toggle->SetSelectNode(on);
        toggle->SetNoSelectNode(off);
        Step();
    }
    TToggle* toggle = nullptr;
    eng::Text* label = nullptr;
    eng::Node* on = nullptr;
    eng::Node* off = nullptr;
};

TEST_F(TToggleTest, SwitchedOnItShowsTheOnNodeAndColoursTheLabelBlack) {
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(label->color(), eng::Color::White());

    Tap(Center());
    ASSERT_TRUE(toggle->isOn());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(label->color(), (eng::Color{0, 0, 0, 1}));

    toggle->SetIsOn(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_EQ(label->color(), eng::Color::White());
}

TEST_F(TToggleTest, ItsOwnLookChangesBeforeTheListenersAddedLater) {
    std::vector<bool> seen;
    // The listener notes whether the on node is already active at the moment it is called. A
    // single true shows both that the toggle updated its own look first and that one change
    // notifies once.
    toggle->onValueChanged += [&](bool) { seen.push_back(on->activeSelf()); };
    toggle->SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
}

TEST_F(TToggleTest, SettersRecolourAndReshowByTheCurrentState) {
    // Switching silently tells no listener, so the colours and nodes checked below must come from
    // the setters reading the current state.
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetSelectColor({1, 0, 0, 1});
    EXPECT_EQ(label->color(), (eng::Color{1, 0, 0, 1}));
    toggle->SetNoSelectColor({0, 1, 0, 1});
    EXPECT_EQ(label->color(), (eng::Color{1, 0, 0, 1})) << "the off colour waits for the off state";
    eng::Node* badge = MakeRect(toggle->node(), "Badge", {0, 0}, {10, 10});
    // Hidden first, so that being active afterwards can only be the work of SetSelectNode on a
    // toggle that is on.
    badge->SetActive(false);
    toggle->SetSelectNode(badge);
    EXPECT_TRUE(badge->activeSelf());
}

TEST_F(TToggleTest, AudioIdsAreReplacedOnlyWhenGiven) {
    // The two ids change independently: this call leaves the first at 1058, and the next one
    // leaves the second at the 9 set here.
    toggle->SetAudioId("", "9");
    EXPECT_EQ(toggle->AudioIdOne, "1058");
    EXPECT_EQ(toggle->AudioCancle, "9");
    toggle->SetAudioId("7", "");
    EXPECT_EQ(toggle->AudioIdOne, "7");
    EXPECT_EQ(toggle->AudioCancle, "9");
}

} // namespace

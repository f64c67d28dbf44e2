/*
 * Checks which selection state a button shows for hover, press and disabling, and how that state
 * reaches its image as a tint or a sprite. The fixture puts a recording button on the same node as
 * the image, so tests can look at both the state changes and the visible result. Pointer and group
 * changes need a frame step before they are read, while SetInteractable on the button shows at
 * once.
 */
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

/// Counts the transitions it is asked to show.
class Probe : public eng::Button {
public:
    std::vector<eng::SelectionState> states;

protected:
    // The base class runs first so the image really changes; the state is then recorded.
    void DoStateTransition(eng::SelectionState state, bool instant) override {
        eng::Button::DoStateTransition(state, instant);
        states.push_back(state);
    }
};

class SelectableTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        image = MakeImage(canvas, "Button", {}, {100, 100});
        button = image->node()->AddComponent<Probe>();
    }
    eng::Node* canvas = nullptr;
    eng::Image* image = nullptr;
    Probe* button = nullptr;
};

TEST_F(SelectableTest, ColourTintFollowsHoverPressAndDisable) {
    const eng::ColorBlock& colors = button->colors();
    EXPECT_EQ(image->tint(), colors.normalColor);
    eng::Input::InjectPointerMove(Center());
    Step();
    EXPECT_EQ(button->currentSelectionState(), eng::SelectionState::Highlighted);
    EXPECT_EQ(image->tint(), colors.highlightedColor);
    eng::Input::InjectPointerDown(Center());
    Step();
    EXPECT_EQ(image->tint(), colors.pressedColor);
    eng::Input::InjectPointerUp(Center());
    Step();
    // The pointer is still over the button after the release, so it goes back to highlighted and
    // not to normal.
    EXPECT_EQ(image->tint(), colors.highlightedColor);
    button->SetInteractable(false);
    // Checked without a frame step: the tint has to change within the call.
    EXPECT_EQ(image->tint(), colors.disabledColor);
}

TEST_F(SelectableTest, GroupThatStopsInteractionShowsOnTheNextFrame) {
    auto* group = canvas->AddComponent<eng::CanvasGroup>();
    Step();
    // Drops the states recorded during setup, so the list compared below holds just the two group
    // changes, one entry for each.
    button->states.clear();
    group->SetInteractable(false);
    Step();
    EXPECT_EQ(button->currentSelectionState(), eng::SelectionState::Disabled);
    group->SetInteractable(true);
    Step();
    EXPECT_EQ(button->currentSelectionState(), eng::SelectionState::Normal);
    const std::vector<eng::SelectionState> expected = {eng::SelectionState::Disabled, eng::SelectionState::Normal};
    EXPECT_EQ(button->states, expected);
}

TEST_F(SelectableTest, SpriteSwapShowsStateSpritesAndRestoresTheImagesOwn) {
    image->SetSprite("Assets/GameRes/Sprites/btn.png");
    button->SetTransition(eng::Transition::SpriteSwap);
    // The second sprite is for pressed and the fourth for disabled, as the checks below show.
    button->SetStateSprites("", "Assets/GameRes/Sprites/btn_down.png", "", "Assets/GameRes/Sprites/btn_grey.png");
    eng::Input::InjectPointerDown(Center());
    Step();
    EXPECT_EQ(image->sprite(), "Assets/GameRes/Sprites/btn_down.png");
    eng::Input::InjectPointerUp(Center());
    Step();
    EXPECT_EQ(image->sprite(), "Assets/GameRes/Sprites/btn.png"); // highlighted has no sprite of its own
    button->SetInteractable(false);
    EXPECT_EQ(image->sprite(), "Assets/GameRes/Sprites/btn_grey.png");
    button->SetEnabled(false);
    // Switching the component off gives the image its own sprite back, even though the button is
    // still not interactable.
    EXPECT_EQ(image->sprite(), "Assets/GameRes/Sprites/btn.png");
    EXPECT_EQ(image->tint(), eng::Color::White());
}

TEST_F(SelectableTest, PressRaisesOnClickOnlyWhenInteractable) {
    int clicks = 0;
    button->onClick += [&clicks] { ++clicks; };
    button->Press();
    button->SetInteractable(false);
    button->Press();
    // The first press counts; the second comes after interaction was turned off and raises
    // nothing.
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engtest

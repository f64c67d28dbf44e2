/*
 * Checks how a slider limits its value, shows it through the anchors of a fill rectangle and takes
 * it from the pointer. The fixture stretches a fill area over the 200 wide slider, so anchors from
 * 0 to 1 span its full length. Changes are recorded through onValueChanged.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

using eng::Slider;

class SliderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        eng::Node* canvas = MakeCanvas();
        eng::Node* n = MakeRect(canvas, "Slider", {}, {200, 20});
        slider = n->AddComponent<Slider>();
        eng::Node* area = MakeRect(n, "Fill Area", {}, {});
        area->GetComponent<eng::RectTransform>()->Stretch();
        fill = MakeImage(area, "Fill", {}, {})->rectTransform();
        // With no size of its own, the fill's extent comes from its anchors alone, which is why
        // the tests read those.
        fill->SetSizeDelta({0, 0});
        MakeImage(n, "Background", {}, {200, 20}); // the raycast target under the pointer
        slider->SetFillRect(fill);
        slider->onValueChanged += [this](float v) { values.push_back(v); };
    }
    Slider* slider = nullptr;
    eng::RectTransform* fill = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, ValueIsClampedAndRoundedAndShownByTheFill) {
    struct Case {
        const char* name;
        float min, max;
        bool whole;
        float set;
        float value;
        float fillMax;
    };
    // The fill ends at the value's place in the range: 2 in 0 to 10 gives 0.2, and 10 in 10 to 20
    // gives 0.
    const Case cases[] = {
        {"inside", 0, 1, false, 0.25f, 0.25f, 0.25f},
        {"above", 0, 1, false, 3.0f, 1.0f, 1.0f},
        {"below", 10, 20, false, -1.0f, 10.0f, 0.0f},
        {"whole numbers round half to even", 0, 10, true, 2.5f, 2.0f, 0.2f},
        {"not a number reads as the minimum", 0, 1, false, NAN, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rounding and range are set before the value, which is fitted to them.
        slider->SetWholeNumbers(c.whole);
        slider->SetRange(c.min, c.max);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        EXPECT_FLOAT_EQ(fill->anchorMax().x, c.fillMax);
    }
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
    eng::Input::InjectPointerDown(Center({-50, 0})); // a quarter along
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    eng::Input::InjectPointerMove(Center({60, 5}));
    Step();
    // 60 right of the centre is 160 of 200 along. The 5 upwards has no effect on a horizontal
    // slider.
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    eng::Input::InjectPointerMove(Center({500, 0}));
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    eng::Input::InjectPointerUp(Center({500, 0}));
    Step();
    // The release happens where the last move ended, so it adds no fourth entry.
    const std::vector<float> expected = {0.25f, 0.8f, 1.0f};
    EXPECT_EQ(values, expected);
}

TEST_F(SliderTest, ReversedDirectionFillsFromTheOtherEnd) {
    slider->SetDirection(eng::SliderDirection::RightToLeft);
    slider->SetValue(0.25f);
    // The fill grows from the right, so 0.25 covers 0.75 to 1.
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
    eng::Input::InjectPointerDown(Center({-50, 0}));
    Step();
    // The press is a quarter along from the left, which is three quarters from the right, where
    // the range now starts.
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

} // namespace
} // namespace engtest

// The toast: its heights by the number alive, its unscaled motion and its end.
#include "game/meta/AlertDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/meta/MetaFixture.h"

using meta::AlertDlg;

namespace {

// Opens toasts with ShowDlg, steps time and reads them back from the UI module's open panels. A
// toast's height depends on how many are alive, so the tests control how far apart the toasts
// open. The motion must also run while the time scale is zero.
class AlertDlgTest : public metatest::MetaFixture {
protected:
    // The shared pointers keep a toast object alive after its panel closes, so ask again to learn
    // which ones are still open.
    static std::vector<std::shared_ptr<AlertDlg>> Toasts() {
        std::vector<std::shared_ptr<AlertDlg>> out;
        for (const auto& [id, panel] : UI().Panels()) {
            if (auto toast = std::dynamic_pointer_cast<AlertDlg>(panel)) {
                out.push_back(toast);
            }
        }
        return out;
    }
    static float BoxY(const AlertDlg& toast) {
        return Part<eng::RectTransform>(toast, "nineBg")->anchoredPosition().y;
    }
};

} // namespace

TEST_F(AlertDlgTest, EachLaterToastStandsHigherUpToTheCeiling) {
    // Seven toasts 0.1 s apart: the highest point each one reaches, in the order they opened.
    std::vector<std::string> order;
    std::map<std::string, float> highest;
    for (int frame = 0; frame < 150; ++frame) {
        // Opens a toast at frames 0, 6, 12 and so on up to 36; the remaining frames let the last
        // one finish.
        if (frame % 6 == 0 && frame / 6 < 7) {
            AlertDlg::ShowDlg("toast " + std::to_string(frame / 6));
        }
        Step();
        for (const auto& toast : Toasts()) {
            // The first sighting records the opening order and starts the maximum from a real
            // height.
            if (!highest.contains(toast->panelId())) {
                order.push_back(toast->panelId());
                highest[toast->panelId()] = BoxY(*toast);
            }
            highest[toast->panelId()] = std::max(highest[toast->panelId()], BoxY(*toast));
        }
    }
    // Each step is 64 up from 150. The sixth reaches 150 + 5 * 64 = 470, and the seventh would be
    // at 534 but stays at the ceiling.
    const float expected[] = {150, 214, 278, 342, 406, 470, 470};
    ASSERT_EQ(order.size(), 7U);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(highest[order[i]], expected[i], 0.01f);
    }
    EXPECT_TRUE(Toasts().empty()) << "each toast goes by itself";
    EXPECT_EQ(AlertDlg::haveCount(), 0);
}

TEST_F(AlertDlgTest, TheToastShowsItsText) {
    AlertDlg::ShowDlg("hello");
    StepTime(0.1);
    const auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 1U);
    EXPECT_EQ(Part<eng::Text>(*toasts[0], "nineBg/tipText")->text(), "hello");
}

TEST_F(AlertDlgTest, ToastsOfOneFrameShareOneHeight) {
    AlertDlg::ShowDlg("a");
    AlertDlg::ShowDlg("b");
    StepTime(0.7);
    const auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 2U);
    // Both stand at 150 + 64: the height follows the number alive when the toast is placed, not
    // the order of the calls.
    EXPECT_FLOAT_EQ(BoxY(*toasts[0]), 214.0f);
    EXPECT_FLOAT_EQ(BoxY(*toasts[1]), 214.0f);
}

TEST_F(AlertDlgTest, AToastMovesFadesAndGoesWhileTheGameIsPaused) {
    eng::Time::SetTimeScale(0.0f);
    AlertDlg::ShowDlg("paused");
    StepTime(0.6);
    const auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 1U);
    EXPECT_FLOAT_EQ(BoxY(*toasts[0]), 150.0f);
    EXPECT_FLOAT_EQ(Part<eng::CanvasGroup>(*toasts[0], "nineBg")->alpha(), 1.0f);
    StepTime(0.6);
    // The local vector still holds the toast, so the open panels are asked again.
    EXPECT_TRUE(Toasts().empty());
    eng::Time::SetTimeScale(1.0f);
}

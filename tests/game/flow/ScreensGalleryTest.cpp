// The gallery's guide mask entry: the in-level page dimmed all over but for its hint button, without seams.
#include "game/flow/ScreensGallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/camera/Screen.h"
#include "game/app/Gallery.h"
#include "game/flow/DrawnPixels.h"
#include "game/flow/GameFlowFixture.h"
#include "game/flow/PUUIBehavior.h"
#include "game/flow/PUUIController.h"
#include "game/flow/UIGame.h"

using flow::UIGame;

namespace {

class ScreensGalleryTest : public flowtest::GameFlowFixture {
protected:
    static const app::Gallery::Entry* EntryOf(const std::string& className) {
        app::Gallery::RegisterAll();
        const auto& entries = app::Gallery::Entries();
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const app::Gallery::Entry& e) { return e.className == className; });
        return it != entries.end() ? &*it : nullptr;
    }
};

} // namespace

TEST_F(ScreensGalleryTest, TheGuideMaskDimsTheInLevelPageAllButItsHintButton) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    StepTime(0.5);
    UIGame* page = kit::PageManager::GetPage<UIGame>();
    const flow::PUUIBehavior* hint = page->PowerUpsUIController()->GetPanel(flow::PUType::Hint);
    ASSERT_NE(hint, nullptr);
    std::vector<eng::Vec2> spots{flowtest::ScreenPointOf(hint->node()),
                                 flowtest::ScreenPointOf(page->Part(UIGame::Element::TopBar), 0.5f, 0.1f)};
    // A column down the left edge, far from the hole: every row of it is dimmed alike.
    for (int y = 2; y < eng::Screen::height() - 2; ++y) {
        spots.push_back({12.0f, static_cast<float>(y)});
    }
    const std::vector<int> before = flowtest::BrightnessAt(spots, "gallery_guide_before");
    const app::Gallery::Entry* entry = EntryOf("GuideController");
    ASSERT_NE(entry, nullptr);
    entry->open();
    StepTime(entry->settleSeconds);
    const std::vector<int> during = flowtest::BrightnessAt(spots, "gallery_guide_during");
    ASSERT_EQ(during.size(), before.size());
    EXPECT_NEAR(during[0], before[0], 8) << "the hint button shows through the hole";
    EXPECT_LT(during[1], before[1] * 3 / 4) << "the top bar is dimmed";
    int unevenRows = 0;
    for (std::size_t i = 2; i < spots.size(); ++i) {
        if (before[i] >= 40 && (during[i] * 100 < before[i] * 35 || during[i] * 100 > before[i] * 65)) {
            ++unevenRows; // a seam where two pieces of the cover overlap, or a gap between them
        }
    }
    EXPECT_EQ(unevenRows, 0);
    entry->close();
    Step();
}

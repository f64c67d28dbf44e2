// The game scene's pages as drawn: every page, shown at once, under every layer of the UI root.
#include "game/flow/GamePages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/UIGraphicOrder.h"
#include "framework/ui/UIModule.h"
#include "game/flow/GameFlowFixture.h"

namespace {

class GamePagesTest : public flowtest::GameFlowFixture {};

} // namespace

TEST_F(GamePagesTest, EveryPageDrawsUnderEveryPanelLayer) {
    Boot(true, 3);
    Step();
    kit::PageManager* pages = kit::PageManager::instance();
    ASSERT_NE(pages, nullptr);
    // Each page's own canvas, if it has one, draws when the page is drawn; drawing them all at once puts every
    // page canvas in the order.
    for (eng::Canvas* canvas : pages->node()->GetComponentsInChildren<eng::Canvas>(true)) {
        canvas->node()->SetActive(true);
        canvas->SetEnabled(true);
    }
    Step();
    eng::UIGraphicOrder order;
    order.Build();
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    const eng::Node* layerRoot = ui->UILayerRoot()->node();
    int lastPage = -1;
    int firstLayer = static_cast<int>(order.batches().size());
    int pageBatches = 0;
    for (int i = 0; i < static_cast<int>(order.batches().size()); ++i) {
        const eng::Node* node = order.batches()[static_cast<std::size_t>(i)].canvas->node();
        if (node == pages->node() || node->IsChildOf(pages->node())) {
            lastPage = i;
            ++pageBatches;
        } else if (node->IsChildOf(layerRoot)) {
            firstLayer = std::min(firstLayer, i);
        }
    }
    EXPECT_GE(pageBatches, 2) << "the page canvas and the settings page's own";
    EXPECT_LT(lastPage, firstLayer);
}

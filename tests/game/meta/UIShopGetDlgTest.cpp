// The purchase result: layouts for one to five awards, icons and counts, each award granted once.
#include "game/meta/UIShopGetDlg.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GPUserDataManager.h"
#include "game/meta/MetaFixture.h"
#include "game/app/data/PayData.h"
#include "game/app/data/ShopData.h"
#include "game/meta/UIGameFunc.h"

using meta::UIGameFunc;
using meta::UIShopGetDlg;

using app::GPUserDataManager;
using app::GameData;

namespace {

using Row = std::shared_ptr<const cfg::Game::ShopCfg>;

// Builds a shop row in which only the awards vary. Each award is a string of item type and count,
// such as "4,500" for 500 coins; the tests also use 2 for shuffles and 3 for undos.
Row RowOf(std::vector<std::string> awards) {
    return std::make_shared<cfg::Game::ShopCfg>(1, 1, "ShopBigName1", "", std::move(awards), 0, 0, 0, 0);
}

class UIShopGetDlgTest : public metatest::MetaFixture {
protected:
    // This returns a value, so it can only use a non-fatal check: GoogleTest's ASSERT macros need
    // a function that returns void.
    std::shared_ptr<UIShopGetDlg> Open() {
        auto dlg = UI().OpenPanel<UIShopGetDlg>();
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }
    static GPUserDataManager& Save() { return *GPUserDataManager::Instance(); }
    eng::Node* Node(const UIShopGetDlg& dlg, const std::string& path) { return dlg.viewNode()->Find(path); }
    // Turns a zero-based slot into its node path. Slots 0 and 1 are on the first line and the rest
    // on the second, while the cell numbers start at 1 and run on across both, so slot 2 is
    // line2/cell3.
    static std::string CellPath(int i) { return std::string("Frame/Awards/") + (i < 2 ? "line1" : "line2") + "/cell" +
                                                std::to_string(i + 1); }
};

} // namespace

TEST_F(UIShopGetDlgTest, TheLayoutFollowsTheNumberOfAwards) {
    struct Case {
        int awards;
        bool line2;
        float scale;
    };
    // A single award is drawn larger, at 1.6, and two or more at 1.2. The second line appears from
    // the third award on.
    const Case cases[] = {{1, false, 1.6f}, {2, false, 1.2f}, {3, true, 1.2f}, {4, true, 1.2f}, {5, true, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awards);
        std::vector<std::string> awards;
        for (int i = 0; i < c.awards; ++i) {
            awards.push_back("3,1");
        }
        // The save data carries over from one case to the next, so the starting count is read
        // again each time.
        const int undos = Save().GetUndoItemCount();
        auto dlg = Open();
        dlg->ShowAwards(RowOf(awards));
        EXPECT_EQ(Node(*dlg, "Frame/Awards/line2")->activeSelf(), c.line2);
        for (int i = 0; i < UIShopGetDlg::SLOT_COUNT; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Node(*dlg, "Frame/Awards/cellBg" + std::to_string(i + 1))->activeSelf(), i < c.awards);
            if (i < c.awards) {
                EXPECT_FLOAT_EQ(Node(*dlg, CellPath(i))->transform().localScale().x, c.scale);
            }
        }
        // The cells and the grants have different limits: five awards fill five cells but add only
        // 4 undos.
        EXPECT_EQ(Save().GetUndoItemCount(), undos + std::min(c.awards, 4)) << "awards past the fourth are not granted";
        (void)UI().DestroyPanel<UIShopGetDlg>();
    }
}

TEST_F(UIShopGetDlgTest, CoinsShowTheirPackIconAndItemsTheirAwardIcon) {
    const int coins = Save().GetCoin();
    const int shuffles = Save().GetShuffleItemCount();
    auto dlg = Open();
    dlg->ShowAwards(RowOf({"4,500", "2,3"}));
    // ShowAwards grants straight away, so the player keeps the items even if the dialog is never
    // confirmed. The button at the end only closes it.
    EXPECT_EQ(Save().GetCoin(), coins + 500) << "granted before the claim";
    EXPECT_EQ(Save().GetShuffleItemCount(), shuffles + 3);
    // The coin picture depends on the amount, so its name is asked for with 500. The picture of an
    // item depends on its type alone, hence item_2 for the shuffles.
    const std::string coinIcon = GameData::Shop()->GetCoinSpritePathByCnt(500);
    EXPECT_NE(Part<eng::Image>(*dlg, CellPath(0) + "/Icon")->sprite().find("ShopIcon/" + coinIcon + ".png"),
              std::string::npos);
    EXPECT_EQ(Part<eng::Text>(*dlg, CellPath(0) + "/Count")->text(), "x500");
    EXPECT_NE(Part<eng::Image>(*dlg, CellPath(1) + "/Icon")->sprite().find("LevelAward/item_2.png"), std::string::npos);
    EXPECT_EQ(Part<eng::Text>(*dlg, CellPath(1) + "/Count")->text(), "x3");
    StepTime(0.3);
    Press(Part<eng::Button>(*dlg, "Frame/okBtn"));
    EXPECT_FALSE(UI().ExistPanel<UIShopGetDlg>());
    EXPECT_EQ(Save().GetCoin(), coins + 500) << "the claim grants nothing more";
}

TEST_F(UIShopGetDlgTest, AMalformedAwardGrantsNothingAndAReopenDoesNotGrantAgain) {
    const int coins = Save().GetCoin();
    auto dlg = Open();
    // An award needs exactly two parts. "4" has no count and "4,10,1" has one part too many, so
    // both are skipped and only the 7 coins of the last arrive. A bad entry does not stop the ones
    // after it.
    dlg->ShowAwards(RowOf({"4", "4,10,1", "4,7"}));
    EXPECT_EQ(Save().GetCoin(), coins + 7);
    // Opening an open dialog returns the same object. Its awards have been granted by then, so the
    // second run of the hook must leave the balance alone.
    auto again = Open(); // the open hook runs again on the open dialog
    EXPECT_EQ(again, dlg);
    EXPECT_EQ(Save().GetCoin(), coins + 7);
}

TEST_F(UIShopGetDlgTest, AShippedProductIsFoundByItsStoreIdAndGranted) {
    const auto& rows = GameData::Shop()->CfgList();
    Row coinRow;
    // Takes the first row of the real shop table whose cell type is not 2, so the test does not
    // depend on one product id.
    for (const Row& row : rows) {
        if (row->ShopCellType() != 2) {
            coinRow = row;
            break;
        }
    }
    ASSERT_NE(coinRow, nullptr);
    // Goes from the row's pay id to the store's product id, which is what the purchase path
    // receives. ShowCommonBuySucDlg then has to find the way back to the row.
    const std::string storeId = GameData::Pay()->GetStoreProductIdByShopProduct(std::to_string(coinRow->PayDicIdGP()));
    ASSERT_FALSE(storeId.empty());
    // What the row grants is up to the table, so coins and hints are compared as a pair and a
    // change in either one is enough.
    const std::vector<int> before = {Save().GetCoin(), Save().GetHintItemCount()};
    UIGameFunc::ShowCommonBuySucDlg(storeId);
    EXPECT_TRUE(UI().ExistPanel<UIShopGetDlg>());
    EXPECT_NE(std::vector<int>({Save().GetCoin(), Save().GetHintItemCount()}), before);
}

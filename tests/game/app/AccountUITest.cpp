// The account picker: one cell per stored id, a pick handed to the opener and the picker closed.
#include "game/app/AccountUI.h"

#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIModule.h"
#include "framework/ui/standins/RecyclingListView.h"
#include "game/app/AccountData.h"
#include "game/flow/GameFlowFixture.h"

using app::AccountCell;
using app::AccountData;
using app::AccountUI;

namespace {

// The flow fixture boots the game, so the picker is opened through the real UI module rather than
// built by hand.
class AccountUITest : public flowtest::GameFlowFixture {};

} // namespace

TEST_F(AccountUITest, ListsTheStoredIdsAndHandsThePickedOneToTheOpener) {
    Boot(true, 3);
    // The newest id goes first, so adding c, b, a makes the picker list a, b, c.
    for (const char* id : {"c", "b", "a"}) {
        AccountData::AddAccountId(id);
    }
    std::string picked;
    auto ui = BrineFramework::GameModule::UI()->OpenPanel<AccountUI, std::function<void(const std::string&)>>(
        [&picked](const std::string& id) { picked = id; });
    ASSERT_NE(ui, nullptr);
    // Opening does not fill the list at once; the frames let the panel load and create its cells
    // before they are counted.
    Step(3);
    EXPECT_EQ(ui->AccountIds(), (std::vector<std::string>{"a", "b", "c"}));
    BrineFramework::RecyclingListView* list = ui->List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->itemCount(), 3);
    // Valid indices are 0 to 2; one step outside on either side must give no item.
    EXPECT_EQ(ui->OnGetItemByIndex(*list, -1), nullptr);
    EXPECT_EQ(ui->OnGetItemByIndex(*list, 3), nullptr);
    const auto shown = list->ShownItems();
    ASSERT_EQ(shown.size(), 3u);
    // The list item carries the name of its widget as a string, which is how the panel finds the
    // cell for a row.
    auto cell = ui->GetWidget<AccountCell>(shown[1]->userStringData);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Id(), "b");

    eng::Node* button = shown[1]->node.Get()->Find("emptyButton");
    ASSERT_NE(button, nullptr);
    // Pressing the second row has to hand over b, so a callback tied to the wrong row would show.
    button->GetComponent<eng::Button>()->Press();
    Step(3);
    EXPECT_EQ(picked, "b");
    EXPECT_EQ(BrineFramework::GameModule::UI()->GetPanel<AccountUI>(), nullptr) << "a pick closes the picker";
}

// Rewards and spends: a command is checked whole before anything changes, applies once, and reports.
#include "game/app/Grants.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/StaticResets.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/SaveTestFixture.h"

using app::GPUserDataManager;
using app::GrantCommand;
using app::GrantKind;
using app::Grants;

namespace {

// Runs grant commands against a manager with known balances and watches both results: the values
// themselves and the signals raised. Two listeners record changed data keys and the sources of
// granted commands, so a test can tell a refused command from one that was applied, or applied
// twice. Some tests call Grants::Execute directly, and the last one goes through the manager's own
// methods and expects the same rules and reports.
class GrantsTest : public apptest::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        m_manager = GPUserDataManager::Instance();
        m_keys = m_manager->OnDataChanged.Connect([this](const std::string& key) { m_seen.push_back(key); });
        m_granted = Grants::OnGranted.Connect([this](const GrantCommand& c) { m_reports.push_back(c.source()); });
        m_manager->SetCoin(300);
        m_manager->SetHintItemCount(2);
        m_manager->SetShuffleItemCount(0);
        m_manager->SetUndoItemCount(0);
        // The setters above raise OnDataChanged while the listener is already connected, so their
        // keys are dropped to let each test start from an empty list.
        m_seen.clear();
    }

    // The order is coin, hint, shuffle, undo, no-ads as 0 or 1; the expected lists in the tests
    // rely on it. A fresh fixture gives {300, 2, 0, 0, 0}.
    [[nodiscard]] std::vector<int> Balances() const {
        return {m_manager->GetCoin(), m_manager->GetHintItemCount(), m_manager->GetShuffleItemCount(),
                m_manager->GetUndoItemCount(), m_manager->GetBNoAd() ? 1 : 0};
    }

    GPUserDataManager* m_manager = nullptr;
    std::vector<std::string> m_seen;
    std::vector<std::string> m_reports;
    // Both connections are declared after the lists their callbacks write to, so they are
    // destroyed before those lists.
    eng::Connection m_keys;
    eng::Connection m_granted;
};

} // namespace

TEST_F(GrantsTest, ARefusedCommandChangesNothingAndRaisesNothing) {
    struct Case {
        const char* what;
        GrantCommand command;
        const char* reason;
    };
    // The balance is 300 coins. In the second row the credit stands before the spend of 301, so
    // applying line by line would leave 5 extra hints behind. In the third row 200 and 101 each
    // fit alone, but their sum of 301 does not.
    const Case cases[] = {
        {"nothing in it", GrantCommand("shop"), "nothing to grant"},
        {"a spend beyond the balance", GrantCommand("shop").Credit(GrantKind::Hint, 5).Spend(GrantKind::Coin, 301),
         "not enough coin"},
        {"two spends summed beyond it",
         GrantCommand("shop").Spend(GrantKind::Coin, 200).Spend(GrantKind::Coin, 101), "not enough coin"},
        {"a negative credit", GrantCommand("wheel").Credit(GrantKind::Coin, -50), "is negative"},
        {"a negative spend", GrantCommand("shop").Spend(GrantKind::Hint, -1), "is negative"},
        {"the no-ads flag spent", GrantCommand("shop").Spend(GrantKind::NoAd, 1), "never spent"},
    };
    const std::vector<int> before = Balances();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const eng::Status status = Grants::Execute(*m_manager, c.command);
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.error().find(c.reason), std::string::npos) << status.error();
        EXPECT_EQ(Balances(), before);
    }
    // Checked after the loop, so one stray signal from any of the refused commands is enough to
    // fail.
    EXPECT_TRUE(m_seen.empty());
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(GrantsTest, AnAcceptedCommandAppliesEveryLineOnceAndReportsOnce) {
    const eng::Status status = Grants::Execute(
        *m_manager,
        GrantCommand("league").Spend(GrantKind::Coin, 100).Credit(GrantKind::Undo, 3).Credit(GrantKind::NoAd, 1));
    ASSERT_TRUE(status.ok()) << status.error();
    // 300 - 100 = 200 coins, 0 + 3 undo items and the flag set; hints and shuffles are not in the
    // command and keep their values.
    EXPECT_EQ(Balances(), (std::vector<int>{200, 2, 0, 3, 1}));
    // One key for each changed value, in the order of the command's lines, while the whole command
    // gives a single report.
    EXPECT_EQ(m_seen, (std::vector<std::string>{"coin", "inGameItemUndoCnt", "noAd"}));
    EXPECT_EQ(m_reports, (std::vector<std::string>{"league"}));
}

TEST_F(GrantsTest, ACommandWithAnIdCreditsOnceHoweverOftenItArrives) {
    const GrantCommand purchase = GrantCommand("purchase", "order-42").Credit(GrantKind::Coin, 1000);
    EXPECT_TRUE(Grants::Execute(*m_manager, purchase).ok());
    // The very same command object is sent again; what marks it as a repeat is its id, not its
    // contents.
    const eng::Status again = Grants::Execute(*m_manager, purchase);
    EXPECT_FALSE(again.ok());
    EXPECT_NE(again.error().find("already granted"), std::string::npos);
    // 300 + 1000 = 1300, so the second delivery added nothing.
    EXPECT_EQ(m_manager->GetCoin(), 1300);
    EXPECT_TRUE(Grants::Execute(*m_manager, GrantCommand("purchase", "order-43").Credit(GrantKind::Coin, 1)).ok());
    // One report each for order-42 and order-43; the refused repeat raised none.
    EXPECT_EQ(m_reports.size(), 2u);

    eng::StaticResets::ResetAll();
    // Only the base set-up is repeated, so the balances are not seeded and the listeners are not
    // connected again. The manager is fetched anew because the old pointer dates from before the
    // reset.
    SaveFixture::SetUp();
    m_manager = GPUserDataManager::Instance();
    EXPECT_TRUE(Grants::Check(*m_manager->UserData(), purchase).ok()) << "the reset forgets the applied ids";
}

TEST_F(GrantsTest, CreditsSaturateAtTheLargestInt) {
    // Adding 100 to INT_MAX - 5 does not fit in an int, and signed overflow is undefined in C++,
    // so the sum has to be limited before it is stored.
    m_manager->SetCoin(INT_MAX - 5);
    EXPECT_TRUE(Grants::Execute(*m_manager, GrantCommand("wheel").Credit(GrantKind::Coin, 100)).ok());
    EXPECT_EQ(m_manager->GetCoin(), INT_MAX);
}

TEST_F(GrantsTest, TheManagersMethodsGoThroughTheSamePath) {
    EXPECT_FALSE(m_manager->DelCoin(-100)) << "a negative removal used to add coins and answer true";
    m_manager->AddCoin(-100);
    m_manager->AddHintItem(-1);
    EXPECT_FALSE(m_manager->UseHintItem(-1));
    // All four calls with negative amounts leave the seeded balances as they were.
    EXPECT_EQ(Balances(), (std::vector<int>{300, 2, 0, 0, 0}));
    EXPECT_TRUE(m_seen.empty());

    m_manager->BuyShuffleItemDirectly(100);
    m_manager->AddCommonItemData(GPUserDataManager::ITEM_UNDO, 2);
    m_manager->EnableNoAd();
    // The shuffle item is bought with 100 coins, taking coins from 300 to 200 and shuffles from 0
    // to 1; the award then adds 2 undo items.
    EXPECT_EQ(Balances(), (std::vector<int>{200, 2, 1, 2, 1}));
    // Exactly three reports also proves that the refused calls at the top of the test reported
    // nothing.
    EXPECT_EQ(m_reports, (std::vector<std::string>{"buy", "award", "no-ads"}));
}

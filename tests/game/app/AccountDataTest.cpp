// The stored account ids: most recent first, no duplicates, a default when none is stored.
#include "game/app/AccountData.h"

#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "framework/modules/ModuleFixture.h"

using app::AccountData;

namespace {

class AccountDataTest : public fwtest::ModuleFixture {};

using Ids = std::vector<std::string>;

} // namespace

// Each case stores its starting list, adds one id and compares the whole order. Adding b to a, b,
// c takes it out of the middle and puts it in front, giving b, a, c.
TEST_F(AccountDataTest, AddingPutsTheIdFirstAndMovesAKnownIdInsteadOfRepeatingIt) {
    struct Case {
        const char* name;
        Ids before;
        const char* added;
        Ids after;
    };
    const Case cases[] = {
        {"empty", {}, "7", {"7"}},
        {"new id", {"a", "b"}, "c", {"c", "a", "b"}},
        {"known id in the middle", {"a", "b", "c"}, "b", {"b", "a", "c"}},
        {"known id last", {"a", "b", "c"}, "c", {"c", "a", "b"}},
        {"already first", {"a", "b"}, "a", {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::PlayerPrefs::DeleteAll();
        // Each add goes to the front, so the list is fed in backwards: adding c, b, a yields a, b,
        // c.
        for (auto it = c.before.rbegin(); it != c.before.rend(); ++it) {
            AccountData::AddAccountId(*it);
        }
        ASSERT_EQ(AccountData::GetAccountIds(), c.before);
        AccountData::AddAccountId(c.added);
        EXPECT_EQ(AccountData::GetAccountIds(), c.after);
        EXPECT_EQ(AccountData::GetFirstAccountId(), c.after.front());
    }
    // Checks the stored text left by the last case of the table, so a case added after it changes
    // what is expected here.
    EXPECT_EQ(eng::PlayerPrefs::GetString(AccountData::PREFS_KEY), R"({"accountIds":["a","b"]})");
}

TEST_F(AccountDataTest, NothingOrSomethingUnreadableStoredGivesNoIdsAndTheDefaultFirstId) {
    // In turn: no entry at all, text that does not parse, an id list of the wrong type, and valid
    // JSON whose top level is not an object. All must read as an empty list without failing.
    const char* stored[] = {nullptr, "not json", R"({"accountIds":5})", R"([1,2])"};
    for (const char* text : stored) {
        SCOPED_TRACE(text != nullptr ? text : "(nothing)");
        eng::PlayerPrefs::DeleteAll();
        if (text != nullptr) {
            eng::PlayerPrefs::SetString(AccountData::PREFS_KEY, text);
        }
        EXPECT_TRUE(AccountData::GetAccountIds().empty());
        EXPECT_EQ(AccountData::GetFirstAccountId(), "1");
    }
}

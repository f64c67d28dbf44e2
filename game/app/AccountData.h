// The account ids this device has used, most recent first, kept in the preference store.
#pragma once

#include <string>
#include <vector>

namespace app {

/// Stored under "AccountIds" as {"accountIds":[...]}. Main thread only.
struct AccountData {
    static constexpr const char* PREFS_KEY = "AccountIds";
    static constexpr const char* DEFAULT_ID = "1";

    std::vector<std::string> accountIds;

    template <class V> void Visit(V& v) { v("accountIds", accountIds); }

    /// The stored list; empty when nothing (or nothing readable) is stored.
    [[nodiscard]] static std::vector<std::string> GetAccountIds();
    /// Puts the id first: an id already in the list moves to the front instead of being added twice.
    static void AddAccountId(const std::string& id);
    /// The most recent id, or DEFAULT_ID when none is stored.
    [[nodiscard]] static std::string GetFirstAccountId();
};

} // namespace app

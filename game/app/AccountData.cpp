/*
 * Keeps one JSON list of account ids in the preference store. No copy lives between calls: reads
 * parse the stored text afresh, and an addition reads, edits and rewrites the whole list.
 */
#include "game/app/AccountData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"

namespace app {

std::vector<std::string> AccountData::GetAccountIds() {
    AccountData data;
    if (!eng::PlayerPrefs::HasKey(PREFS_KEY)) {
        return {};
    }
    const eng::Status status = eng::json::OverwriteText(eng::PlayerPrefs::GetString(PREFS_KEY), data);
    if (!status.ok()) {
        eng::Log::Warning("AccountData: the stored account ids are unreadable: " + status.error());
        return {};
    }
    return data.accountIds;
}

void AccountData::AddAccountId(const std::string& id) {
    AccountData data;
    data.accountIds = GetAccountIds();
    auto& ids = data.accountIds;
    // base() of a reverse iterator points one past its element, hence the std::next before erase.
    // Adding B to [A, B] gives [B, A].
    const auto found = std::find(ids.rbegin(), ids.rend(), id);
    if (found != ids.rend()) {
        ids.erase(std::next(found).base());
    }
    ids.insert(ids.begin(), id);
    eng::PlayerPrefs::SetString(PREFS_KEY, eng::json::ToJsonText(data));
}

std::string AccountData::GetFirstAccountId() {
    const std::vector<std::string> ids = GetAccountIds();
    return ids.empty() ? std::string(DEFAULT_ID) : ids.front();
}

} // namespace app

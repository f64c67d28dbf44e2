/*
 * Applies a bundle of changes to the player's balances as one unit: a GrantCommand collects lines,
 * Check tests them against the current record, and Execute writes them through the record's
 * setters. Execute keeps a fixed order: check, remember the once-id, apply the lines, raise the
 * change keys, then raise OnGranted. As the checks finish before the first write, a refusal leaves
 * the balances as they were. The applied once-ids sit in one in-memory set that Check reads,
 * Execute fills and ResetStatics empties.
 */
#include "game/app/Grants.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"

namespace app {

namespace {

std::unordered_set<std::string>& AppliedOnceIds() {
    static std::unordered_set<std::string> ids;
    return ids;
}

const eng::StaticResetEntry s_staticReset("Grants", &Grants::ResetStatics, eng::StaticResets::Layer::Game);

int Balance(const GPUserData& data, GrantKind kind) {
    switch (kind) {
    case GrantKind::Coin: return data.coin();
    case GrantKind::Hint: return data.inGameItemHintCnt();
    case GrantKind::Shuffle: return data.inGameItemShuffleCnt();
    case GrantKind::Undo: return data.inGameItemUndoCnt();
    case GrantKind::NoAd: return data.noAd() ? 1 : 0;
    }
    return 0;
}

// Clamps a sum made in 64 bits: 2147483647 plus a credit of 5 stays 2147483647 instead of wrapping
// to a negative balance.
int Saturated(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Apply(GPUserData& data, const GrantLine& line) {
    // The amount is widened before its sign flips, so neither the negation nor the addition below
    // can overflow an int.
    const std::int64_t delta = line.spend ? -static_cast<std::int64_t>(line.amount) : line.amount;
    const int next = Saturated(static_cast<std::int64_t>(Balance(data, line.kind)) + delta);
    switch (line.kind) {
    case GrantKind::Coin: data.SetCoin(next); break;
    case GrantKind::Hint: data.SetInGameItemHintCnt(next); break;
    case GrantKind::Shuffle: data.SetInGameItemShuffleCnt(next); break;
    case GrantKind::Undo: data.SetInGameItemUndoCnt(next); break;
    // The flag has no count, so next plays no part here.
    case GrantKind::NoAd: data.SetNoAd(true); break;
    }
}

// A shop command that spends 300 coins and credits one hint reads "grant shop: coin -300
// inGameItemHintCnt +1".
std::string Describe(const GrantCommand& command) {
    std::string text = "grant " + command.source() + ":";
    for (const GrantLine& line : command.lines()) {
        text += " " + std::string(Grants::ChangeKey(line.kind)) + (line.spend ? " -" : " +") + std::to_string(line.amount);
    }
    return text;
}

} // namespace

GrantCommand::GrantCommand(std::string source, std::string onceId)
    : m_source(std::move(source)), m_onceId(std::move(onceId)) {}

GrantCommand& GrantCommand::Credit(GrantKind kind, int amount) {
    m_lines.push_back(GrantLine{kind, amount, false});
    return *this;
}

GrantCommand& GrantCommand::Spend(GrantKind kind, int amount) {
    m_lines.push_back(GrantLine{kind, amount, true});
    return *this;
}

eng::Status Grants::Check(const GPUserData& data, const GrantCommand& command) {
    if (command.lines().empty()) {
        return eng::Status::Fail("nothing to grant");
    }
    if (!command.onceId().empty() && AppliedOnceIds().contains(command.onceId())) {
        return eng::Status::Fail("already granted: " + command.onceId());
    }
    // Indexed by the kind's number and summed in 64 bits. With 500 coins, two spends of 300 add up
    // to 600 and are refused, though each alone would pass.
    std::int64_t spends[5] = {};
    for (const GrantLine& line : command.lines()) {
        const int kind = static_cast<int>(line.kind);
        // Must come before the kind is used as an index into spends.
        if (kind < 0 || kind > static_cast<int>(GrantKind::NoAd)) {
            return eng::Status::Fail("unknown kind " + std::to_string(kind));
        }
        if (line.amount < 0) {
            return eng::Status::Fail(std::string(ChangeKey(line.kind)) + " amount " + std::to_string(line.amount) +
                                     " is negative");
        }
        if (line.spend && line.kind == GrantKind::NoAd) {
            return eng::Status::Fail("the no-ads flag is never spent");
        }
        if (line.spend) {
            spends[kind] += line.amount;
        }
    }
    for (int kind = 0; kind <= static_cast<int>(GrantKind::Undo); ++kind) {
        // Credits in the same command do not help: at 0 coins, a credit of 100 with a spend of 100
        // is refused.
        if (spends[kind] > Balance(data, static_cast<GrantKind>(kind))) {
            return eng::Status::Fail("not enough " + std::string(ChangeKey(static_cast<GrantKind>(kind))));
        }
    }
    return eng::Status::Ok();
}

eng::Status Grants::Execute(GPUserDataManager& manager, const GrantCommand& command) {
    GPUserData* data = manager.UserData();
    if (data == nullptr) {
        return eng::Status::Fail("no player record");
    }
    eng::Status checked = Check(*data, command);
    if (!checked.ok()) {
        eng::Log::Warning(Describe(command) + " refused: " + checked.error());
        return checked;
    }
    if (!command.onceId().empty()) {
        // Recorded after the check, so a refused command may be tried again with its id, and
        // before the events, so a listener that executes the same command again is refused.
        AppliedOnceIds().insert(command.onceId());
    }
    for (const GrantLine& line : command.lines()) {
        Apply(*data, line);
    }
    // A second loop, so listeners to the first key already see the balances after every line.
    for (const GrantLine& line : command.lines()) {
        manager.Raise(ChangeKey(line.kind));
    }
    OnGranted.Invoke(command);
    return eng::Status::Ok();
}

GrantKind Grants::KindOfItemId(int id) {
    switch (id) {
    case GPUserDataManager::ITEM_HINT: return GrantKind::Hint;
    case GPUserDataManager::ITEM_SHUFFLE: return GrantKind::Shuffle;
    case GPUserDataManager::ITEM_UNDO: return GrantKind::Undo;
    default: return GrantKind::Coin;
    }
}

std::string_view Grants::ChangeKey(GrantKind kind) {
    switch (kind) {
    case GrantKind::Coin: return "coin";
    case GrantKind::Hint: return "inGameItemHintCnt";
    case GrantKind::Shuffle: return "inGameItemShuffleCnt";
    case GrantKind::Undo: return "inGameItemUndoCnt";
    case GrantKind::NoAd: return "noAd";
    }
    return "";
}

void Grants::ResetStatics() {
    AppliedOnceIds().clear();
}

} // namespace app

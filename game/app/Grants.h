// The one path for rewards and spends: coins, power-ups and the no-ads flag change through checked commands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Result.h"

namespace app {

class GPUserData;
class GPUserDataManager;

enum class GrantKind : int { Coin = 0, Hint = 1, Shuffle = 2, Undo = 3, NoAd = 4 };

/// One change of a command: a credit adds, a spend takes away (NoAd is credited only).
struct GrantLine {
    GrantKind kind = GrantKind::Coin;
    int amount = 0; ///< at least 0
    bool spend = false;
};

/// What a shop purchase, a wheel spin, a league prize, an ad reward or a store purchase changes,
/// built before anything changes: `GrantCommand("shop").Spend(GrantKind::Coin, 300).Credit(GrantKind::Hint, 1)`.
class GrantCommand {
public:
    /// source names the feature in logs; a non-empty onceId (an order id, a spin id, an ad
    /// placement's reward id) makes the command apply at most once per run.
    explicit GrantCommand(std::string source, std::string onceId = {});

    GrantCommand& Credit(GrantKind kind, int amount);
    GrantCommand& Spend(GrantKind kind, int amount);

    [[nodiscard]] const std::string& source() const { return m_source; }
    [[nodiscard]] const std::string& onceId() const { return m_onceId; }
    [[nodiscard]] const std::vector<GrantLine>& lines() const { return m_lines; }

private:
    std::string m_source;
    std::string m_onceId;
    std::vector<GrantLine> m_lines;
};

/// Check then act: Execute refuses, changing nothing, a command with no line, a negative amount, a
/// spend that the balance does not cover (spends of one kind are summed), a spend of the no-ads flag
/// or an onceId already applied; otherwise it applies every line once (credits saturate at the
/// largest int), raises the manager's OnDataChanged once per line with the kind's change key, and
/// raises OnGranted. Main thread only.
class Grants {
public:
    [[nodiscard]] static eng::Status Check(const GPUserData& data, const GrantCommand& command);
    static eng::Status Execute(GPUserDataManager& manager, const GrantCommand& command);

    /// The award tables' item ids: 1 hint, 2 shuffle, 3 undo, any other id coins.
    [[nodiscard]] static GrantKind KindOfItemId(int id);
    /// The change key that OnDataChanged carries for the kind ("coin", "inGameItemHintCnt", ...).
    [[nodiscard]] static std::string_view ChangeKey(GrantKind kind);

    /// After each applied command.
    static inline eng::Event<const GrantCommand&> OnGranted;

    /// Forgets the applied once-ids.
    static void ResetStatics();
};

} // namespace app

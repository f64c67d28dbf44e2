// The power-up kinds, their settings, the database that lists them and the stored amount of each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/tween/Easing.h"
#include "kit/save/ISaveObject.h"

namespace flow {

enum class PUType : int { Hint = 0, Shuffle = 1, Undo = 2, ExtraSlot = 3 };

/// "Hint", "Shuffle", "Undo", "ExtraSlot"; "Unknown" outside the four.
[[nodiscard]] const char* PUTypeName(PUType type);
/// The coin price of one power-up of a type: 200 for the first type, 50 less for each later one.
[[nodiscard]] int PUCoinPrice(PUType type);

/// The stored amount of one power-up, kept by the save store under "powerUp_<type name>".
struct PUSave final : kit::ISaveObject {
    int Amount = -1; ///< -1: not yet set

    void Flush() override {}
    template <class V> void Visit(V& v) { v("Amount", Amount); }
};

class PUSettings {
public:
    PUSettings() = default;
    PUSettings(const PUSettings&) = default;
    PUSettings& operator=(const PUSettings&) = default;
    virtual ~PUSettings() = default;

    PUType type = PUType::Hint;
    std::string icon;    ///< sprite path of the button icon
    std::string efficon; ///< sprite path of the highlight icon
    int defaultAmount = 0;
    std::string description;
    int requiredLevel = 0; ///< the bar shows the button from this level index on
    bool visualiseActiveState = false;
    eng::Color backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    int price = 0;
    int purchaseAmount = 1;
    std::string floatingMessage;
    PUSave* save = nullptr; ///< attached by InitialiseSave; owned by the save store

    virtual void Init() = 0;
    /// The stored object "powerUp_<type>" fetched (made when absent); an unset amount takes defaultAmount.
    void InitialiseSave();
    [[nodiscard]] bool HasEnoughCurrency() const { return true; }
    /// The stored amount; 0 before InitialiseSave.
    [[nodiscard]] int Amount() const { return save != nullptr ? save->Amount : 0; }
};

class PUCustomSettings : public PUSettings {
public:
    std::string title; ///< the localisation term shown by titled buttons
};

class PUHintSettings final : public PUCustomSettings {
public:
    void Init() override {}
};

class PUShuffleSettings final : public PUCustomSettings {
public:
    float scaleTime = 0.5f;      ///< seconds
    float scaleMinDelay = 0.05f; ///< seconds
    float scaleMaxDelay = 0.4f;  ///< seconds
    eng::Ease scaleEasingType = eng::Ease::OutBack;
    void Init() override {}
};

class PUUndoSettings final : public PUCustomSettings {
public:
    int revertElementsCount = 1;
    void Init() override {}
};

class PUExtraSlotSettings final : public PUCustomSettings {
public:
    void Init() override {}
};

/// The power-ups in the order the bar shows them.
struct PUDatabase {
    std::vector<std::shared_ptr<PUSettings>> powerUps;

    /// The shipped database. The full game leaves the extra slot out: it has no owned count, and an ad
    /// watched for it would grant nothing.
    [[nodiscard]] static PUDatabase Shipped(bool fullGame);
};

} // namespace flow

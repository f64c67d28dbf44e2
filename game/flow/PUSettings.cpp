// The power-up settings and the shipped database.
#include "game/flow/PUSettings.h"

#include "engine/core/Log.h"
#include "kit/save/SaveStore.h"

namespace flow {

namespace {

// Builds the list of power-ups the game starts from and ties a power-up's settings to its stored
// amount. PUDatabase::Shipped fills the list through Make, which derives sprite paths, coin price
// and localisation terms from the type and a file name. Make leaves the save pointer null, so
// Amount() reads 0 until InitialiseSave has run on that settings object.
constexpr const char* ICON_FOLDER = "Assets/GameRes/Sprites/UI/";
constexpr int FIRST_PRICE = 200; ///< coins for the first power-up type; each later type costs PRICE_STEP less
constexpr int PRICE_STEP = 50;
constexpr int DEFAULT_AMOUNT = 3; ///< owned at the start

template <class T> std::shared_ptr<T> Make(PUType type, const char* name, int requiredLevel, int defaultAmount) {
    auto settings = std::make_shared<T>();
    settings->type = type;
    settings->icon = std::string(ICON_FOLDER) + "powerup_" + name + ".png";
    settings->efficon = std::string(ICON_FOLDER) + "powerup_" + name + ".png";
    settings->requiredLevel = requiredLevel;
    settings->defaultAmount = defaultAmount;
    settings->price = PUCoinPrice(type);
    settings->purchaseAmount = 1;
    // The terms are named after the type ("PU_Hint", "PU_Hint_Desc"), the sprites after the file's name.
    settings->title = std::string("PU_") + PUTypeName(type);
    settings->description = std::string("PU_") + PUTypeName(type) + "_Desc";
    return settings;
}

} // namespace

// The price follows the enum's number, so reordering PUType changes prices: Hint (0) costs 200,
// Shuffle (1) 150, Undo (2) 100 and ExtraSlot (3) 50.
int PUCoinPrice(PUType type) {
    return FIRST_PRICE - PRICE_STEP * static_cast<int>(type);
}

const char* PUTypeName(PUType type) {
    switch (type) {
    case PUType::Hint:
        return "Hint";
    case PUType::Shuffle:
        return "Shuffle";
    case PUType::Undo:
        return "Undo";
    case PUType::ExtraSlot:
        return "ExtraSlot";
    }
    return "Unknown";
}

void PUSettings::InitialiseSave() {
    save = kit::SaveStore::GetSaveObject<PUSave>(std::string("powerUp_") + PUTypeName(type));
    if (save == nullptr) {
        eng::Log::Error(std::string("[Power Ups]: no stored amount for ") + PUTypeName(type));
        return;
    }
    // Minus one marks an amount that was not set yet and is replaced by the default, 3 in the
    // shipped database. A stored 0 is kept, so a player who has used up a power-up is not given
    // the default again.
    if (save->Amount == -1) {
        save->Amount = defaultAmount;
    }
}

PUDatabase PUDatabase::Shipped(bool fullGame) {
    PUDatabase database;
    database.powerUps.push_back(Make<PUUndoSettings>(PUType::Undo, "undo", 0, DEFAULT_AMOUNT));
    database.powerUps.push_back(Make<PUShuffleSettings>(PUType::Shuffle, "shuffle", 0, DEFAULT_AMOUNT));
    database.powerUps.push_back(Make<PUHintSettings>(PUType::Hint, "hint", 0, DEFAULT_AMOUNT));
    if (!fullGame) {
        database.powerUps.push_back(Make<PUExtraSlotSettings>(PUType::ExtraSlot, "extra_slot", 0, DEFAULT_AMOUNT));
    }
    return database;
}

} // namespace flow

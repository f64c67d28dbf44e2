// The power-up registry.
#include "game/flow/PUController.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/flow/PUUIController.h"
#include "game/flow/UIGame.h"
#include "kit/audio/AudioController.h"
#include "kit/save/SaveStore.h"
#include "kit/ui/PageManager.h"

using app::GPUserDataManager;
using app::GameData;

namespace flow {

namespace {

// Keeps the power-ups in static tables that the static methods work on, so callers need no
// controller instance. Init must run first: it loads the save, builds one behaviour per database
// entry, files each by type and then hands the controller to the page's bar. UsePowerUp looks the
// behaviour up, lets it accept or refuse, and only then plays the sound, lowers the stored amount
// and informs the bar and listeners. The methods that change amounts end in Redraw, which requests
// a save and refreshes the bar.
const eng::StaticResetEntry s_reset("PUController", &PUController::ResetStatics);

// The bound matches the size of s_powerUpsLink, so a type that passes can be used as its index.
bool Valid(PUType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 4;
}

/// The behaviour component of a kind, on a node of its own under the container.
PUBehavior* MakeBehaviour(PUType type, eng::Node* container) {
    eng::Node* holder = eng::Node::Create(std::string(PUTypeName(type)) + "Behavior", container);
    switch (type) {
    case PUType::Hint:
        return holder->AddComponent<PUHintBehavior>();
    case PUType::Shuffle:
        return holder->AddComponent<PUShuffleBehavior>();
    case PUType::Undo:
        return holder->AddComponent<PUUndoBehavior>();
    case PUType::ExtraSlot:
        return holder->AddComponent<PUExtraSlotBehavior>();
    }
    // Reached only by a value outside the four cases; Init skips such an entry.
    return nullptr;
}

} // namespace

void PUController::Register() {
    eng::RegisterComponent<PUController>(TYPE_NAME);
}

void PUController::ResetStatics() {
    s_instance = {};
    s_activePowerUps.clear();
    s_powerUpsLink = {};
    s_powerUpsUIController = {};
    // Drops the subscribers too, so none from an earlier run is called in the next.
    OnPowerUpUsed.Clear();
}

PUUIController* PUController::PowerUpsUIController() {
    return s_powerUpsUIController.Get();
}

void PUController::Init() {
    s_instance = eng::Ref<PUController>(this);
    if (database.powerUps.empty()) {
        database = PUDatabase::Shipped(GameData::BFromStartScene());
    }
    // The store has to be loaded before InitialiseSave is called on the settings below.
    if (!kit::SaveStore::IsLoaded()) {
        kit::SaveStore::Init();
    }
    eng::Node* container = eng::Node::Create(CONTAINER_NAME);
    m_behaviorsContainer = eng::Ref<eng::Node>(container);
    s_activePowerUps.clear();
    s_powerUpsLink = {};
    for (const std::shared_ptr<PUSettings>& settings : database.powerUps) {
        settings->InitialiseSave();
        settings->Init();
        PUBehavior* behaviour = MakeBehaviour(settings->type, container);
        if (behaviour == nullptr) {
            continue;
        }
        behaviour->node()->transform().SetLocalPosition(eng::Vec3::Zero());
        // Must come before Init, which casts these settings to the kind's own type; in the other
        // order the typed pointer would stay null.
        behaviour->InitialiseSettings(settings);
        behaviour->Init();
        s_activePowerUps.emplace_back(behaviour);
        // If the database lists a type twice, the later behaviour takes the link, while both stay
        // in s_activePowerUps and are reset.
        s_powerUpsLink[static_cast<int>(settings->type)] = eng::Ref<PUBehavior>(behaviour);
    }
    UIGame* page = kit::PageManager::GetPage<UIGame>();
    PUUIController* bar = page != nullptr ? page->PowerUpsUIController() : nullptr;
    s_powerUpsUIController = eng::Ref<PUUIController>(bar);
    // The bar comes last, when all behaviours are registered and can be looked up.
    if (bar != nullptr) {
        bar->Init(this);
    }
}

void PUController::OnDestroy() {
    // A newer controller may already have registered itself; its reference must survive the end of
    // the old one.
    if (s_instance.Get() == this) {
        s_instance = {};
    }
    // The container was created without this node as its parent, so it is removed explicitly, and
    // the behaviours go with it.
    if (eng::Node* container = m_behaviorsContainer.Get()) {
        eng::Destroy(container);
    }
}

PUBehavior* PUController::Registered(PUType type) {
    // The type is checked before it is used as an index; a behaviour that has been destroyed also
    // comes back as null and is reported as unregistered.
    PUBehavior* behaviour = Valid(type) ? s_powerUpsLink[static_cast<int>(type)].Get() : nullptr;
    if (behaviour == nullptr) {
        eng::Log::Warning(std::string("[Power Ups]: Power up with type ") + PUTypeName(type) + " isn't registered.");
    }
    return behaviour;
}

PUBehavior* PUController::GetPowerUpBehavior(PUType powerUpType) {
    return Registered(powerUpType);
}

bool PUController::UsePowerUp(PUType powerUpType, const std::function<void()>& beforeUseFunc) {
    PUBehavior* behaviour = Registered(powerUpType);
    // The order matters: Activate has effects, so it is reached only for a registered, idle
    // power-up, and nothing below runs when it refuses.
    if (behaviour == nullptr || behaviour->IsBusy() || !behaviour->Activate(beforeUseFunc)) {
        return false;
    }
    if (PUController* self = s_instance.Get()) {
        kit::AudioController::PlaySound(self->activateSound, ACTIVATE_VOLUME, 1.0f);
    }
    if (PUSave* save = behaviour->Settings()->save) {
        // Taken only after the effect has started, so a refusal costs nothing; a stored 3 becomes
        // 2.
        --save->Amount;
        kit::SaveStore::MarkAsSaveIsRequired();
    }
    if (PUUIController* bar = s_powerUpsUIController.Get()) {
        bar->OnPowerUpUsed(*behaviour);
    }
    OnPowerUpUsed.Invoke(powerUpType);
    return true;
}

bool PUController::GrantFreeHint() {
    if (UsePowerUp(PUType::Hint, nullptr)) {
        return true;
    }
    // Reached for every failed use, whether the hint was unregistered, busy or refused.
    if (GPUserDataManager* manager = GPUserDataManager::Instance()) {
        manager->AddHintItem(1);
    }
    return false;
}

void PUController::Redraw() {
    kit::SaveStore::MarkAsSaveIsRequired();
    if (PUUIController* bar = s_powerUpsUIController.Get()) {
        bar->RedrawPanels();
    }
}

// Adds to the stored amount without clamping: 2 stored plus 3 gives 5. An unregistered type or one
// without a save entry is left alone.
void PUController::AddPowerUp(PUType powerUpType, int amount) {
    if (PUBehavior* behaviour = Registered(powerUpType); behaviour != nullptr && behaviour->Settings()->save) {
        behaviour->Settings()->save->Amount += amount;
        Redraw();
    }
}

void PUController::SetPowerUpAmount(PUType powerUpType, int amount) {
    if (PUBehavior* behaviour = Registered(powerUpType); behaviour != nullptr && behaviour->Settings()->save) {
        behaviour->Settings()->save->Amount = amount;
        Redraw();
    }
}

// Adds the purchaseAmount from the settings and takes no payment itself. False means that nothing
// was added, so a caller can tell whether the purchase was delivered.
bool PUController::PurchasePowerUp(PUType powerUpType) {
    PUBehavior* behaviour = Registered(powerUpType);
    if (behaviour == nullptr || behaviour->Settings()->save == nullptr) {
        return false;
    }
    behaviour->Settings()->save->Amount += behaviour->Settings()->purchaseAmount;
    Redraw();
    return true;
}

void PUController::ResetPowerUp(PUType powerUpType) {
    SetPowerUpAmount(powerUpType, 0);
}

// Goes through the active list instead of calling ResetPowerUp per type, so the bar is redrawn
// once and not for each kind.
void PUController::ResetPowerUps() {
    for (const eng::Ref<PUBehavior>& ref : s_activePowerUps) {
        if (PUBehavior* behaviour = ref.Get(); behaviour != nullptr && behaviour->Settings()->save) {
            behaviour->Settings()->save->Amount = 0;
        }
    }
    Redraw();
}

// Stops effects and frees busy states only; the stored amounts are untouched.
void PUController::ResetBehaviors() {
    for (const eng::Ref<PUBehavior>& ref : s_activePowerUps) {
        if (PUBehavior* behaviour = ref.Get()) {
            behaviour->ResetBehavior();
        }
    }
}

} // namespace flow

// The game's input actions and the pointer position of the frame.
#include "game/board/InputController.h"

#include <string>

#include "engine/app/Phase.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/core/StaticResets.h"

namespace board {

namespace {

constexpr const char* POINT_ACTION = "Point";
constexpr const char* CLICK_ACTION = "Click";

// Both strings go to the eng::InputAction that MakeKeyActions builds for this row; the row's
// position in KEY_ACTIONS decides which key accessor returns it.
struct KeyActionDef {
    const char* name;
    const char* binding;
};

// In the order of InputController::KeyIndex.
constexpr KeyActionDef KEY_ACTIONS[] = {
    {"F1", "<Keyboard>/f1"}, {"F2", "<Keyboard>/f2"}, {"F3", "<Keyboard>/f3"},
    {"F4", "<Keyboard>/f4"}, {"F6", "<Keyboard>/f6"}, {"Escape", "<Keyboard>/escape"},
};

/// The actions asset of a scene field: an inline actions object or the asset path of one.
eng::Result<eng::InputActionAsset> ReadActionsField(const eng::json::Json& field) {
    // An inline object is parsed on the spot. Errors are rewrapped so that the message names the
    // scene field.
    if (field.is_object()) {
        eng::Result<eng::InputActionAsset> asset = eng::InputActionAsset::FromJson(field);
        if (!asset.ok()) {
            return eng::Result<eng::InputActionAsset>::Fail("field inputActions: " + asset.error());
        }
        return asset;
    }
    if (!field.is_string()) {
        return eng::Result<eng::InputActionAsset>::Fail(std::string("field inputActions has the wrong kind (") +
                                                        field.type_name() + ")");
    }
    const std::string path = field.get<std::string>();
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(path);
    if (!json.ok()) {
        return eng::Result<eng::InputActionAsset>::Fail("field inputActions: " + json.error());
    }
    // From here on the path is added to the message too, since the file was loaded and it is its
    // content that failed to parse.
    eng::Result<eng::InputActionAsset> asset = eng::InputActionAsset::FromJson(json.value());
    if (!asset.ok()) {
        return eng::Result<eng::InputActionAsset>::Fail("field inputActions (" + path + "): " + asset.error());
    }
    return asset;
}

} // namespace

// Covers a controller destroyed without OnDestroy. After OnDestroy the handle is already reset, so
// the second removal does nothing.
InputController::~InputController() {
    RemoveRefreshHook();
}

// The order matters: RefreshMousePosition reads through s_pointAction, which PublishAsset sets.
// Reading once here gives MousePosition a value before the first Input phase runs the hook.
void InputController::Awake() {
    PublishAsset();
    MakeKeyActions();
    RefreshMousePosition();
    RemoveRefreshHook();
    // The hook captures a Ref instead of this, so a call that comes after the controller is gone
    // finds null and does nothing. A disabled controller leaves the last position standing.
    const eng::Ref<InputController> self(this);
    m_refreshHook = eng::Engine::Main().AddPhaseHook(eng::Phase::Input, [self] {
        const InputController* controller = self.GetAlive();
        if (controller != nullptr && controller->isActiveAndEnabled()) {
            RefreshMousePosition();
        }
    });
}

void InputController::OnDestroy() {
    RemoveRefreshHook();
    for (auto& action : m_keyActions) {
        action.reset();
    }
    // Ownership is given up only if it is still held here. If A wakes, then B, destroying A leaves
    // the keys of B published.
    if (s_keyOwner == this) {
        s_keyOwner.Reset();
    }
}

// s_pointAction and s_clickAction are raw pointers into the asset that s_asset keeps alive, so the
// three are replaced together. A controller that wakes later overrides the earlier one.
void InputController::PublishAsset() {
    if (!inputActions) {
        // The default is stored in the member, so this controller's field and s_asset share one
        // asset.
        inputActions = std::make_shared<eng::InputActionAsset>(eng::InputActionAsset::Default());
    }
    s_asset = inputActions;
    s_pointAction = s_asset->FindAction(POINT_ACTION);
    s_clickAction = s_asset->FindAction(CLICK_ACTION);
    for (const char* name : {POINT_ACTION, CLICK_ACTION}) {
        if (eng::InputAction* action = s_asset->FindAction(name)) {
            action->Enable();
        } else {
            // A missing action is only logged. Its static pointer stays null, and readers such as
            // RefreshMousePosition have to check for that.
            eng::Log::Error(std::string("InputController: the input actions have no action '") + name + "'");
        }
    }
}

// Row i of KEY_ACTIONS fills slot i, and KeyAction later indexes the slots by KeyIndex. A new key
// therefore needs the table, the enum and KEY_ACTION_COUNT changed together; a count larger than
// the table would read past its end.
void InputController::MakeKeyActions() {
    for (std::size_t i = 0; i < KEY_ACTION_COUNT; ++i) {
        m_keyActions[i] = std::make_unique<eng::InputAction>(KEY_ACTIONS[i].name, eng::InputActionType::Button,
                                                             std::vector<std::string>{KEY_ACTIONS[i].binding});
        m_keyActions[i]->Enable();
    }
    s_keyOwner = this;
}

void InputController::RemoveRefreshHook() {
    if (m_refreshHook.valid()) {
        (void)eng::Engine::Main().RemovePhaseHook(m_refreshHook);
        m_refreshHook = {};
    }
}

void InputController::RefreshMousePosition() {
    // Without a "Point" action the previous position is kept.
    if (s_pointAction != nullptr) {
        s_mousePosition = s_pointAction->ReadVec2();
    }
}

eng::InputAction* InputController::KeyAction(KeyIndex index) {
    // Going through the Ref makes the key actions read as null once their controller is destroyed,
    // instead of handing out a pointer into it.
    const InputController* owner = s_keyOwner.Get();
    return owner != nullptr ? owner->m_keyActions[static_cast<std::size_t>(index)].get() : nullptr;
}

void InputController::ResetStatics() {
    s_asset.reset();
    s_pointAction = nullptr;
    s_clickAction = nullptr;
    s_mousePosition = {};
    s_keyOwner.Reset();
}

void InputController::Register() {
    eng::RegisterComponent<InputController>(
        "InputController", [](InputController& controller, const eng::json::Json& j, eng::LoadContext& ctx) {
            const auto found = j.find("inputActions");
            // An absent or null field is not an error: inputActions stays empty and PublishAsset
            // falls back on the engine's default.
            if (found == j.end() || found->is_null()) {
                return;
            }
            eng::Result<eng::InputActionAsset> asset = ReadActionsField(*found);
            if (!asset.ok()) {
                ctx.Fail(asset.error());
                return;
            }
            controller.inputActions = std::make_shared<eng::InputActionAsset>(std::move(asset).value());
        });
}

namespace {
const eng::StaticResetEntry s_staticReset("InputController", &InputController::ResetStatics, eng::StaticResets::Layer::Game);
} // namespace

} // namespace board

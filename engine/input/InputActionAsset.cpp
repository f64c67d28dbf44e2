/*
 * Builds a set of uniquely named actions, from fixed defaults or from JSON, and looks them up by
 * name. Both routes end in AddAction, which guards the rule that names are unique and not empty.
 * FromJson checks each entry before adding it, so bad input comes back as an error that names the
 * entry instead of a log line.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/core/Log.h"

namespace eng {

InputActionAsset InputActionAsset::Default() {
    InputActionAsset asset;
    asset.AddAction(InputAction("Point", InputActionType::Value, {"<Pointer>/position"}));
    asset.AddAction(InputAction("Click", InputActionType::Button, {"<Pointer>/press"}));
    asset.AddAction(InputAction("Back", InputActionType::Button, {"<Keyboard>/escape"}));
    return asset;
}

// All or nothing: the first bad entry returns a failure, and the actions built so far are dropped
// with the local asset.
Result<InputActionAsset> InputActionAsset::FromJson(const nlohmann::ordered_json& json) {
    using R = Result<InputActionAsset>;
    // The contains test has to come before the lookup, since operator[] on a const json object
    // must not be given a missing key.
    if (!json.is_object() || !json.contains("actions") || !json["actions"].is_array()) {
        return R::Fail("input actions: expected an object with an \"actions\" list");
    }
    InputActionAsset asset;
    int index = 0;
    for (const auto& entry : json["actions"]) {
        // The index counts from 0, so the first entry is reported as "action 0".
        const std::string where = "input actions: action " + std::to_string(index++);
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty()) {
            return R::Fail(where + ": expected a \"name\"");
        }
        const std::string name = entry["name"].get<std::string>();
        if (entry.contains("type") && !entry["type"].is_number_integer()) {
            return R::Fail(where + " '" + name + "': \"type\" must be an integer");
        }
        // A missing type reads as 0, a button. With an EnumCount of 3, the values 0 to 2 pass and
        // 3 or -1 is refused, which keeps the cast below within the enum.
        const int type = entry.value("type", 0);
        if (type < 0 || type >= EnumCount(InputActionType{})) {
            return R::Fail(where + " '" + name + "': bad type " + std::to_string(type));
        }
        // AddAction would refuse a duplicate too, but only with a log line and nullptr; testing
        // here lets the whole load fail.
        if (asset.FindAction(name) != nullptr) {
            return R::Fail(where + ": the name '" + name + "' is taken");
        }
        InputAction action(name, static_cast<InputActionType>(type));
        if (entry.contains("bindings")) {
            if (!entry["bindings"].is_array()) {
                return R::Fail(where + " '" + name + "': \"bindings\" must be a list");
            }
            for (const auto& b : entry["bindings"]) {
                // The string test comes first because get<std::string>() throws on any other JSON
                // type.
                if (!b.is_string() || !InputAction::IsValidBinding(b.get<std::string>())) {
                    return R::Fail(where + " '" + name + "': unknown binding " + b.dump());
                }
                action.AddBinding(b.get<std::string>());
            }
        }
        asset.AddAction(std::move(action));
    }
    return R::Ok(std::move(asset));
}

InputAction* InputActionAsset::AddAction(InputAction action) {
    if (action.name().empty() || FindAction(action.name()) != nullptr) {
        Log::Warning("input actions: refused an action named '" + action.name() + "'");
        return nullptr;
    }
    m_actions.push_back(std::make_unique<InputAction>(std::move(action)));
    return m_actions.back().get();
}

// A linear, case-sensitive search. The pointer allows changes to the action though the method is
// const, and it lasts as long as the asset keeps the action.
InputAction* InputActionAsset::FindAction(std::string_view name) const {
    for (const auto& a : m_actions) {
        if (a->name() == name) {
            return a.get();
        }
    }
    return nullptr;
}

// Sets the flag of the actions present now; one added later keeps the flag it came with.
void InputActionAsset::Enable() {
    for (auto& a : m_actions) {
        a->Enable();
    }
}

void InputActionAsset::Disable() {
    for (auto& a : m_actions) {
        a->Disable();
    }
}

} // namespace eng

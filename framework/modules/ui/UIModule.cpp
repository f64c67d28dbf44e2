/*
 * Registers the UI module as a component without fields; InitRoot logs a warning and returns
 * false.
 */
#include "framework/modules/ui/UIModule.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace BrineFramework {

bool UIModule::InitRoot() {
    eng::Log::Warning("UIModule.InitRoot: this build has no UI root yet");
    return false;
}

void UIModule::Register() {
    eng::RegisterComponent<UIModule>("UIModule");
}

} // namespace BrineFramework

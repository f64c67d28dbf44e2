/*
 * Gathers the framework's component registrations behind one call. The modules and the starter use
 * their own static Register, except ObjectPoolModule, which is registered here directly by name;
 * the UI components come last, through a free function.
 */
#include "framework/FrameworkComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/core/ObjectPoolModule.h"
#include "framework/modules/FrameworkStarter.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/audio/AudioModule.h"
#include "framework/modules/resource/ResourceModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "framework/ui/FrameworkUiComponents.h"
#include "framework/ui/UIModule.h"

namespace BrineFramework {

void FrameworkComponents::Register() {
    GameModule::Register();
    ResourceModule::Register();
    SettingModule::Register();
    AudioModule::Register();
    UIModule::Register();
    eng::RegisterComponent<ObjectPoolModule>("ObjectPoolModule");
    FrameworkStarter::Register();
    RegisterFrameworkUiComponents();
}

} // namespace BrineFramework

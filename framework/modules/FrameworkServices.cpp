/*
 * Ties the framework to the engine for the lifetime of one object. The constructor registers the
 * component types, so scenes loaded afterwards can name them, and adds an Update phase hook that
 * drives the timer manager; the destructor removes that hook.
 */
#include "framework/modules/FrameworkServices.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/core/ObjectPoolModule.h"
#include "framework/core/TimerManager.h"
#include "framework/modules/FrameworkStarter.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/audio/AudioModule.h"
#include "framework/modules/resource/ResourceModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "framework/modules/ui/UIModule.h"

namespace BrineFramework {

FrameworkServices::FrameworkServices(eng::Engine& engine) : m_engine(engine) {
    RegisterComponents();
    m_timers = engine.AddPhaseHook(eng::Phase::Update, [] { Timer::TimerManager::Instance().Update(); });
}

FrameworkServices::~FrameworkServices() {
    // The engine is held by reference and used here, so it must outlive this object.
    m_engine.RemovePhaseHook(m_timers);
}

void FrameworkServices::RegisterComponents() {
    GameModule::Register();
    ResourceModule::Register();
    SettingModule::Register();
    AudioModule::Register();
    UIModule::Register();
    eng::RegisterComponent<ObjectPoolModule>("ObjectPoolModule");
    FrameworkStarter::Register();
}

} // namespace BrineFramework

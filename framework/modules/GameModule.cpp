/*
 * Gives static access to the framework's modules and runs their start-up in order. Awake finds the
 * modules among the host node and its children and stores them in static references, which the
 * accessors read and Initialize depends on. The start-up goes through resources, the UI root and
 * settings, and only then listens for low memory. Destroying the current host clears the
 * references.
 */
#include "framework/modules/GameModule.h"

#include "engine/app/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/FrameworkError.h"
#include "framework/core/ObjectPoolModule.h"
#include "framework/core/TimerDriver.h"
#include "framework/modules/audio/AudioModule.h"
#include "framework/modules/resource/ResourceModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "framework/modules/IUIRoot.h"

namespace BrineFramework {
namespace {

// Turns a missing module into an exception that names it; thrown inside RunInitialize, it fails
// the start-up task instead of dereferencing null.
template <class T> T* Required(T* module, const char* name) {
    if (module == nullptr) {
        throw FrameworkError(std::string("GameModule.") + name + " is missing from the module host");
    }
    return module;
}

} // namespace

AudioModule* GameModule::Audio() {
    return s_audio.Get();
}

ObjectPoolModule* GameModule::ObjectPool() {
    return s_objectPool.Get();
}

ResourceModule* GameModule::Resource() {
    return s_resource.Get();
}

SettingModule* GameModule::Setting() {
    return s_setting.Get();
}

void GameModule::Awake() {
    node()->SetName(NODE_NAME);
    eng::DontDestroyOnLoad(this);
    // The framework's timers run from the first scene on.
    TimerDriver::Ensure();
    // The latest host to wake takes over all the static references, including null for modules it
    // doesn't have.
    s_host = this;
    s_audio = node()->GetComponentInChildren<AudioModule>();
    s_objectPool = node()->GetComponentInChildren<ObjectPoolModule>();
    s_resource = node()->GetComponentInChildren<ResourceModule>();
    s_ui = node()->GetComponentInChildren<IUIRoot>();
    s_setting = node()->GetComponentInChildren<SettingModule>();
}

eng::Task<void> GameModule::Initialize() {
    return RunInitialize(this);
}

// Takes the host as a Ref, not a plain pointer, because it may be destroyed while the coroutine is
// suspended. Each module is fetched just before its own step.
eng::Task<void> GameModule::RunInitialize(eng::Ref<GameModule> host) {
    co_await Required(Resource(), "Resource")->InitializeAsync();
    (void)Required(s_ui.Get(), "UI")->InitRoot();
    co_await Required(Setting(), "Setting")->Initialize();
    // Checked after the last wait and before touching a member, since the connection is stored in
    // the host itself.
    GameModule* alive = host.GetAlive();
    if (alive == nullptr) {
        throw FrameworkError("GameModule: the module host went away during the start-up");
    }
    alive->m_lowMemory = eng::AppSettings::lowMemory.Connect(&GameModule::OnLowMemory);
}

void GameModule::OnLowMemory() {
    eng::Log::Info("Low memory reported...");
}

void GameModule::OnApplicationQuit() {
    // The host starts no routines of its own; the start-up task belongs to its caller.
    m_lowMemory.Disconnect();
}

void GameModule::OnDestroy() {
    m_lowMemory.Disconnect();
    // If another host has woken since, the references belong to it and must survive this one's
    // destruction.
    if (s_host == this) {
        ClearModules();
    }
}

void GameModule::ClearModules() {
    s_host.Reset();
    s_audio.Reset();
    s_objectPool.Reset();
    s_resource.Reset();
    s_ui.Reset();
    s_setting.Reset();
}

void GameModule::Register() {
    eng::RegisterComponent<GameModule>("GameModule");
}

} // namespace BrineFramework

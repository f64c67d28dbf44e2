// The framework's module host: publishes the five modules found on its node and runs the
// framework start-up in its fixed order.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"

namespace BrineFramework {

class AudioModule;
class ObjectPoolModule;
class ResourceModule;
class SettingModule;
class IUIRoot;
class UIModule;

/// One component in the first scene; its node is named "[GameModule]" and kept across scene
/// loads, and its creation makes sure the framework's timer driver runs. Each module is the first active component of
/// its type on the node or below it, taken when the host is created; a missing module leaves its property empty. Main
/// thread only.
class GameModule : public eng::Component {
public:
    static constexpr const char* NODE_NAME = "[GameModule]";

    [[nodiscard]] static AudioModule* Audio();
    [[nodiscard]] static ObjectPoolModule* ObjectPool();
    [[nodiscard]] static ResourceModule* Resource();
    /// Defined with the UI module, so the host does not depend on it.
    [[nodiscard]] static UIModule* UI();
    [[nodiscard]] static SettingModule* Setting();

    /// Resources, then the UI root (its result is not checked), then the settings, then the
    /// low-memory hook. A failing step, or a missing module, fails the task (FrameworkError or the
    /// step's own error) and the steps after it do not run.
    [[nodiscard]] eng::Task<void> Initialize();
    /// Logs "Low memory reported..."; no cache is released.
    static void OnLowMemory();

    /// Registers the component type "GameModule".
    static void Register();

protected:
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static eng::Task<void> RunInitialize(eng::Ref<GameModule> host);
    static void ClearModules();

    eng::Connection m_lowMemory;

    static inline eng::Ref<GameModule> s_host;
    static inline eng::Ref<AudioModule> s_audio;
    static inline eng::Ref<ObjectPoolModule> s_objectPool;
    static inline eng::Ref<ResourceModule> s_resource;
    static inline eng::Ref<IUIRoot> s_ui;
    static inline eng::Ref<SettingModule> s_setting;
};

} // namespace BrineFramework

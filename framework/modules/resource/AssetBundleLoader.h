// The asset-bundle loader of this build: assets and scenes by "Assets/GameRes/..." path, served from
// the local assets folder through the engine's asset store.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/task/Task.h"
#include "framework/modules/resource/AssetTypes.h"

namespace BrineFramework {

class ResourceHandle;

namespace detail {
class ProviderTable;
}

/// How the loader checks downloaded files; local files are never checked, the mode is only kept.
enum class VerifyMode : int { None = 0, Size = 1, Full = 2 };

enum class SceneLoadMode : int { Single = 0, Additive = 1 };

/// Main thread only. Loads are refused (logged, no handle) before the loader is initialised. A path
/// that names no file gives no handle and logs the path as not found. This build downloads nothing,
/// so it runs offline with no bundle cache; a loader that does can derive from this one.
class AssetBundleLoader {
public:
    static constexpr std::string_view API_VERSION = "1.0.0";
    static constexpr std::string_view MANIFEST_VERSION = "local";
    static constexpr std::string_view SCENES_PREFIX = "Assets/GameRes/Scenes/";

    AssetBundleLoader();
    virtual ~AssetBundleLoader();
    AssetBundleLoader(const AssetBundleLoader&) = delete;
    AssetBundleLoader& operator=(const AssetBundleLoader&) = delete;

    /// The loader in use; a stand-in over the local assets folder until one is set.
    [[nodiscard]] static AssetBundleLoader& Current();
    /// Replaces the loader (nullptr: a fresh stand-in). Handles of the old one stay readable.
    static void SetCurrent(std::unique_ptr<AssetBundleLoader> loader);

    /// Completes on the next frame: Ok when the assets folder holds "GameRes", else a failure.
    [[nodiscard]] virtual eng::Task<eng::Status> InitializeAsync();
    /// The same at once, for tools and tests.
    [[nodiscard]] eng::Status InitializeNow();
    [[nodiscard]] bool IsInitialized() const { return m_initialized; }

    [[nodiscard]] std::string_view ApiVersion() const { return API_VERSION; }
    [[nodiscard]] virtual std::string ManifestVersion() const { return std::string(MANIFEST_VERSION); }
    [[nodiscard]] virtual bool SimulationMode() const { return false; }
    [[nodiscard]] virtual bool OfflineMode() const { return true; }
    [[nodiscard]] virtual bool Encrypted() const { return false; }
    [[nodiscard]] static std::string PlatformName();

    void SetVerifyMode(VerifyMode mode) { m_verifyMode = mode; }
    [[nodiscard]] VerifyMode verifyMode() const { return m_verifyMode; }
    /// The loader's own log lines (information level); errors are always written.
    void SetLogEnabled(bool enabled) { m_logEnabled = enabled; }
    [[nodiscard]] bool IsLogEnabled() const { return m_logEnabled; }
    void Log(std::string_view message) const;

    /// A done handle, or nullptr when refused, not found or not buildable as that type (logged).
    [[nodiscard]] std::shared_ptr<ResourceHandle> LoadAssetSync(std::string_view assetPath, AssetType type);
    /// A handle that a later Assets::Tick completes, or nullptr when refused or not found.
    [[nodiscard]] std::shared_ptr<ResourceHandle> LoadAssetAsync(std::string_view assetPath, AssetType type);
    /// Assets loaded and not yet unloaded (each path and type once).
    [[nodiscard]] int LoadedCount() const;

    /// Replaces the current scene with "Assets/GameRes/Scenes/<name>" at the end of the frame;
    /// progress gets 0 now and 1 once loaded, then completed runs. False (logged, no callback)
    /// for a scene that is not there and for additive loads, which the engine does not have.
    bool LoadSceneAsync(std::string_view scenePath, SceneLoadMode mode, std::function<void(float)> progress = {},
                        std::function<void()> completed = {});

    /// Deletes downloaded bundles that no manifest uses any more; nothing to delete in this build,
    /// so it completes on the next frame.
    [[nodiscard]] virtual eng::Task<void> ClearUnusedCacheFilesAsync();

private:
    struct PendingScene;
    [[nodiscard]] bool CheckReady(std::string_view assetPath) const;
    void OnSceneLoaded(const std::string& sceneName);

    std::shared_ptr<detail::ProviderTable> m_providers;
    std::vector<std::shared_ptr<PendingScene>> m_pendingScenes;
    eng::Connection m_sceneLoaded;
    VerifyMode m_verifyMode = VerifyMode::None;
    bool m_logEnabled = true;
    bool m_initialized = false;
};

} // namespace BrineFramework

/*
 * Loads assets and scenes by path once the assets folder has been found. An asset load passes
 * CheckReady, takes a provider shared by path and type from m_providers, and wraps it in a handle;
 * the sync form reads the file at once, the async form when the engine's request completes. A
 * scene load queues its callbacks in m_pendingScenes and asks SceneManager for the scene, whose
 * sceneLoaded event then brings OnSceneLoaded to run them. InitializeAsync or InitializeNow has to
 * succeed before either kind of load.
 */
#include "framework/modules/resource/AssetBundleLoader.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "engine/app/RunOptions.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Paths.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Delay.h"
#include "framework/modules/resource/AssetProvider.h"
#include "framework/modules/resource/ResourceHandle.h"

namespace BrineFramework {
namespace {

// The one place that holds the loader in use, null until Current or SetCurrent fills it.
std::unique_ptr<AssetBundleLoader>& Slot() {
    static std::unique_ptr<AssetBundleLoader> loader;
    return loader;
}

/// "Assets/GameRes/Scenes/Login" or ".../Login.json" to "Login"; empty when it is no scene path.
std::string SceneNameOf(std::string_view scenePath) {
    if (!scenePath.starts_with(AssetBundleLoader::SCENES_PREFIX)) {
        return {};
    }
    // For "Assets/GameRes/Scenes/Login.json" this drops the 22 characters of the prefix and leaves
    // "Login.json"; the 5 of ".json" go next. The prefix alone gives an empty name, which the
    // caller refuses.
    std::string_view name = scenePath.substr(AssetBundleLoader::SCENES_PREFIX.size());
    if (name.ends_with(".json")) {
        name.remove_suffix(5);
    }
    return eng::IsValidSceneName(name) ? std::string(name) : std::string();
}

// Logs an exception instead of passing it on, so one throwing callback cannot keep the remaining
// ones from running.
template <class F> void RunGuarded(const std::string& what, const F& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        eng::Log::Error("AssetBundleLoader: " + what + " threw: " + e.what());
    } catch (...) {
        eng::Log::Error("AssetBundleLoader: " + what + " threw");
    }
}

} // namespace

struct AssetBundleLoader::PendingScene {
    std::string name;
    std::function<void(float)> progress;
    std::function<void()> completed;
};

AssetBundleLoader::AssetBundleLoader() : m_providers(std::make_shared<detail::ProviderTable>()) {}

AssetBundleLoader::~AssetBundleLoader() = default;

// A loader made here is not initialised yet, so it refuses loads until one of the initialise calls
// succeeds.
AssetBundleLoader& AssetBundleLoader::Current() {
    std::unique_ptr<AssetBundleLoader>& loader = Slot();
    if (!loader) {
        loader = std::make_unique<AssetBundleLoader>();
    }
    return *loader;
}

void AssetBundleLoader::SetCurrent(std::unique_ptr<AssetBundleLoader> loader) {
    // The old loader is destroyed here, so references obtained from Current before this call
    // dangle.
    Slot() = std::move(loader);
}

eng::Task<eng::Status> AssetBundleLoader::InitializeAsync() {
    co_await eng::NextFrame();
    co_return InitializeNow();
}

eng::Status AssetBundleLoader::InitializeNow() {
    const std::filesystem::path gameRes = eng::Paths::AssetsRoot() / "GameRes";
    std::error_code ec;
    // The overload with an error code does not throw: a folder that cannot be examined counts as
    // missing. A failure leaves m_initialized alone, so an earlier success still stands.
    if (!std::filesystem::is_directory(gameRes, ec)) {
        return eng::Status::Fail("no assets folder at " + gameRes.string());
    }
    m_initialized = true;
    return eng::Status::Ok();
}

std::string AssetBundleLoader::PlatformName() {
#if defined(__linux__)
    return "Linux";
#else
    return "Desktop";
#endif
}

void AssetBundleLoader::Log(std::string_view message) const {
    if (m_logEnabled) {
        eng::Log::Info("AssetBundleLoader: " + std::string(message));
    }
}

// Run before Acquire, so that a refused path never gets a provider or a holder.
bool AssetBundleLoader::CheckReady(std::string_view assetPath) const {
    if (!m_initialized) {
        eng::Log::Error("AssetBundleLoader: not initialised; refused to load " + std::string(assetPath));
        return false;
    }
    if (!eng::Assets::Resolve(assetPath)) {
        eng::Log::Error("AssetBundleLoader: asset not found: " + std::string(assetPath));
        return false;
    }
    return true;
}

std::shared_ptr<ResourceHandle> AssetBundleLoader::LoadAssetSync(std::string_view assetPath, AssetType type) {
    if (!CheckReady(assetPath)) {
        return nullptr;
    }
    std::shared_ptr<detail::AssetProvider> provider = m_providers->Acquire(std::string(assetPath), type);
    // A provider that is already done is shared without reading the file again. One still waiting
    // for an async load is finished here at once, and AssetProvider::Finish ignores any result
    // that comes later.
    if (!provider->done) {
        std::optional<std::string> text = eng::Assets::LoadText(assetPath);
        provider->Finish(text ? eng::Result<std::string>::Ok(std::move(*text))
                              : eng::Result<std::string>::Fail(std::string(assetPath) + ": cannot be read"));
    }
    auto handle = std::make_shared<ResourceHandle>(provider, true);
    if (!provider->asset) {
        eng::Log::Error("AssetBundleLoader: " + provider->error);
        // The failed provider leaves the table, so the next load of this path and type starts with
        // a new one and reads the file again.
        m_providers->Forget(*provider);
        handle->Release();
        return nullptr;
    }
    return handle;
}

std::shared_ptr<ResourceHandle> AssetBundleLoader::LoadAssetAsync(std::string_view assetPath, AssetType type) {
    if (!CheckReady(assetPath)) {
        return nullptr;
    }
    auto handle = std::make_shared<ResourceHandle>(m_providers->Acquire(std::string(assetPath), type), false);
    // The request keeps the handle alive until it completes; callers may drop theirs.
    eng::Assets::LoadTextAsync(assetPath)->OnCompleted(
        [handle](const eng::AssetRequest& request) { handle->Finish(request.result()); });
    return handle;
}

// Counts the providers in the table, which enter it at Acquire, so a load still under way is
// included.
int AssetBundleLoader::LoadedCount() const {
    return m_providers->Count();
}

bool AssetBundleLoader::LoadSceneAsync(std::string_view scenePath, SceneLoadMode mode,
                                       std::function<void(float)> progress, std::function<void()> completed) {
    if (mode == SceneLoadMode::Additive) {
        eng::Log::Error("AssetBundleLoader: additive scene loads are not supported: " + std::string(scenePath));
        return false;
    }
    const std::string name = SceneNameOf(scenePath);
    if (name.empty()) {
        eng::Log::Error("AssetBundleLoader: not a scene path: " + std::string(scenePath));
        return false;
    }
    if (!CheckReady(scenePath)) {
        return false;
    }
    // Connects at the first scene load and only once; a second connection would call OnSceneLoaded
    // twice for each scene.
    if (!m_sceneLoaded.Connected()) {
        m_sceneLoaded =
            eng::SceneManager::sceneLoaded.Connect([this](eng::Scene& scene) { OnSceneLoaded(scene.name()); });
    }
    // Runs unguarded and before anything is queued: if it throws, the exception reaches the caller
    // and no load has been requested.
    if (progress) {
        progress(0.0f);
    }
    // Queued before LoadScene, so the entry is in place whenever the loaded event arrives.
    m_pendingScenes.push_back(
        std::make_shared<PendingScene>(PendingScene{name, std::move(progress), std::move(completed)}));
    eng::SceneManager::LoadScene(name);
    return true;
}

// Matches by name alone, so two requests for "Login" both complete on the first load of that
// scene.
void AssetBundleLoader::OnSceneLoaded(const std::string& sceneName) {
    // Finished entries move to a list of their own before any callback runs, because a callback
    // may call LoadSceneAsync and grow m_pendingScenes.
    std::vector<std::shared_ptr<PendingScene>> done;
    std::erase_if(m_pendingScenes, [&](const std::shared_ptr<PendingScene>& pending) {
        if (pending->name != sceneName) {
            return false;
        }
        done.push_back(pending);
        return true;
    });
    for (const auto& pending : done) {
        if (pending->progress) {
            RunGuarded("scene progress callback of " + sceneName, [&] { pending->progress(1.0f); });
        }
        if (pending->completed) {
            RunGuarded("scene completion callback of " + sceneName, pending->completed);
        }
    }
}

eng::Task<void> AssetBundleLoader::ClearUnusedCacheFilesAsync() {
    Log("no downloaded bundles to clear");
    co_await eng::NextFrame();
}

} // namespace BrineFramework

// The framework's single entry to the asset-bundle loader: start-up and loading assets by full path.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "framework/modules/resource/AssetBundleLoader.h"
#include "framework/modules/resource/AssetTypes.h"
#include "framework/modules/resource/ResourceHandle.h"

namespace BrineFramework {

/// A module under the module host, reached as GameModule::Resource(). The loading operations are
/// static and go to AssetBundleLoader::Current(); paths are full ("Assets/GameRes/Configs/x.json").
/// The module keeps no cache: whoever keeps a handle releases it. The typed forms hand out the
/// object and drop the handle unreleased, so that asset stays loaded for the run.
class ResourceModule : public eng::Component {
public:
    using HandleCallback = std::function<void(std::shared_ptr<ResourceHandle>)>;

    bool loggable = true;                     ///< whether the loader's own log lines are written
    VerifyMode verifyMode = VerifyMode::None; ///< handed to the loader as it is

    /// Readies the loader and logs what it is; fails (FrameworkError) when the loader cannot start.
    [[nodiscard]] eng::Task<void> InitializeAsync();

    /// The handle, or nullptr when the loader has no such asset (it logs the path).
    [[nodiscard]] static std::shared_ptr<ResourceHandle> LoadAsset(std::string_view assetPath, AssetType type);
    /// The object when it is a T, else nullptr.
    template <std::derived_from<Asset> T> [[nodiscard]] static std::shared_ptr<T> LoadAsset(std::string_view assetPath);

    /// completed gets the handle once the load ends, on a later frame; nullptr when there is no such
    /// asset. An empty callable is skipped.
    static void LoadAssetAsync(std::string_view assetPath, AssetType type, HandleCallback completed);
    /// completed gets the object as a T, or nullptr when it is missing or of another type.
    template <std::derived_from<Asset> T>
    static void LoadAssetAsync(std::string_view assetPath, std::function<void(std::shared_ptr<T>)> completed);
    /// In a task: the handle once the load ends, or nullptr at once when there is no such asset.
    /// The token is accepted for callers that have one; a started load always runs to its end.
    [[nodiscard]] static eng::Task<std::shared_ptr<ResourceHandle>>
    LoadAssetAsync(std::string assetPath, AssetType type, eng::CancellationToken token);
    template <std::derived_from<Asset> T>
    [[nodiscard]] static eng::Task<std::shared_ptr<T>> LoadAssetAsync(std::string assetPath,
                                                                      eng::CancellationToken token);

    /// Registers the component type "ResourceModule" with its fields.
    static void Register();

private:
    static eng::Task<void> Initialize(bool loggable, VerifyMode verifyMode);
};

template <std::derived_from<Asset> T> std::shared_ptr<T> ResourceModule::LoadAsset(std::string_view assetPath) {
    std::shared_ptr<ResourceHandle> handle = LoadAsset(assetPath, AssetTypes::Of<T>());
    return handle ? handle->GetAssetObject<T>() : nullptr;
}

template <std::derived_from<Asset> T>
void ResourceModule::LoadAssetAsync(std::string_view assetPath, std::function<void(std::shared_ptr<T>)> completed) {
    if (!completed) {
        return;
    }
    LoadAssetAsync(assetPath, AssetTypes::Of<T>(), [completed](const std::shared_ptr<ResourceHandle>& handle) {
        completed(handle ? handle->GetAssetObject<T>() : nullptr);
    });
}

template <std::derived_from<Asset> T>
eng::Task<std::shared_ptr<T>> ResourceModule::LoadAssetAsync(std::string assetPath, eng::CancellationToken token) {
    std::shared_ptr<ResourceHandle> handle = co_await LoadAssetAsync(std::move(assetPath), AssetTypes::Of<T>(), token);
    co_return handle ? handle->GetAssetObject<T>() : nullptr;
}

} // namespace BrineFramework

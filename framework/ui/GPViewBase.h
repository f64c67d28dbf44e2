// GPViewBase: the base of scene components that are no views but load sprites and sounds as views do.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "framework/ui/ViewAssetCache.h"
#include "framework/modules/resource/Asset.h"
#include "framework/modules/resource/ResourceHandle.h"
#include "framework/modules/resource/ResourceModule.h"

namespace eng {
class AudioClip;
}

namespace BrineFramework {

/// OnViewCreate runs when the component wakes, OnViewDestroy when it is destroyed. The loaders use a
/// path-keyed cache of their own, separate from the views' one; nothing empties it but Clear.
class GPViewBase : public eng::Component {
public:
    using AssetCache = ViewAssetCache;

    template <std::derived_from<Asset> T>
    [[nodiscard]] static std::shared_ptr<T> LoadAsset(const std::string& assetPath);
    /// Releases every cached handle and empties the cache.
    static void Clear();
    [[nodiscard]] static AssetCache& cacheAssets();

    /// The paths of the views' loaders ("" and an error when the file is not there).
    [[nodiscard]] static std::string LoadSprite(std::string_view dir, std::string_view name);
    [[nodiscard]] static std::string LoadBgSprite(std::string_view dir, std::string_view name);
    [[nodiscard]] static std::string LoadSmallSprite(std::string_view name);
    [[nodiscard]] static std::string LoadAtlasSprite(std::string_view dir, std::string_view name);
    [[nodiscard]] static std::shared_ptr<eng::AudioClip> LoadMusic(std::string_view name);
    [[nodiscard]] static std::shared_ptr<eng::AudioClip> LoadSFX(std::string_view name);

protected:
    virtual void OnViewCreate() {}
    virtual void OnViewDestroy() {}

    void Awake() override { OnViewCreate(); }
    void OnDestroy() override { OnViewDestroy(); }
};

template <std::derived_from<Asset> T> std::shared_ptr<T> GPViewBase::LoadAsset(const std::string& assetPath) {
    return LoadCachedAsset<T>(cacheAssets(), assetPath);
}

} // namespace BrineFramework

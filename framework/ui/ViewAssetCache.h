// The path-keyed cache of asset handles that views load through.
#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "engine/core/OrderedMap.h"
#include "framework/modules/resource/Asset.h"
#include "framework/modules/resource/ResourceHandle.h"
#include "framework/modules/resource/ResourceModule.h"

namespace BrineFramework {

using ViewAssetCache = eng::OrderedMap<std::string, std::shared_ptr<ResourceHandle>>;

/// The cached asset of the path, else loaded through the resource module and cached; none on failure.
template <std::derived_from<Asset> T>
std::shared_ptr<T> LoadCachedAsset(ViewAssetCache& cache, const std::string& assetPath) {
    if (std::shared_ptr<ResourceHandle>* cached = cache.Find(assetPath)) {
        return (*cached)->GetAssetObject<T>();
    }
    std::shared_ptr<ResourceHandle> handle = ResourceModule::LoadAsset(assetPath, AssetTypes::Of<T>());
    if (!handle) {
        return nullptr;
    }
    cache.Insert(assetPath, handle);
    return handle->GetAssetObject<T>();
}

} // namespace BrineFramework

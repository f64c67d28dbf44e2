// A path-keyed cache of asset handles: the UI asset cache and the views' caches load through one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "framework/modules/resource/ResourceModule.h"

namespace BrineFramework {

/// Main thread only. A path is loaded once, as the kind first asked for, and its handle kept until
/// removed or released.
class PathAssetCache {
public:
    /// The cached asset as a T; else loads the path as a T through the resource module and keeps the
    /// handle. nullptr when the path does not load (nothing is kept) or the asset is not a T (the
    /// handle stays cached).
    template <std::derived_from<Asset> T> [[nodiscard]] std::shared_ptr<T> LoadAsset(const std::string& assetPath);
    /// Releases and forgets the path's handle; nothing when it is not cached.
    void RemoveAsset(std::string_view assetPath);
    /// Releases every handle in the order they were cached, then forgets them.
    void ReleaseAll();
    /// Forgets every handle without releasing it (the assets stay loaded).
    void Clear() { m_handles.Clear(); }

    [[nodiscard]] bool Contains(const std::string& assetPath) const { return m_handles.Contains(assetPath); }
    [[nodiscard]] int Count() const { return static_cast<int>(m_handles.Size()); }

private:
    eng::OrderedMap<std::string, std::shared_ptr<ResourceHandle>> m_handles;
};

template <std::derived_from<Asset> T> std::shared_ptr<T> PathAssetCache::LoadAsset(const std::string& assetPath) {
    if (std::shared_ptr<ResourceHandle>* cached = m_handles.Find(assetPath)) {
        return (*cached)->GetAssetObject<T>();
    }
    std::shared_ptr<ResourceHandle> handle = ResourceModule::LoadAsset(assetPath, AssetTypes::Of<T>());
    if (!handle) {
        return nullptr;
    }
    m_handles.Insert(assetPath, handle);
    return handle->GetAssetObject<T>();
}

} // namespace BrineFramework

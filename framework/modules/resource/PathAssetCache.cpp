/*
 * Drops cached handles, by path or all at once, and releases each before its entry goes.
 */
#include "framework/modules/resource/PathAssetCache.h"

namespace BrineFramework {

void PathAssetCache::RemoveAsset(std::string_view assetPath) {
    const std::string key(assetPath);
    // The pointer leads into the map, so Release must come before Erase; an unknown path changes
    // nothing.
    if (std::shared_ptr<ResourceHandle>* cached = m_handles.Find(key)) {
        (*cached)->Release();
        m_handles.Erase(key);
    }
}

void PathAssetCache::ReleaseAll() {
    for (auto& [path, handle] : m_handles) {
        handle->Release();
    }
    m_handles.Clear();
}

} // namespace BrineFramework

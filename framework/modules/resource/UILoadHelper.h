// The UI asset cache: view assets of the UI root and the loading indicator, loaded once by path.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/modules/resource/PathAssetCache.h"

namespace BrineFramework {

class UILoadHelper {
public:
    /// The cache itself (created empty on first use).
    [[nodiscard]] static PathAssetCache& cacheAssets();
    template <std::derived_from<Asset> T>
    [[nodiscard]] static std::shared_ptr<T> LoadAsset(const std::string& assetPath) {
        return cacheAssets().LoadAsset<T>(assetPath);
    }
    /// Releases and forgets a cached path; nothing when it is not cached.
    static void RemoveAsset(std::string_view assetPath) { cacheAssets().RemoveAsset(assetPath); }
};

} // namespace BrineFramework

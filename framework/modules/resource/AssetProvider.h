// The loader's one record per loaded path and type, shared by every handle of that asset.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Result.h"
#include "framework/modules/resource/AssetTypes.h"

namespace BrineFramework::detail {

class ProviderTable;

struct AssetProvider {
    std::string assetPath;
    AssetType type;
    std::shared_ptr<Asset> asset; ///< null while loading, after a failure and once unloaded
    std::string error;
    bool done = false;
    int holders = 0; ///< handles not yet released
    std::weak_ptr<ProviderTable> table;

    AssetProvider(std::string path, AssetType assetType) : assetPath(std::move(path)), type(assetType) {}
    /// Builds the asset from the file's contents the first time; later calls change nothing.
    void Finish(const eng::Result<std::string>& contents);
};

/// The providers of one loader. A provider leaves it when its last holder releases it (the asset
/// is unloaded) or when its load failed (the next load tries again).
class ProviderTable : public std::enable_shared_from_this<ProviderTable> {
public:
    /// The provider of path and type, made when absent, with one more holder.
    std::shared_ptr<AssetProvider> Acquire(const std::string& assetPath, AssetType type);
    /// One holder less; unloads the asset when none is left.
    void Drop(AssetProvider& provider);
    /// Forgets a failed provider so that the next load reads the file again.
    void Forget(const AssetProvider& provider);
    [[nodiscard]] int Count() const { return static_cast<int>(m_providers.size()); }

private:
    using Key = std::pair<std::string, AssetType>;
    void Unload(AssetProvider& provider);

    std::map<Key, std::shared_ptr<AssetProvider>> m_providers;
};

} // namespace BrineFramework::detail

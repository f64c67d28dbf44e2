// The framework's bridge to the localisation store: translation by term, and source reloads that go
// through the resource module.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "framework/core/ComponentSingleton.h"
#include "framework/localization/ILocalizationLoader.h"
#include "framework/modules/resource/ResourceHandle.h"

namespace BrineFramework {

/// A component singleton kept across scene loads (LocalizeMgr::Instance() makes "[LocalizeMgr]").
/// Main thread only.
class LocalizeMgr : public ComponentSingleton<LocalizeMgr>, public ILocalizationLoader {
public:
    /// The term's translation in the current language, right-to-left fixed; the term itself when
    /// there is none or it is empty.
    [[nodiscard]] static std::string GetString(std::string_view term);
    static void SetLanguage(std::string_view language);
    [[nodiscard]] static std::string GetLanguage();

    /// Releases what the last reload loaded, empties the store's cache, then has the store read its
    /// sources through this bridge. Once a source is in, the bridge leaves the store's loaders;
    /// while none is, it stays and serves later loads.
    void UpdateSources();
    /// Loads through the resource module and keeps the handle until the next reload; nullptr when
    /// the module cannot load the path. A path already held answers the held asset.
    std::shared_ptr<Asset> LoadFromBundle(const std::string& path, AssetType assetType) override;

    /// The handles of the last reload, by path, in load order.
    [[nodiscard]] const eng::OrderedMap<std::string, std::shared_ptr<ResourceHandle>>& cacheAssets() const {
        return m_cacheAssets;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CleanCacheAssets();

    eng::OrderedMap<std::string, std::shared_ptr<ResourceHandle>> m_cacheAssets;
};

} // namespace BrineFramework

/*
 * Connects callers and the resource module to LocalizationStore. The string and language calls
 * pass straight to the store, while UpdateSources registers this component as a loader, so the
 * store calls back into LoadFromBundle for each source path it has to read. The resource handles
 * obtained there stay in m_cacheAssets until the next reload or the component's destruction.
 */
#include "framework/localization/LocalizeMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/TypeName.h"
#include "framework/localization/LocalizationStore.h"
#include "framework/modules/resource/ResourceModule.h"

namespace BrineFramework {

std::string LocalizeMgr::GetString(std::string_view term) {
    std::optional<std::string> text = LocalizationStore::GetTranslation(term, true);
    return text && !text->empty() ? std::move(*text) : std::string(term);
}

void LocalizeMgr::SetLanguage(std::string_view language) {
    LocalizationStore::SetCurrentLanguage(language);
}

std::string LocalizeMgr::GetLanguage() {
    return LocalizationStore::CurrentLanguage();
}

void LocalizeMgr::UpdateSources() {
    // Both caches must be emptied before the update: an entry left in the store's would be
    // answered without asking this bridge, and one left here would return the old asset.
    CleanCacheAssets();
    LocalizationStore::ClearResourceCache();
    LocalizationStore::AddResourceManager(this);
    if (LocalizationStore::UpdateSources()) {
        LocalizationStore::RemoveResourceManager(this);
    }
}

std::shared_ptr<Asset> LocalizeMgr::LoadFromBundle(const std::string& path, AssetType assetType) {
    eng::Log::Info(eng::text::Format("path ----- {0} -- {1}", path, SimpleTypeName(assetType)));
    // Answering a held path from the map keeps it to one handle, which CleanCacheAssets releases
    // once.
    if (const std::shared_ptr<ResourceHandle>* held = m_cacheAssets.Find(path)) {
        return (*held)->AssetObject();
    }
    std::shared_ptr<ResourceHandle> handle = ResourceModule::LoadAsset(path, assetType);
    if (!handle) {
        return nullptr;
    }
    m_cacheAssets.Insert(path, handle);
    return handle->AssetObject();
}

void LocalizeMgr::CleanCacheAssets() {
    for (auto& [path, handle] : m_cacheAssets) {
        handle->Release();
    }
    m_cacheAssets.Clear();
}

void LocalizeMgr::Awake() {
    eng::DontDestroyOnLoad(this);
}

void LocalizeMgr::OnDestroy() {
    // The store must not keep a pointer to a freed bridge.
    LocalizationStore::RemoveResourceManager(this);
    CleanCacheAssets();
    ComponentSingleton<LocalizeMgr>::OnDestroy();
}

} // namespace BrineFramework

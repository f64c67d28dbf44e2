/*
 * Builds assets from file contents and counts who holds them. Acquire finds or makes the provider
 * of a path and type and adds a holder, Finish fills it once, and Drop unloads it when the count
 * reaches 0.
 */
#include "framework/modules/resource/AssetProvider.h"

#include "engine/data/Assets.h"

namespace BrineFramework::detail {

void AssetProvider::Finish(const eng::Result<std::string>& contents) {
    if (done) {
        return;
    }
    // Set before the build, so a failure is final for this provider; a retry needs a new one from
    // the table.
    done = true;
    if (!contents.ok()) {
        error = contents.error();
        return;
    }
    const AssetFactory* factory = AssetTypes::FactoryOf(type);
    if (factory == nullptr) {
        error = assetPath + ": the loader cannot make a " + AssetTypes::NameOf(type);
        return;
    }
    eng::Result<std::shared_ptr<Asset>> built = (*factory)(contents.value());
    if (!built.ok()) {
        error = assetPath + ": " + built.error();
        return;
    }
    asset = std::move(built).value();
    asset->SetAssetPath(assetPath);
}

std::shared_ptr<AssetProvider> ProviderTable::Acquire(const std::string& assetPath, AssetType type) {
    std::shared_ptr<AssetProvider>& slot = m_providers[Key(assetPath, type)];
    if (!slot) {
        slot = std::make_shared<AssetProvider>(assetPath, type);
        // Weak, because the table already owns the provider; a shared pointer back would keep both
        // alive in a cycle.
        slot->table = weak_from_this();
    }
    ++slot->holders;
    return slot;
}

void ProviderTable::Drop(AssetProvider& provider) {
    if (--provider.holders > 0) {
        return;
    }
    Unload(provider);
}

void ProviderTable::Forget(const AssetProvider& provider) {
    const auto found = m_providers.find(Key(provider.assetPath, provider.type));
    // The pointers are compared because a later load may have put a new provider under the same
    // key, and that one must stay.
    if (found != m_providers.end() && found->second.get() == &provider) {
        m_providers.erase(found);
    }
}

void ProviderTable::Unload(AssetProvider& provider) {
    provider.asset.reset();
    // Copied, because Forget may drop the last reference to the provider and its path with it.
    const std::string path = provider.assetPath;
    Forget(provider);
    for (const auto& [key, other] : m_providers) {
        if (key.first == path) {
            return; // another type of the same file is still loaded
        }
    }
    eng::Assets::Release(path);
}

} // namespace BrineFramework::detail

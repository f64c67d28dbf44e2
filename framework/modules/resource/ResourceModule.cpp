/*
 * Starts the asset loader and forwards load requests to it. Start-up sets the verify mode, awaits
 * the loader, logs its state and turns a failed status into an exception. Loads return the
 * loader's handle directly, through a callback or from a coroutine, and each of these paths passes
 * a null handle on as nullptr. The module keeps no handle itself.
 */
#include "framework/modules/resource/ResourceModule.h"

#include <utility>

#include "engine/core/MainThread.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/core/FrameworkError.h"
#include "framework/modules/ModuleFields.h"

namespace BrineFramework {
namespace {

std::string YesNo(bool value) {
    return value ? "True" : "False";
}

} // namespace

eng::Task<void> ResourceModule::InitializeAsync() {
    // The coroutine keeps copies: the component may go while the loader starts.
    return Initialize(loggable, verifyMode);
}

// Static, with its settings as parameters, so nothing here reaches for a component after the
// await.
eng::Task<void> ResourceModule::Initialize(bool loggable, VerifyMode verifyMode) {
    AssetBundleLoader& loader = AssetBundleLoader::Current();
    loader.SetVerifyMode(verifyMode);
    const eng::Status status = co_await loader.InitializeAsync();
    loader.Log(std::string("initialize status: ") + (status.ok() ? "Succeed" : "Failed, " + status.error()));
    loader.Log("API version: " + std::string(loader.ApiVersion()));
    loader.Log("manifest version: " + loader.ManifestVersion());
    loader.Log("simulation mode: " + YesNo(loader.SimulationMode()));
    loader.Log("offline mode: " + YesNo(loader.OfflineMode()));
    loader.Log("encryption: " + YesNo(loader.Encrypted()));
    loader.Log("platform: " + AssetBundleLoader::PlatformName());
    // Applied after the report above, so loggable governs the lines that follow start-up, not the
    // report itself.
    loader.SetLogEnabled(loggable);
    // Thrown last, so a failed start still leaves its full report in the log.
    if (!status.ok()) {
        throw FrameworkError("the asset loader did not start: " + status.error());
    }
}

std::shared_ptr<ResourceHandle> ResourceModule::LoadAsset(std::string_view assetPath, AssetType type) {
    return AssetBundleLoader::Current().LoadAssetSync(assetPath, type);
}

void ResourceModule::LoadAssetAsync(std::string_view assetPath, AssetType type, HandleCallback completed) {
    std::shared_ptr<ResourceHandle> handle = AssetBundleLoader::Current().LoadAssetAsync(assetPath, type);
    if (!completed) {
        return;
    }
    if (!handle) {
        // Never inside the call, like every completion.
        eng::MainThread::Post([completed = std::move(completed)] { completed(nullptr); });
        return;
    }
    // The callback receives a shared pointer made from the finishing handle, so it can keep the
    // handle beyond the call.
    handle->Completed([completed = std::move(completed)](ResourceHandle& done) { completed(done.shared_from_this()); });
}

// The path is taken by value because a coroutine's frame holds its own copy, whatever the caller
// does with the original. The local handle likewise stays alive across the await.
eng::Task<std::shared_ptr<ResourceHandle>> ResourceModule::LoadAssetAsync(std::string assetPath, AssetType type,
                                                                          eng::CancellationToken /*token*/) {
    std::shared_ptr<ResourceHandle> handle = AssetBundleLoader::Current().LoadAssetAsync(assetPath, type);
    if (!handle) {
        co_return nullptr;
    }
    co_await *handle;
    co_return handle;
}

void ResourceModule::Register() {
    eng::RegisterComponent<ResourceModule>(
        "ResourceModule", [](ResourceModule& module, const eng::json::Json& j, eng::LoadContext& ctx) {
            // Read as a plain int so the range can be checked before the cast; a rejected number
            // leaves verifyMode unchanged.
            int mode = static_cast<int>(module.verifyMode);
            if (!ReadField(j, "loggable", module.loggable, ctx) || !ReadField(j, "verifyMode", mode, ctx)) {
                return;
            }
            if (mode < 0 || mode > static_cast<int>(VerifyMode::Full)) {
                ctx.Fail("verifyMode must be 0, 1 or 2");
                return;
            }
            module.verifyMode = static_cast<VerifyMode>(mode);
        });
}

} // namespace BrineFramework

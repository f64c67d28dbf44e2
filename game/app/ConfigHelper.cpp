#include "game/app/ConfigHelper.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "framework/modules/resource/AssetBundleLoader.h"
#include "framework/modules/resource/AssetTypes.h"
#include "framework/modules/resource/ResourceModule.h"
#include "framework/modules/resource/TextAsset.h"
#include "kit/save/LogExcerpt.h"
#include "game/app/config/ConfigFiles.h"

#include <exception>

namespace app {

namespace {

constexpr std::size_t REASON_LOG_LIMIT = 400; ///< bytes of a failure quoted in the log

} // namespace

std::shared_ptr<const cfg::Tables> ConfigHelper::s_tables;

eng::Status ConfigHelper::Initialize() {
    return Initialize(&ConfigHelper::Loader);
}

eng::Status ConfigHelper::Initialize(const cfg::Tables::Loader& loader) {
    // Errors of the files and rows stop here; the caller decides how start-up ends.
    std::string reason;
    try {
        s_tables = std::make_shared<const cfg::Tables>(loader);
        return eng::Status::Ok();
    } catch (const cfg::ConfigError& error) {
        reason = error.what();
    } catch (const std::exception& error) {
        reason = std::string("config tables: ") + error.what();
    }
    // A parse error quotes the file's own bytes: the line is escaped (the reason returned stays as it is).
    eng::Log::Error(kit::LogExcerpt(reason, REASON_LOG_LIMIT));
    return eng::Status::Fail(reason);
}

std::optional<cfg::Json> ConfigHelper::Loader(const std::string& fileName) {
    const std::string path = std::string(cfg::CONFIG_ASSET_FOLDER) + fileName + ".json";
    if (!eng::Assets::Resolve(path)) {
        eng::Log::Info(fileName + " missing.");
        return std::nullopt;
    }
    // Through the resource module; the handle is released at once, as the tables keep what they need.
    // Tools read the tables without the framework's start-up: the loader is readied for them here.
    if (BrineFramework::AssetBundleLoader& loader = BrineFramework::AssetBundleLoader::Current();
        !loader.IsInitialized()) {
        if (const eng::Status ready = loader.InitializeNow(); !ready.ok()) {
            throw cfg::ConfigError("config table " + fileName + ": the asset loader cannot start: " + ready.error());
        }
    }
    const std::shared_ptr<BrineFramework::ResourceHandle> handle = BrineFramework::ResourceModule::LoadAsset(
        path, BrineFramework::AssetTypes::Of<BrineFramework::TextAsset>());
    const std::shared_ptr<BrineFramework::TextAsset> asset =
        handle != nullptr ? handle->GetAssetObject<BrineFramework::TextAsset>() : nullptr;
    if (asset == nullptr) {
        if (handle != nullptr) {
            handle->Release();
        }
        throw cfg::ConfigError("config table " + fileName + ": the file cannot be read");
    }
    const std::string text = asset->text();
    handle->Release();
    return cfg::ParseConfigText(fileName, text);
}

} // namespace app

#include "game/app/ConfigHelper.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "game/app/config/ConfigFiles.h"

#include <exception>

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
    eng::Log::Error(reason);
    return eng::Status::Fail(reason);
}

std::optional<cfg::Json> ConfigHelper::Loader(const std::string& fileName) {
    const std::string path = std::string(cfg::CONFIG_ASSET_FOLDER) + fileName + ".json";
    if (!eng::Assets::Resolve(path)) {
        eng::Log::Info(fileName + " missing.");
        return std::nullopt;
    }
    // Read uncached: the tables keep what they need, and a reload reads the file again.
    const std::optional<std::string> text = eng::Assets::LoadBytes(path);
    if (!text) {
        throw cfg::ConfigError("config table " + fileName + ": the file cannot be read");
    }
    return cfg::ParseConfigText(fileName, *text);
}

#include "game/app/ConfigHelper.h"

#include "engine/core/Log.h"
#include "game/app/config/ConfigFiles.h"

#include <exception>
#include <filesystem>

std::shared_ptr<const cfg::Tables> ConfigHelper::s_tables;

namespace {

// The shipped tables, below the assets folder of the current folder.
std::filesystem::path ConfigFolder() {
    return std::filesystem::path("assets") / "GameRes" / "Configs";
}

} // namespace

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
    return cfg::LoadConfigFile(ConfigFolder(), fileName);
}

/*
 * Turns JSON table files into documents: the loader from FolderLoader calls LoadConfigFile, which
 * gives none for a file it cannot open and otherwise hands the whole text to ParseConfigText,
 * where a JSON error becomes ConfigError.
 */
#include "game/app/config/ConfigFiles.h"

#include "engine/core/Log.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace cfg {

Json ParseConfigText(const std::string& fileName, const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        // A parse error, or a number too large for a double (out_of_range).
        throw ConfigError("config table " + fileName + ": not valid JSON (" + error.what() + ")");
    }
}

std::optional<Json> LoadConfigFile(const std::filesystem::path& folder, const std::string& fileName) {
    const std::filesystem::path path = folder / (fileName + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        eng::Log::Info(fileName + " missing.");
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives empty text, which fails to parse and raises instead of counting as
    // missing.
    text << in.rdbuf();
    return ParseConfigText(fileName, text.str());
}

Tables::Loader FolderLoader(std::filesystem::path folder) {
    // The closure owns the folder path, so it can outlive the caller's argument.
    return [folder = std::move(folder)](const std::string& fileName) { return LoadConfigFile(folder, fileName); };
}

} // namespace cfg

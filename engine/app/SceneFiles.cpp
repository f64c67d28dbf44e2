/*
 * Loads a scene's JSON by name from disk. Read checks the name, opens the file and parses it, in
 * that order, and a failing step sets error and returns false. Source wraps Read as a callable
 * bound to one folder.
 */
#include "engine/app/SceneFiles.h"

#include <fstream>
#include <sstream>

#include "engine/app/RunOptions.h"

namespace eng {

bool SceneFiles::Read(const std::filesystem::path& assetsFolder, std::string_view name, SceneDocument& out,
                      std::string& error) {
    // The name becomes part of a path: only plain file stems.
    if (!IsValidSceneName(name)) {
        error = "'" + std::string(name) + "' is not a scene name";
        return false;
    }
    const std::string assetPath = "Assets/GameRes/Scenes/" + std::string(name) + ".json";
    const std::filesystem::path file = assetsFolder / "GameRes" / "Scenes" / (std::string(name) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = assetPath + ": no such scene file (" + file.string() + ")";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out.file = assetPath;
    // With exceptions switched off, bad JSON comes back as a discarded value, which is tested
    // next; out has already been changed by then.
    out.json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (out.json.is_discarded()) {
        error = assetPath + ": not valid JSON";
        return false;
    }
    return true;
}

SceneSource SceneFiles::Source(std::filesystem::path assetsFolder) {
    // The closure owns its folder, so it can outlive the caller's path.
    return [folder = std::move(assetsFolder)](std::string_view name, SceneDocument& out, std::string& error) {
        return Read(folder, name, out, error);
    };
}

} // namespace eng

// Fuzz target: any bytes as the preference file; the store loads what it can, saves it, and reads the same
// values back.
#include "FuzzSupport.h"
#include "engine/data/PlayerPrefs.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct Seen {
    std::string key;
    int asInt = 0;
    float asFloat = 0.0f;
    std::string asString;
};

// Reads one key through all three getters, as the type stored under it is unknown. The fallbacks
// are neither zero nor empty, so a stored 0 that gets lost reads as -7 and is noticed.
Seen Read(const std::string& key) {
    return {key, eng::PlayerPrefs::GetInt(key, -7), eng::PlayerPrefs::GetFloat(key, -7.5f),
            eng::PlayerPrefs::GetString(key, "-")};
}

bool Same(const Seen& a, const Seen& b) {
    // NaN never equals itself, so the second half lets two NaN values count as the same.
    const bool floats = a.asFloat == b.asFloat || (a.asFloat != a.asFloat && b.asFloat != b.asFloat);
    return a.asInt == b.asInt && floats && a.asString == b.asString;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    const std::filesystem::path file = eng::PlayerPrefs::FilePath();
    {
        // The inner block closes the stream, so the bytes are flushed to the file before Reload
        // reads it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    eng::PlayerPrefs::Reload();
    std::vector<std::string> keys;
    // With exceptions off, bad text gives a discarded value that is no object; the key list stays
    // empty and the save is still tested.
    const auto document = nlohmann::ordered_json::parse(fuzz::Text(data, size), nullptr, false);
    if (document.is_object()) {
        for (const auto& item : document.items()) {
            keys.push_back(item.key());
        }
    }
    constexpr const char* MARKER = "fuzz.marker";
    std::vector<Seen> before;
    for (const std::string& key : keys) {
        // The marker is overwritten below, so an input that holds this key would look like a
        // changed value.
        if (key != MARKER) {
            before.push_back(Read(key));
        }
    }
    eng::PlayerPrefs::SetInt(MARKER, 1);
    if (!eng::PlayerPrefs::Save()) {
        fuzz::Fail("the store could not save what it loaded");
    }
    eng::PlayerPrefs::Reload();
    for (const Seen& seen : before) {
        if (!Same(seen, Read(seen.key))) {
            fuzz::Fail("a value changed across save and load");
        }
    }
    if (eng::PlayerPrefs::GetInt(MARKER) != 1) {
        fuzz::Fail("a saved value is lost");
    }
    std::error_code ignored;
    // Clears the whole directory so nothing carries over to the next input, then recreates it
    // because ofstream does not make missing directories.
    std::filesystem::remove_all(file.parent_path(), ignored);
    std::filesystem::create_directories(file.parent_path(), ignored);
    return 0;
}

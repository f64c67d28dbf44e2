/*
 * Keeps the preferences in memory as an ordered list of typed values, read from the file on first
 * use. Reads and changes reach the list through Loaded, which triggers that load, and look keys up
 * by linear search. Setters and deletions only mark the store dirty; nothing goes to disk until
 * Save writes the whole document. Reload calls Load directly and so drops unsaved changes.
 */
#include "engine/data/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "engine/data/Json.h"
#include "engine/data/Paths.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace eng {
namespace {

constexpr const char* FILE_NAME = "prefs.json";

using Value = std::variant<int, float, std::string>;

struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    std::vector<std::pair<std::string, Value>> entries; ///< in insertion order; the store is small
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

/// Reads one member; false when its kind has no place in the store.
bool ReadMember(const json::Json& member, Value& out) {
    if (member.is_number_integer()) {
        // The range is tested before get<int>, which would narrow silently: 2147483647 is kept,
        // 2147483648 refused. The parser yields unsigned for non-negative numbers and signed for
        // negative ones, hence two tests.
        if (member.is_number_unsigned() ? member.get<std::uint64_t>() > INT32_MAX
                                        : !std::in_range<int>(member.get<std::int64_t>())) {
            return false;
        }
        out = member.get<int>();
        return true;
    }
    if (member.is_number_float()) {
        const double value = member.get<double>();
        // Negated so that a NaN, for which the comparison is false, is refused too.
        if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
            return false; // past a float's range
        }
        out = static_cast<float>(value);
        return true;
    }
    if (member.is_string()) {
        out = member.get<std::string>();
        return true;
    }
    return false;
}

void Load(PrefsState& s) {
    // Set before reading, so a missing or corrupt file also counts as loaded and is not tried
    // again on each access.
    s.loaded = true;
    s.dirty = false;
    s.entries.clear();
    const std::filesystem::path path = PlayerPrefs::FilePath();
    std::optional<std::string> text = files::ReadAll(path);
    if (!text) {
        return;
    }
    Result<json::Json> parsed = json::Parse(*text);
    if (!parsed.ok() || !parsed.value().is_object()) {
        const std::string reason = parsed.ok() ? "not a JSON object" : parsed.error();
        Log::Error("PlayerPrefs: " + path.string() + " is corrupt (" + reason + "); starting empty");
        // Moved away so that the next Save does not write over the old content.
        files::SetAside(path);
        return;
    }
    for (const auto& [key, member] : parsed.value().items()) {
        Value value;
        if (!ReadMember(member, value)) {
            Log::Warning("PlayerPrefs: key " + key + " holds a " + member.type_name() + ", dropped");
            continue;
        }
        s.entries.emplace_back(key, std::move(value));
    }
}

PrefsState& Loaded() {
    PrefsState& s = State();
    if (!s.loaded) {
        Load(s);
    }
    return s;
}

// The pointer leads into the entries vector and holds only until an entry is added or removed or
// the store is reloaded.
Value* Find(std::string_view key) {
    for (auto& [name, value] : Loaded().entries) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

// Replacing keeps the entry's place and may change its type; setting an equal value still marks
// the store dirty.
void Set(std::string_view key, Value value) {
    PrefsState& s = Loaded();
    s.dirty = true;
    if (Value* found = Find(key)) {
        *found = std::move(value);
        return;
    }
    s.entries.emplace_back(std::string(key), std::move(value));
}

// Null both for an absent key and for a value of another type, so GetInt on a stored float answers
// the default without converting.
template <class T> const T* Get(std::string_view key) {
    Value* found = Find(key);
    return found != nullptr ? std::get_if<T>(found) : nullptr;
}

json::Json ToDocument(const PrefsState& s) {
    json::Json document = json::Json::object();
    for (const auto& [key, value] : s.entries) {
        // A whole float is written with its fraction, 1.0f as 1.0, so it loads as a float again
        // and not as an int.
        document[key] = std::visit([](const auto& v) { return json::ToJson(v); }, value);
    }
    return document;
}

} // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* found = Get<int>(key);
    return found != nullptr ? *found : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* found = Get<float>(key);
    return found != nullptr ? *found : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* found = Get<std::string>(key);
    return found != nullptr ? *found : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& s = Loaded();
    std::erase_if(s.entries, [&](const auto& entry) {
        if (entry.first != key) {
            return false;
        }
        // Set only on a match, so deleting an absent key causes no write.
        s.dirty = true;
        return true;
    });
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = Loaded();
    // An existing file counts even when the store is empty, since its members may all have been
    // dropped on load; Save then replaces it with an empty object.
    s.dirty = s.dirty || !s.entries.empty() || files::Exists(FilePath());
    s.entries.clear();
}

bool PlayerPrefs::Save() {
    PrefsState& s = Loaded();
    if (!s.dirty) {
        return true;
    }
    // On failure the dirty flag stays set, so a later Save tries again.
    if (!files::WriteAtomic(FilePath(), json::Dump(ToDocument(s), 2))) {
        Log::Error("PlayerPrefs: could not save " + FilePath().string());
        return false;
    }
    s.dirty = false;
    return true;
}

void PlayerPrefs::Reload() {
    Load(State());
}

std::filesystem::path PlayerPrefs::FilePath() {
    return Paths::PersistentDataPath() / FILE_NAME;
}

} // namespace eng

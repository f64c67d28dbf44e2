/*
 * Interns names as integers through two maps that mirror each other and one counter, all held in a
 * single function-local state. The maps have no lock, so calls must not overlap across threads.
 */
#include "framework/core/RuntimeId.h"

#include <unordered_map>

namespace BrineFramework {
namespace {

// The transparent hash and equal_to<> let find take a string_view without building a std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

struct Names {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> _eventString2RuntimeMap;
    std::unordered_map<int, std::string> _eventRuntimeToStringMap;
    int _currentRuntimeId = 0;
};

Names& State() {
    static Names names;
    return names;
}

} // namespace

int RuntimeId::ToRuntimeId(std::string_view value) {
    Names& names = State();
    auto it = names._eventString2RuntimeMap.find(value);
    if (it != names._eventString2RuntimeMap.end()) {
        return it->second;
    }
    // Incrementing first makes 1 the first id, so 0 never stands for a name.
    int id = ++names._currentRuntimeId;
    names._eventString2RuntimeMap.emplace(std::string(value), id);
    names._eventRuntimeToStringMap.emplace(id, std::string(value));
    return id;
}

std::string RuntimeId::ToString(int runtimeId) {
    Names& names = State();
    auto it = names._eventRuntimeToStringMap.find(runtimeId);
    // An unknown id and the id of an empty name both give the empty text.
    return it != names._eventRuntimeToStringMap.end() ? it->second : std::string();
}

} // namespace BrineFramework

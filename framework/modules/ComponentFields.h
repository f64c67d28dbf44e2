// Reading a framework component's serialized fields from its scene JSON, with the field named on error.
#pragma once

#include <string>
#include <type_traits>

#include "engine/data/Json.h"
#include "engine/scene/ComponentRegistry.h"

namespace BrineFramework {

/// Reads j[key] into out when present; a member of the wrong kind fails the load naming the field.
/// Kinds: bool, int, float, std::string. False when the load failed.
template <class T> bool ReadField(const eng::json::Json& j, const char* key, T& out, eng::LoadContext& ctx) {
    const auto found = j.find(key);
    if (found == j.end()) {
        return true;
    }
    const eng::json::Json& v = *found;
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>) {
        ok = v.is_boolean();
    } else if constexpr (std::is_same_v<T, int>) {
        ok = v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX;
    } else if constexpr (std::is_same_v<T, float>) {
        ok = v.is_number();
    } else {
        static_assert(std::is_same_v<T, std::string>, "ReadField reads bool, int, float and std::string");
        ok = v.is_string();
    }
    if (!ok) {
        ctx.Fail(std::string("field ") + key + " has the wrong kind (" + v.type_name() + ")");
        return false;
    }
    out = v.get<T>();
    return true;
}

} // namespace BrineFramework

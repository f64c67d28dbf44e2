// Reading the authored fields of the spawn animations from scene JSON: eases and direction lists.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Easing.h"

namespace board::spawnfields {

constexpr int LAST_EASE = static_cast<int>(eng::Ease::InOutBounce);

/// j[key] as an ease number (0 linear .. 30 in-out bounce); another value fails the load.
inline bool ReadEase(const nlohmann::ordered_json& j, const char* key, eng::Ease& out, eng::LoadContext& ctx) {
    const auto found = j.find(key);
    if (found == j.end()) {
        return true;
    }
    if (!found->is_number_integer() || found->get<long long>() < 0 || found->get<long long>() > LAST_EASE) {
        ctx.Fail(std::string("field ") + key + " is not an ease number (0.." + std::to_string(LAST_EASE) + ")");
        return false;
    }
    out = static_cast<eng::Ease>(found->get<int>());
    return true;
}

/// j[key] as a list of [x, y] or [x, y, z] numbers; another shape fails the load.
inline bool ReadVec3List(const nlohmann::ordered_json& j, const char* key, std::vector<eng::Vec3>& out,
                         eng::LoadContext& ctx) {
    const auto found = j.find(key);
    if (found == j.end()) {
        return true;
    }
    std::vector<eng::Vec3> list;
    bool ok = found->is_array();
    for (std::size_t i = 0; ok && i < found->size(); ++i) {
        const nlohmann::ordered_json& v = (*found)[i];
        ok = v.is_array() && (v.size() == 2 || v.size() == 3);
        for (std::size_t c = 0; ok && c < v.size(); ++c) {
            ok = v[c].is_number();
        }
        if (ok) {
            list.push_back({v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f});
        }
    }
    if (!ok) {
        ctx.Fail(std::string("field ") + key + " is not a list of [x, y] or [x, y, z] numbers");
        return false;
    }
    out = std::move(list);
    return true;
}

inline nlohmann::ordered_json Vec3ListJson(const std::vector<eng::Vec3>& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const eng::Vec3& v : list) {
        out.push_back({v.x, v.y, v.z});
    }
    return out;
}

} // namespace board::spawnfields

// Reading the render components' JSON fields: a wrong kind is reported and the value kept.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Vector.h"

namespace eng {

class LoadContext;

namespace renderjson {

using Json = nlohmann::ordered_json;

void ReadInt(const Json& json, const char* key, LoadContext& ctx, int& value);
void ReadBool(const Json& json, const char* key, LoadContext& ctx, bool& value);
/// [x, y] numbers.
void ReadVec2(const Json& json, const char* key, LoadContext& ctx, Vec2& value);
/// [r, g, b] or [r, g, b, a] in [0, 1], or "#RRGGBB" / "#RRGGBBAA".
void ReadColor(const Json& json, const char* key, LoadContext& ctx, Color& value);
[[nodiscard]] Json ColorToJson(Color color);

} // namespace renderjson
} // namespace eng

/*
 * Reads optional JSON fields into values that already hold their defaults. Each reader fetches the
 * field through Field, checks its type, and writes only on success; a wrong type leaves the value
 * as it was and adds a warning to the load context.
 */
#include "engine/render/RenderJson.h"

#include <limits>
#include <string>

#include "engine/render/RichText.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng::renderjson {
namespace {

const Json* Field(const Json& json, const char* key) {
    const auto it = json.find(key);
    // An explicit null counts as absent, so it keeps the default without a warning.
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

} // namespace

void ReadInt(const Json& json, const char* key, LoadContext& ctx, int& value) {
    const Json* f = Field(json, key);
    if (f == nullptr) {
        return;
    }
    // The range is checked in a wider type because get<int> would narrow silently: 2147483648 is
    // warned about. A number written as 3.0 is a float in JSON terms and is refused as well.
    if (!f->is_number_integer() || f->get<long long>() < std::numeric_limits<int>::min() ||
        f->get<long long>() > std::numeric_limits<int>::max()) {
        ctx.Warn(std::string("field ") + key + " is not a whole number");
        return;
    }
    value = f->get<int>();
}

void ReadBool(const Json& json, const char* key, LoadContext& ctx, bool& value) {
    const Json* f = Field(json, key);
    if (f == nullptr) {
        return;
    }
    if (!f->is_boolean()) {
        ctx.Warn(std::string("field ") + key + " is not a bool");
        return;
    }
    value = f->get<bool>();
}

void ReadVec2(const Json& json, const char* key, LoadContext& ctx, Vec2& value) {
    const Json* f = Field(json, key);
    if (f == nullptr) {
        return;
    }
    if (!f->is_array() || f->size() != 2 || !(*f)[0].is_number() || !(*f)[1].is_number()) {
        ctx.Warn(std::string("field ") + key + " is not [x, y]");
        return;
    }
    value = {(*f)[0].get<float>(), (*f)[1].get<float>()};
}

void ReadColor(const Json& json, const char* key, LoadContext& ctx, Color& value) {
    const Json* f = Field(json, key);
    if (f == nullptr) {
        return;
    }
    if (f->is_string()) {
        // Parsed into a temporary so that a failed parse cannot disturb the caller's colour.
        Color parsed;
        const std::string text = f->get<std::string>();
        if (!text.empty() && text.front() == '#' && RichText::ParseColor(text, parsed)) {
            value = parsed;
            return;
        }
    } else if (f->is_array() && (f->size() == 3 || f->size() == 4)) {
        bool numbers = true;
        for (const Json& c : *f) {
            numbers = numbers && c.is_number();
        }
        if (numbers) {
            // Three numbers mean opaque. Components are taken as given, without clamping.
            value = {(*f)[0].get<float>(), (*f)[1].get<float>(), (*f)[2].get<float>(),
                     f->size() == 4 ? (*f)[3].get<float>() : 1.0f};
            return;
        }
    }
    ctx.Warn(std::string("field ") + key + " is not a colour ([r, g, b, a] or \"#RRGGBBAA\")");
}

// Writes the four-number form that ReadColor accepts.
Json ColorToJson(Color color) { return Json::array({color.r, color.g, color.b, color.a}); }

} // namespace eng::renderjson

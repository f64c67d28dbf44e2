/*
 * Converts between JSON values and the plain types that component fields use. The Read functions
 * check the kind and length first and collect into local values, so a refused value leaves the
 * caller's variable as it was; reporting the error is left to the caller. The Write functions
 * produce arrays in the element order that the matching Read takes. LoadVisitor uses the readers
 * field by field and reports leftover members at the end.
 */
#include "engine/data/ComponentFields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/data/Json.h"
#include "engine/data/HtmlColor.h"

namespace eng::fields {
namespace {

// Both limits are inclusive. Elements beyond the array's length keep what the caller put in out,
// which is how optional trailing values get their defaults. A failure can leave out partly filled,
// so callers pass a scratch array.
bool ReadFloats(const Json& j, float* out, std::size_t min, std::size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max) {
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

} // namespace

bool Read(const Json& j, bool& out) {
    if (!j.is_boolean()) {
        return false;
    }
    out = j.get<bool>();
    return true;
}

NumberRead ReadNumber(const Json& j, int& out, Fraction fraction) {
    if (!j.is_number()) {
        return NumberRead::WrongKind;
    }
    // is_number_integer is also true for unsigned values, so this test has to come before it.
    // 2147483647 is accepted and 2147483648 is out of range.
    if (j.is_number_unsigned()) {
        // Read unsigned first: a value past the signed 64-bit range must not wrap to a small one.
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT32_MAX)) {
            return NumberRead::OutOfRange;
        }
        out = static_cast<int>(v);
        return NumberRead::Ok;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) {
            return NumberRead::OutOfRange;
        }
        out = static_cast<int>(v);
        return NumberRead::Ok;
    }
    // A whole number written with a fraction mark ("5.0") reads either way.
    const double d = j.get<double>();
    const double whole = std::trunc(d);
    // With Refuse, 5.7 is the wrong kind; with TowardZero it gives 5, and -5.7 gives -5.
    if (whole != d && fraction == Fraction::Refuse) {
        return NumberRead::WrongKind;
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused before the
    // cast. Infinity is caught here too.
    if (!(whole >= INT32_MIN && whole <= INT32_MAX)) {
        return NumberRead::OutOfRange;
    }
    out = static_cast<int>(whole);
    return NumberRead::Ok;
}

NumberRead ReadNumber(const Json& j, float& out) {
    if (!j.is_number()) {
        return NumberRead::WrongKind;
    }
    const float v = j.get<float>();
    // A number such as 1e39 fits a double but becomes infinity as a float.
    if (!std::isfinite(v)) {
        return NumberRead::OutOfRange;
    }
    out = v;
    return NumberRead::Ok;
}

// Uses the default Fraction::Refuse, so 5.0 reads as 5 and 5.5 is refused. The bool result no
// longer tells a wrong kind from a number out of range.
bool Read(const Json& j, int& out) {
    return ReadNumber(j, out) == NumberRead::Ok;
}

bool Read(const Json& j, float& out) {
    return ReadNumber(j, out) == NumberRead::Ok;
}

bool Read(const Json& j, std::string& out) {
    if (!j.is_string()) {
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool Read(const Json& j, Vec2& out) {
    float v[2] = {};
    if (!ReadFloats(j, v, 2, 2)) {
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool Read(const Json& j, Vec3& out) {
    // The third number is optional: [1, 2] reads as (1, 2, 0).
    float v[3] = {0, 0, 0};
    if (!ReadFloats(j, v, 2, 3)) {
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool Read(const Json& j, Vec4& out) {
    float v[4] = {};
    if (!ReadFloats(j, v, 4, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool Read(const Json& j, Color& out) {
    if (j.is_string()) {
        auto c = ParseHtmlColor(j.get<std::string>());
        if (!c) {
            return false;
        }
        out = *c;
        return true;
    }
    // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, v, 3, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool Read(const Json& j, Rect& out) {
    float v[4] = {};
    if (!ReadFloats(j, v, 4, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool Read(const Json& j, RectOffset& out) {
    if (!j.is_array() || j.size() != 4) {
        return false;
    }
    // Elements go through the int reader, so a fraction or a value beyond 32 bits in one of them
    // refuses the whole list.
    int v[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!Read(j[i], v[i])) {
            return false;
        }
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool Read(const Json& j, std::vector<std::string>& out) {
    // The elements are checked before out is cleared, so a list with one number among its strings
    // leaves the old contents in place.
    if (!j.is_array() || !std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_string(); })) {
        return false;
    }
    out.clear();
    for (const auto& e : j) {
        out.push_back(e.get<std::string>());
    }
    return true;
}

Json Write(bool v) { return v; }
Json Write(int v) { return v; }
// Floats go through the record writer so 0.1f is written as 0.1.
Json Write(float v) { return json::ToJson(v); }
Json Write(const std::string& v) { return v; }
Json Write(Vec2 v) { return Json::array({Write(v.x), Write(v.y)}); }
Json Write(Vec3 v) { return Json::array({Write(v.x), Write(v.y), Write(v.z)}); }
Json Write(Vec4 v) { return Json::array({Write(v.x), Write(v.y), Write(v.z), Write(v.w)}); }
Json Write(const Color& v) { return Json::array({Write(v.r), Write(v.g), Write(v.b), Write(v.a)}); }
Json Write(const Rect& v) { return Json::array({Write(v.x), Write(v.y), Write(v.width), Write(v.height)}); }
// The order is left, right, top, bottom, the member order that Read fills; changing one side alone
// would swap insets on a round trip.
Json Write(const RectOffset& v) { return Json::array({v.left, v.right, v.top, v.bottom}); }
Json Write(const std::vector<std::string>& v) { return Json(v); }

// Call it after the fields have been visited, since visiting is what fills m_known; before that,
// each member except the two skipped below would be reported.
void LoadVisitor::WarnUnknown() const {
    for (auto it = m_json.begin(); it != m_json.end(); ++it) {
        const std::string& key = it.key();
        // These two keys are accepted without a visited field of that name.
        if (key == "type" || key == "enabled") {
            continue;
        }
        if (std::find(m_known.begin(), m_known.end(), key) == m_known.end()) {
            m_ctx.Warn("unknown field '" + key + "'");
        }
    }
}

} // namespace eng::fields

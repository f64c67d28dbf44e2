#include "engine/data/Json.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

namespace eng::json {
namespace detail {
namespace {

std::string KindOf(const Json& json) {
    switch (json.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "int";
    case Json::value_t::number_float:
        return "float";
    case Json::value_t::string:
        return "string";
    case Json::value_t::array:
        return "array";
    case Json::value_t::object:
        return "object";
    default:
        return "binary";
    }
}

/// "list[3].id" -> "list[].id": one log line per field, whatever the element.
std::string WithoutIndices(std::string_view path) {
    std::string out;
    bool inIndex = false;
    for (char c : path) {
        if (c == '[') {
            inIndex = true;
            out += c;
        } else if (c == ']') {
            inIndex = false;
            out += c;
        } else if (!inIndex) {
            out += c;
        }
    }
    return out;
}

void WarnNonFinite() {
    Log::Warning("json: a non-finite number was written as null");
}

} // namespace

Json WriteFloat(float value) {
    if (!std::isfinite(value)) {
        WarnNonFinite();
        return Json(nullptr);
    }
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    std::from_chars(text, written.ptr, shortest);
    return Json(shortest);
}

Json WriteDouble(double value) {
    if (!std::isfinite(value)) {
        WarnNonFinite();
        return Json(nullptr);
    }
    return Json(value);
}

bool ReadContext::Lenient() const {
    return m_mode == Mode::Lenient;
}

void ReadContext::PushField(std::string_view name) {
    m_marks.push_back(m_path.size());
    if (!m_path.empty()) {
        m_path += '.';
    }
    m_path += name;
}

void ReadContext::PushIndex(std::size_t index) {
    m_marks.push_back(m_path.size());
    m_path += '[';
    m_path += std::to_string(index);
    m_path += ']';
}

void ReadContext::Pop() {
    m_path.resize(m_marks.back());
    m_marks.pop_back();
}

bool ReadContext::WrongKind(std::string_view expected, const Json& got) {
    Report("expected " + std::string(expected) + ", got " + KindOf(got));
    return false;
}

bool ReadContext::OutOfRange(std::string_view expected, const Json& got) {
    Report("expected " + std::string(expected) + ", got out-of-range number " + got.dump());
    return false;
}

void ReadContext::Report(std::string problem) {
    if (m_path.empty()) {
        // The document itself has the wrong kind: nothing sensible can be read, in any mode.
        m_error = std::move(problem);
        return;
    }
    std::string message = "field " + m_path + ": " + problem;
    if (m_mode == Mode::Strict) {
        m_error = std::move(message);
        return;
    }
    std::string field = WithoutIndices(m_path);
    for (Skipped& skipped : m_skipped) {
        if (skipped.field == field) {
            ++skipped.count;
            return;
        }
    }
    m_skipped.push_back({std::move(field), std::move(message), 1});
}

Status ReadContext::Finish() {
    if (!m_error.empty()) {
        return Status::Fail(m_error);
    }
    for (const Skipped& skipped : m_skipped) {
        std::string line = "json: " + skipped.message + "; value kept";
        if (skipped.count > 1) {
            line += " (" + std::to_string(skipped.count) + " members like it)";
        }
        Log::Warning(line);
    }
    return Status::Ok();
}

} // namespace detail

namespace {

/// The deepest nesting of arrays and objects in the text, outside strings; stops past the limit.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= MAX_DEPTH; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

/// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says it all.
std::string WithoutExceptionTag(const char* what) {
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        if (auto end = text.find("] "); end != std::string_view::npos) {
            text.remove_prefix(end + 2);
        }
    }
    return std::string(text);
}

/// Builds the document from the parser's events. Members and elements are gathered per level and each
/// object is made once at its end with room for all of them: an ordered object grown member by member
/// copies its earlier members whole on every growth (its keys are const, so the pairs cannot move).
/// The result is the document nlohmann's own builder makes, a repeated key keeping its first place and
/// its last value.
// Only the implicit destructor is flagged, for the documents it frees; nlohmann's destructor is noexcept,
// which the check cannot tell from a throwing one.
// NOLINTNEXTLINE(bugprone-exception-escape)
class DocumentBuilder {
public:
    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t& /*text*/) { return Put(Json(value)); }
    bool string(Json::string_t& value) { return Put(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t /*size*/) { return Open(true); }
    bool key(Json::string_t& key) {
        m_levels[m_depth - 1].key = std::move(key);
        return true;
    }
    bool end_object() {
        Level& level = m_levels[--m_depth];
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(level.members.size());
        for (auto& member : level.members) {
            const auto at = std::find_if(members.begin(), members.end(),
                                         [&](const auto& m) { return m.first == member.first; });
            if (at != members.end()) {
                at->second = std::move(member.second);
            } else {
                members.emplace_back(std::move(member.first), std::move(member.second));
            }
        }
        level.members.clear();
        return Put(std::move(object));
    }
    bool start_array(std::size_t /*size*/) { return Open(false); }
    bool end_array() {
        Level& level = m_levels[--m_depth];
        Json array = Json::array();
        array.get_ref<Json::array_t&>() = std::move(level.elements);
        level.elements = {};
        return Put(std::move(array));
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const nlohmann::detail::exception& e) {
        m_error = WithoutExceptionTag(e.what());
        return false;
    }

    [[nodiscard]] const std::string& error() const { return m_error; }
    [[nodiscard]] Json& root() { return m_root; }

private:
    struct Level {
        bool object = false;
        std::string key;
        std::vector<std::pair<std::string, Json>> members;
        Json::array_t elements;
    };

    bool Open(bool object) {
        if (m_depth == m_levels.size()) {
            m_levels.emplace_back();
        }
        m_levels[m_depth++].object = object;
        return true;
    }
    bool Put(Json value) {
        if (m_depth == 0) {
            m_root = std::move(value);
            return true;
        }
        Level& level = m_levels[m_depth - 1];
        if (level.object) {
            level.members.emplace_back(std::move(level.key), std::move(value));
        } else {
            level.elements.push_back(std::move(value));
        }
        return true;
    }

    Json m_root;
    std::vector<Level> m_levels; ///< kept across levels of the same depth, so their buffers are reused
    std::size_t m_depth = 0;
    std::string m_error;
};

} // namespace

Result<Json> Parse(std::string_view text) {
    // The parser itself copes with any depth, but writing and destroying deep documents recurse.
    if (NestingDepth(text) > MAX_DEPTH) {
        return Result<Json>::Fail("nesting deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    try {
        DocumentBuilder builder;
        if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
            return Result<Json>::Fail(builder.error());
        }
        return Result<Json>::Ok(std::move(builder.root()));
    } catch (const Json::exception& e) {
        return Result<Json>::Fail(WithoutExceptionTag(e.what()));
    }
}

std::string Dump(const Json& json, int indent) {
    return json.dump(indent < 0 ? -1 : indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace eng::json

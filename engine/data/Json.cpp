#include "engine/data/Json.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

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

} // namespace

Result<Json> Parse(std::string_view text) {
    // The parser itself copes with any depth, but writing and destroying deep documents recurse.
    if (NestingDepth(text) > MAX_DEPTH) {
        return Result<Json>::Fail("nesting deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    try {
        return Result<Json>::Ok(Json::parse(text.begin(), text.end()));
    } catch (const Json::exception& e) {
        return Result<Json>::Fail(WithoutExceptionTag(e.what()));
    }
}

std::string Dump(const Json& json, int indent) {
    return json.dump(indent < 0 ? -1 : indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace eng::json

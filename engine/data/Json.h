// JSON records: a mapper over each record's Visit member, the document parser and writer.
#pragma once

#include "engine/core/Result.h"
#include "engine/data/detail/JsonRead.h"
#include "engine/data/detail/JsonWrite.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>

/// Records describe their fields in declaration order:
///     struct Foo { int a = 0; std::vector<Bar> bars;
///                  template <class V> void Visit(V& v) { v("a", a); v("bars", bars); } };
/// Field kinds: bool, integers (int, int64_t, ...), float, double, std::string, enums (their
/// number), std::vector<X>, eng::OrderedMap<std::string, X>, std::optional<X> (null when empty),
/// Json (kept as it stands) and nested records.
namespace eng::json {

using Json = nlohmann::ordered_json;

/// Lenient: a member of the wrong kind keeps the field's value and is logged once.
/// Strict: the first such member fails the read with "field <path>: expected <kind>, got <kind>".
/// In both modes members the record lacks are ignored, fields the text lacks keep their value,
/// and a document of the wrong kind at the top (an array for a record) fails.
enum class Mode : int { Lenient = 0, Strict = 1 };

/// The value as JSON: record fields in declaration order, floats in their shortest round-trip
/// form (0.1f is written as 0.1), integers exact, non-finite numbers as null (logged).
template <class T> [[nodiscard]] Json ToJson(const T& value) {
    return detail::WriteValue(value);
}

/// A fresh default T filled from the document; `out` changes only when the read succeeds.
template <class T> [[nodiscard]] Status FromJson(const Json& json, T& out, Mode mode = Mode::Lenient) {
    T fresh{};
    detail::ReadContext context(mode);
    detail::ReadValue(json, fresh, context);
    Status status = context.Finish();
    if (status.ok()) {
        out = std::move(fresh);
    }
    return status;
}

/// Members present replace the fields (nested records field by field, lists and maps whole);
/// fields the document lacks keep their values. `out` changes only when the read succeeds.
template <class T> Status Overwrite(const Json& json, T& out, Mode mode = Mode::Lenient) {
    T merged = out;
    detail::ReadContext context(mode);
    detail::ReadValue(json, merged, context);
    Status status = context.Finish();
    if (status.ok()) {
        out = std::move(merged);
    }
    return status;
}

/// The document in the text; a failure carries the parser's message with line and column.
/// Nesting deeper than MAX_DEPTH is refused.
[[nodiscard]] Result<Json> Parse(std::string_view text);
constexpr int MAX_DEPTH = 512;

/// The text of a document: compact for indent < 0, else pretty with that many spaces.
/// Invalid UTF-8 in strings is replaced by U+FFFD rather than throwing.
[[nodiscard]] std::string Dump(const Json& json, int indent = -1);

/// ToJson then Dump.
template <class T> [[nodiscard]] std::string ToJsonText(const T& value, int indent = -1) {
    return Dump(ToJson(value), indent);
}

/// Parse then FromJson.
template <class T> [[nodiscard]] Status FromJsonText(std::string_view text, T& out, Mode mode = Mode::Lenient) {
    Result<Json> parsed = Parse(text);
    if (!parsed.ok()) {
        return Status::Fail(parsed.error());
    }
    return FromJson(parsed.value(), out, mode);
}

/// Parse then Overwrite.
template <class T> Status OverwriteText(std::string_view text, T& out, Mode mode = Mode::Lenient) {
    Result<Json> parsed = Parse(text);
    if (!parsed.ok()) {
        return Status::Fail(parsed.error());
    }
    return Overwrite(parsed.value(), out, mode);
}

} // namespace eng::json

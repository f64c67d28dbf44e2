// Values that cross the native bridge: call arguments, typed results and platform object handles.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace eng::native {

/// A platform object made or read through the bridge (an activity, a bundle, a map, a set); 0 is none.
struct ObjectRef {
    int id = 0;
    [[nodiscard]] explicit operator bool() const { return id != 0; }
    [[nodiscard]] bool operator==(const ObjectRef&) const = default;
};

using TextArray = std::vector<std::string>;
using IntArray = std::vector<std::int32_t>;

/// Null (an absent text or object), text, boolean, int, long, float, double, string array, int array, object.
using Value = std::variant<std::monostate, std::string, bool, std::int32_t, std::int64_t, float, double, TextArray,
                           IntArray, ObjectRef>;

enum class Kind : int {
    Void = 0,
    Text = 1,
    Bool = 2,
    Int = 3,
    Long = 4,
    Float = 5,
    Double = 6,
    TextArray = 7,
    IntArray = 8,
    Object = 9,
};

/// One positional argument; a secret one is masked wherever calls are written down.
struct Arg {
    Value value;
    bool secret = false;

    Arg() = default;
    Arg(std::string text) : value(std::move(text)) {}        // NOLINT(google-explicit-constructor)
    Arg(const char* text) : value(std::string(text)) {}      // NOLINT(google-explicit-constructor)
    Arg(bool b) : value(b) {}                                 // NOLINT(google-explicit-constructor)
    Arg(std::int32_t i) : value(i) {}                         // NOLINT(google-explicit-constructor)
    Arg(std::int64_t l) : value(l) {}                         // NOLINT(google-explicit-constructor)
    Arg(float f) : value(f) {}                                // NOLINT(google-explicit-constructor)
    Arg(double d) : value(d) {}                               // NOLINT(google-explicit-constructor)
    Arg(TextArray list) : value(std::move(list)) {}           // NOLINT(google-explicit-constructor)
    Arg(IntArray list) : value(std::move(list)) {}            // NOLINT(google-explicit-constructor)
    Arg(ObjectRef object) : value(object) {}                  // NOLINT(google-explicit-constructor)
};
using Args = std::vector<Arg>;

/// A text argument that is never written down in the clear.
[[nodiscard]] inline Arg Secret(std::string text) {
    Arg arg(std::move(text));
    arg.secret = true;
    return arg;
}

[[nodiscard]] Kind KindOf(const Value& value);
[[nodiscard]] const char* KindName(Kind kind);

/// The value read as the kind asked for; the kind's zero (empty text, false, 0) when it holds another.
[[nodiscard]] std::string AsText(const Value& value);
[[nodiscard]] bool AsBool(const Value& value);
[[nodiscard]] std::int32_t AsInt(const Value& value);
[[nodiscard]] std::int64_t AsLong(const Value& value);
[[nodiscard]] float AsFloat(const Value& value);
[[nodiscard]] double AsDouble(const Value& value);
[[nodiscard]] bool IsNull(const Value& value);

} // namespace eng::native

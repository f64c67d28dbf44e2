// Reading values and records from JSON for the mapper in engine/data/Json.h.
#pragma once

#include "engine/core/Result.h"
#include "engine/data/detail/JsonTraits.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::json::detail {

using Json = nlohmann::ordered_json;

/// The path of the member being read and what went wrong so far.
class ReadContext {
public:
    explicit ReadContext(Mode mode) : m_mode(mode) {}

    [[nodiscard]] bool Lenient() const;
    /// A strict read failed, or the document's top has the wrong kind: read no further.
    [[nodiscard]] bool Stopped() const { return !m_error.empty(); }

    // Each push in this header is paired with one Pop once the member has been read, whether or
    // not the read succeeded. An early return between the two would leave a stale name in the path
    // of later messages.
    void PushField(std::string_view name);
    void PushIndex(std::size_t index);
    void Pop();

    /// Record a member of the wrong kind; always answers false (nothing was assigned).
    bool WrongKind(std::string_view expected, const Json& got);
    // For a number of the right kind that does not fit the field. Callers return its answer as
    // their own result, so it has to be false, as with WrongKind.
    bool OutOfRange(std::string_view expected, const Json& got);

    /// Ok, or the strict failure; logs what a lenient read skipped, one line per field.
    [[nodiscard]] Status Finish();

private:
    void Report(std::string problem);

    Mode m_mode;
    std::string m_path;
    std::vector<std::size_t> m_marks;
    // Empty while reading may go on. Stopped tests nothing else, so any text stored here ends the
    // whole read.
    std::string m_error;
    /// Lenient problems: the field with indices dropped, its first message, the count.
    struct Skipped {
        std::string field;
        std::string message;
        int count = 0;
    };
    std::vector<Skipped> m_skipped;
};

// Declared ahead because the readers below call it for their elements while it calls them in turn,
// which is how nested data is walked.
template <class T> bool ReadValue(const Json& json, T& out, ReadContext& context);

// Handed to a record's Visit, which calls it once per field. The lookup runs from field to JSON,
// so a JSON member that no field names is passed over without a message.
struct FieldReader {
    const Json& object;
    ReadContext& context;

    template <class X> void operator()(std::string_view name, X& field) {
        // Visit cannot be broken off midway, so after a failure the remaining calls do nothing.
        if (context.Stopped()) {
            return;
        }
        auto it = object.find(name);
        // A missing member is no error: the field keeps the value it had, usually its default.
        // That differs from a null, which empties an optional.
        if (it == object.end()) {
            return;
        }
        context.PushField(name);
        // The result can be dropped, since a strict failure is kept in the context and seen
        // through Stopped.
        ReadValue(*it, field, context);
        context.Pop();
    }
};

// Range checks use std::in_range, which compares across signedness: -1 for an unsigned field is
// refused instead of wrapping to a huge number. The field is assigned only after its check passes.
template <class T> bool ReadInteger(const Json& json, T& out, ReadContext& context) {
    constexpr std::string_view name = IntegerName<T>();
    // Must come before the signed test, because is_number_integer is also true for unsigned
    // numbers. Read as int64, a value such as 2^63 would turn negative.
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (!std::in_range<T>(value)) {
            return context.OutOfRange(name, json);
        }
        out = static_cast<T>(value);
        return true;
    }
    if (json.is_number_integer()) {
        auto value = json.get<std::int64_t>();
        if (!std::in_range<T>(value)) {
            return context.OutOfRange(name, json);
        }
        out = static_cast<T>(value);
        return true;
    }
    // A lenient read takes a whole float such as 5.0; anything else with a fraction is refused.
    if (json.is_number_float() && context.Lenient()) {
        double value = json.get<double>();
        // The 9.2e18 bound lies just under 2^63 (about 9.223e18), so the cast to int64 is defined.
        // It also refuses infinity, which equals its own trunc; NaN already fails the equality.
        if (value == std::trunc(value) && std::fabs(value) < 9.2e18 &&
            std::in_range<T>(static_cast<std::int64_t>(value))) {
            out = static_cast<T>(value);
            return true;
        }
    }
    return context.WrongKind(name, json);
}

template <class T> bool ReadFloating(const Json& json, T& out, ReadContext& context) {
    constexpr std::string_view name = std::is_same_v<T, float> ? "float" : "double";
    if (!json.is_number()) {
        return context.WrongKind(name, json);
    }
    double value = json.get<double>();
    if constexpr (std::is_same_v<T, float>) {
        // Below the midpoint between the largest float and 2^128 a value rounds to a finite float.
        const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        // The limit itself is refused, because a tie rounds to even and here that means up to
        // infinity. So 3.4e38 passes and 3.5e38 is out of range. Infinity and NaN skip the check
        // and are assigned as they are.
        if (std::isfinite(value) && std::fabs(value) >= limit) {
            return context.OutOfRange(name, json);
        }
    }
    out = static_cast<T>(value);
    return true;
}

// Replaces the whole vector rather than merging. Elements gather in a local, so a strict failure
// partway leaves the old contents untouched.
template <class T> bool ReadVector(const Json& json, T& out, ReadContext& context) {
    if (!json.is_array()) {
        return context.WrongKind("array", json);
    }
    T read;
    read.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        typename T::value_type element{};
        context.PushIndex(i);
        // The result is ignored on purpose: in a lenient read a bad element stays at its default
        // and later ones keep their positions. [1, "x", 3] read into ints gives 1, 0, 3.
        ReadValue(json[i], element, context);
        context.Pop();
        if (context.Stopped()) {
            return false;
        }
        read.push_back(std::move(element));
    }
    out = std::move(read);
    return true;
}

// Works like ReadVector: the old entries are replaced, and only after every member was read. In a
// lenient read a member of the wrong kind still gets its key, with a default value.
template <class T> bool ReadOrderedMap(const Json& json, T& out, ReadContext& context) {
    if (!json.is_object()) {
        return context.WrongKind("object", json);
    }
    T read;
    for (const auto& [key, member] : json.items()) {
        typename IsOrderedMap<T>::Value element{};
        context.PushField(key);
        ReadValue(member, element, context);
        context.Pop();
        if (context.Stopped()) {
            return false;
        }
        read.Insert(key, std::move(element));
    }
    out = std::move(read);
    return true;
}

// Null is a valid value here and empties the optional. A refused value leaves it as it was,
// whether empty or filled.
template <class T> bool ReadOptional(const Json& json, T& out, ReadContext& context) {
    if (json.is_null()) {
        out.reset();
        return true;
    }
    // A record inside merges into the present value, as a plain nested record does.
    typename T::value_type value = out ? *out : typename T::value_type{};
    if (!ReadValue(json, value, context)) {
        return false;
    }
    out = std::move(value);
    return true;
}

// Fields are written straight into the record, so those visited before a strict failure stay
// changed. A lenient read answers true even when some fields were skipped.
template <class T> bool ReadRecord(const Json& json, T& out, ReadContext& context) {
    if (!json.is_object()) {
        return context.WrongKind("object", json);
    }
    FieldReader reader{json, context};
    out.Visit(reader);
    return !context.Stopped();
}

// Picks the reader from the field's type at compile time. False means that this value was refused
// or that a strict read has stopped.
template <class T> bool ReadValue(const Json& json, T& out, ReadContext& context) {
    if constexpr (std::is_same_v<T, Json>) {
        out = json;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            return context.WrongKind("bool", json);
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        // Read into a temporary so that a refused number leaves the enum unchanged. Only the range
        // of the underlying type is checked; a number without a named enumerator is stored as it
        // is.
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(json, raw, context)) {
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (IsInteger<T>) {
        return ReadInteger(json, out, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloating(json, out, context);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            return context.WrongKind("string", json);
        }
        out = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        return ReadOptional(json, out, context);
    } else if constexpr (IsVector<T>::value) {
        return ReadVector(json, out, context);
    } else if constexpr (IsOrderedMap<T>::value) {
        return ReadOrderedMap(json, out, context);
    } else if constexpr (Record<T>) {
        return ReadRecord(json, out, context);
    } else {
        // The condition depends on T, so it fails the build only when a field of an unsupported
        // type is really used.
        static_assert(AlwaysFalse<T>, "eng::json: unsupported field kind");
        return false;
    }
}

} // namespace eng::json::detail

// Compile-time kinds of the fields the JSON mapper handles.
#pragma once

#include "engine/core/OrderedMap.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng::json {
enum class Mode : int;
}

namespace eng::json::detail {

/// Accepts any field; used only to detect a Visit member.
struct ProbeVisitor {
    template <class X> void operator()(std::string_view, X&) {}
};

template <class T>
concept Record = requires(T& t, ProbeVisitor& v) {
    t.Visit(v);
};

template <class T> struct IsVector : std::false_type {};
template <class X, class A> struct IsVector<std::vector<X, A>> : std::true_type {};

template <class T> struct IsOptional : std::false_type {};
template <class X> struct IsOptional<std::optional<X>> : std::true_type {};

/// eng::OrderedMap<std::string, X>, written as a JSON object in insertion order.
template <class T> struct IsOrderedMap : std::false_type {};
template <class X> struct IsOrderedMap<eng::OrderedMap<std::string, X>> : std::true_type { using Value = X; };

template <class T> constexpr bool IsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T> constexpr bool AlwaysFalse = false;

/// The kind name used in messages for an integer field.
template <class T> constexpr std::string_view IntegerName() {
    if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, long>) {
        return sizeof(T) == 8 ? "int64" : "int";
    } else if constexpr (std::is_unsigned_v<T>) {
        return "unsigned integer";
    } else {
        return "integer";
    }
}

} // namespace eng::json::detail

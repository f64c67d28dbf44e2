// Writing values and records to JSON for the mapper in engine/data/Json.h.
#pragma once

#include "engine/data/detail/JsonTraits.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng::json::detail {

using Json = nlohmann::ordered_json;

/// The float as the double read back from its shortest round-trip text (null when not finite).
Json WriteFloat(float value);
Json WriteDouble(double value);

// Declared ahead because FieldWriter calls it, and it calls FieldWriter for nested records.
template <class T> Json WriteValue(const T& value);

// The writing counterpart of FieldReader. It holds only a reference, so the object must outlive
// the Visit call.
struct FieldWriter {
    Json& object;

    template <class X> void operator()(std::string_view name, const X& field) {
        // A new name is appended, so members appear in the order in which Visit names the fields.
        object[std::string(name)] = WriteValue(field);
    }
};

// Handles the same kinds as ReadValue; a kind added to one needs its branch in the other to
// survive a round trip.
template <class T> Json WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are stored as their number, so renumbering enumerators changes what saved files
        // mean.
        return WriteValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsInteger<T> && std::is_signed_v<T>) {
        return Json(static_cast<std::int64_t>(value));
    } else if constexpr (IsInteger<T>) {
        return Json(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return WriteDouble(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsOptional<T>::value) {
        // An empty optional becomes null, which ReadOptional turns back into empty.
        return value ? WriteValue(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        // Made an array explicitly, since a default Json is null and an empty vector must give [].
        Json array = Json::array();
        for (const auto& element : value) {
            // A std::vector<bool> may hand out a proxy instead of a bool; without the cast
            // WriteValue would deduce that proxy as its type.
            array.push_back(WriteValue(static_cast<const typename T::value_type&>(element)));
        }
        return array;
    } else if constexpr (IsOrderedMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, element] : value) {
            object[key] = WriteValue(element);
        }
        return object;
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        FieldWriter writer{object};
        // Visit is one member for reading and writing; the writer only reads the fields.
        const_cast<T&>(value).Visit(writer);
        return object;
    } else {
        static_assert(AlwaysFalse<T>, "eng::json: unsupported field kind");
        return Json();
    }
}

} // namespace eng::json::detail

// Kinds and readings of the values that cross the native bridge.
#include "engine/native/NativeValue.h"

namespace eng::native {

// The indexes follow the order of the alternatives in Value, which Kind numbers the same way, so a
// new or moved alternative means changing the variant, the enum and this switch together. Null, at
// index 0, falls to the default and reads as Void.
Kind KindOf(const Value& value) {
    switch (value.index()) {
    case 1: return Kind::Text;
    case 2: return Kind::Bool;
    case 3: return Kind::Int;
    case 4: return Kind::Long;
    case 5: return Kind::Float;
    case 6: return Kind::Double;
    case 7: return Kind::TextArray;
    case 8: return Kind::IntArray;
    case 9: return Kind::Object;
    default: return Kind::Void;
    }
}

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Text: return "string";
    case Kind::Bool: return "boolean";
    case Kind::Int: return "int";
    case Kind::Long: return "long";
    case Kind::Float: return "float";
    case Kind::Double: return "double";
    case Kind::TextArray: return "string[]";
    case Kind::IntArray: return "int[]";
    case Kind::Object: return "object";
    case Kind::Void: return "null";
    }
    // Reached only by a number cast to Kind that matches no enumerator.
    return "null";
}

std::string AsText(const Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : std::string();
}

bool AsBool(const Value& value) {
    const auto* b = std::get_if<bool>(&value);
    return b != nullptr && *b;
}

// Reads an exact int only: a long holding 5 gives 0 here, since nothing is narrowed.
std::int32_t AsInt(const Value& value) {
    const auto* i = std::get_if<std::int32_t>(&value);
    return i != nullptr ? *i : 0;
}

// Also accepts an int, which widens without loss; other kinds end as AsInt's 0.
std::int64_t AsLong(const Value& value) {
    if (const auto* l = std::get_if<std::int64_t>(&value)) {
        return *l;
    }
    return AsInt(value);
}

float AsFloat(const Value& value) {
    const auto* f = std::get_if<float>(&value);
    return f != nullptr ? *f : 0.0f;
}

// Also accepts a float, but not an int: an int 3 gives 0.0.
double AsDouble(const Value& value) {
    if (const auto* d = std::get_if<double>(&value)) {
        return *d;
    }
    return AsFloat(value);
}

// True for the empty alternative only; an empty text or an ObjectRef with id 0 is not null here.
bool IsNull(const Value& value) {
    return std::holds_alternative<std::monostate>(value);
}

} // namespace eng::native

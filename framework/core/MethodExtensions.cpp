/*
 * Turns text into numbers, flags, lists and vectors without raising parse errors to the caller.
 * The number forms go through ParseOrZero, which logs a failure and returns zero. The array forms
 * split the text with ToStringArray and convert each part with the matching single-value method,
 * so both follow the same rules.
 */
#include "framework/core/MethodExtensions.h"

namespace Core::Tools::MethodExtension {
namespace {

template <typename T, typename Parse> T ParseOrZero(std::string_view text, Parse parse, const char* kind) {
    // Tests whether there is a value, not what it is: a parsed 0 is a success and is not logged.
    if (auto value = parse(text)) {
        return *value;
    }
    eng::Log::Error(std::string(kind) + " Failed! —— " + std::string(text));
    return T{};
}

template <typename T, typename Convert>
std::vector<T> ConvertParts(std::string_view text, char separator, Convert convert) {
    std::vector<T> values;
    for (const std::string& part : MethodExtensions::ToStringArray(text, separator)) {
        // A part that fails to parse still adds its zero, so the later parts keep their positions.
        values.push_back(convert(part));
    }
    return values;
}

} // namespace

bool MethodExtensions::ToBool(std::string_view pString) {
    // Anything else, such as "2" or "yes", is false and leaves no log entry.
    return pString == "1" || eng::text::EqualsIgnoreCase(pString, "true");
}

int MethodExtensions::ToInt(std::string_view pString) {
    return ParseOrZero<int>(pString, eng::text::ParseInt, "ToInt");
}

std::int64_t MethodExtensions::ToLong(std::string_view pString) {
    return ParseOrZero<std::int64_t>(pString, eng::text::ParseInt64, "ToLong");
}

float MethodExtensions::ToFloat(std::string_view pString) {
    return ParseOrZero<float>(pString, eng::text::ParseFloat, "ToFloat");
}

double MethodExtensions::ToDouble(std::string_view pString) {
    return ParseOrZero<double>(pString, eng::text::ParseDouble, "ToDouble");
}

std::vector<std::string> MethodExtensions::ToStringArray(std::string_view pString, char pSplit) {
    // Empty text has no parts, so the array forms return an empty list and log nothing.
    if (pString.empty()) {
        return {};
    }
    return eng::text::Split(pString, pSplit);
}

std::vector<bool> MethodExtensions::ToBoolArray(std::string_view pString, char pSplit) {
    return ConvertParts<bool>(pString, pSplit, [](const std::string& s) { return ToBool(s); });
}
std::vector<int> MethodExtensions::ToIntArray(std::string_view pString, char pSplit) {
    return ConvertParts<int>(pString, pSplit, [](const std::string& s) { return ToInt(s); });
}
std::vector<std::int64_t> MethodExtensions::ToLongArray(std::string_view pString, char pSplit) {
    return ConvertParts<std::int64_t>(pString, pSplit, [](const std::string& s) { return ToLong(s); });
}
std::vector<float> MethodExtensions::ToFloatArray(std::string_view pString, char pSplit) {
    return ConvertParts<float>(pString, pSplit, [](const std::string& s) { return ToFloat(s); });
}
std::vector<double> MethodExtensions::ToDoubleArray(std::string_view pString, char pSplit) {
    return ConvertParts<double>(pString, pSplit, [](const std::string& s) { return ToDouble(s); });
}

eng::Vec3 MethodExtensions::ToVector(std::string_view pString) {
    if (pString.empty()) {
        return eng::Vec3(0.0f, 0.0f, 0.0f);
    }
    // Brackets are dropped wherever they stand: "(1,2)" becomes "1,2".
    std::string bare;
    for (char c : pString) {
        if (c != '(' && c != ')') {
            bare.push_back(c);
        }
    }
    std::vector<float> parts = ToFloatArray(bare, ',');
    // Missing parts count as 0, so "(1,2)" gives (1, 2, 0); parts after the third are parsed but
    // not used.
    auto at = [&parts](std::size_t i) { return i < parts.size() ? parts[i] : 0.0f; };
    return eng::Vec3(at(0), at(1), at(2));
}

} // namespace Core::Tools::MethodExtension

#include "game/app/config/RowReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace cfg {
namespace {

std::string Field(std::string_view key) {
    return "field " + std::string(key);
}

int ToInt32(const Json& value, std::string_view key) {
    if (!value.is_number()) {
        throw ConfigFormatError(Field(key) + " is not a number");
    }
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(hi)) {
            throw ConfigFormatError(Field(key) + " is out of the 32-bit range");
        }
        return static_cast<int>(value.get<uint64_t>());
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < lo || v > hi) {
            throw ConfigFormatError(Field(key) + " is out of the 32-bit range");
        }
        return static_cast<int>(v);
    }
    const double truncated = std::trunc(value.get<double>());
    if (!(truncated >= lo && truncated <= hi)) {
        throw ConfigFormatError(Field(key) + " is out of the 32-bit range");
    }
    return static_cast<int>(truncated);
}

float ToFloat(const Json& value, std::string_view key) {
    if (!value.is_number()) {
        throw ConfigFormatError(Field(key) + " is not a number");
    }
    const double v = value.get<double>();
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw ConfigFormatError(Field(key) + " is out of the float range");
    }
    return static_cast<float>(v);
}

const Json& ArrayMember(const Json& value, std::string_view key) {
    if (!value.is_array()) {
        throw ConfigFormatError(Field(key) + " is not a list");
    }
    return value;
}

std::string ElementName(std::string_view key, size_t index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

} // namespace

RowReader::RowReader(const Json& node) : m_node(node) {
    if (!node.is_object()) {
        throw ConfigFormatError("row is not an object");
    }
}

const Json& RowReader::Member(std::string_view key) const {
    const auto it = m_node.find(key);
    if (it == m_node.end()) {
        throw ConfigFormatError(Field(key) + " is missing");
    }
    return *it;
}

int RowReader::Int(std::string_view key) const {
    return ToInt32(Member(key), key);
}

float RowReader::Float(std::string_view key) const {
    return ToFloat(Member(key), key);
}

std::string RowReader::String(std::string_view key) const {
    const Json& value = Member(key);
    if (!value.is_string()) {
        throw ConfigFormatError(Field(key) + " is not a string");
    }
    return value.get<std::string>();
}

std::vector<int> RowReader::IntList(std::string_view key) const {
    const Json& array = ArrayMember(Member(key), key);
    std::vector<int> out;
    out.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
        out.push_back(ToInt32(array[i], ElementName(key, i)));
    }
    return out;
}

std::vector<std::string> RowReader::StringList(std::string_view key) const {
    const Json& array = ArrayMember(Member(key), key);
    std::vector<std::string> out;
    out.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
        if (!array[i].is_string()) {
            throw ConfigFormatError(Field(ElementName(key, i)) + " is not a string");
        }
        out.push_back(array[i].get<std::string>());
    }
    return out;
}

void RowText::Name(std::string_view name) {
    m_text += name;
    m_text += ':';
}

RowText& RowText::Add(std::string_view name, int value) {
    Name(name);
    m_text += std::to_string(value) + ",";
    return *this;
}

RowText& RowText::Add(std::string_view name, float value) {
    Name(name);
    m_text += FloatText(value) + ",";
    return *this;
}

RowText& RowText::Add(std::string_view name, std::string_view value) {
    Name(name);
    m_text += value;
    m_text += ',';
    return *this;
}

RowText& RowText::Add(std::string_view name, const std::vector<int>& values) {
    Name(name);
    m_text += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        m_text += (i > 0 ? "," : "") + std::to_string(values[i]);
    }
    m_text += "],";
    return *this;
}

RowText& RowText::Add(std::string_view name, const std::vector<std::string>& values) {
    Name(name);
    m_text += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        m_text += (i > 0 ? "," : "") + values[i];
    }
    m_text += "],";
    return *this;
}

std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace cfg

/*
 * Reads the fields of one JSON row strictly and builds the one-line text form of a row. A typed
 * read finds the member by its key, then converts it through the engine's field readers, and a
 * failure at either step throws ConfigFormatError. List reads put their elements through the same
 * conversions as single fields, so both obey the same rules. The text builder appends to one
 * string in call order.
 */
#include "game/app/config/RowReader.h"

#include <charconv>

#include "engine/data/ComponentFields.h"

namespace cfg {
namespace {

namespace fields = eng::fields;

std::string Field(std::string_view key) {
    return "field " + std::string(key);
}

/// Turns the engine reader's finding into the row's error.
void Check(fields::NumberRead found, std::string_view key, const char* range) {
    if (found == fields::NumberRead::WrongKind) {
        throw ConfigFormatError(Field(key) + " is not a number");
    }
    // The range word only fills the message; ReadNumber has already judged the value.
    if (found == fields::NumberRead::OutOfRange) {
        throw ConfigFormatError(Field(key) + " is out of the " + range + " range");
    }
}

// Drops the fraction, so 4.9 reads as 4 and -4.9 as -4.
int ToInt32(const Json& value, std::string_view key) {
    int out = 0;
    Check(fields::ReadNumber(value, out, fields::Fraction::TowardZero), key, "32-bit");
    return out;
}

const Json& ArrayMember(const Json& value, std::string_view key) {
    if (!value.is_array()) {
        throw ConfigFormatError(Field(key) + " is not a list");
    }
    return value;
}

// Key "award" and index 2 give "award[2]", so an error points at the exact element.
std::string ElementName(std::string_view key, size_t index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

std::string ToString(const Json& value, std::string_view key) {
    std::string out;
    if (!fields::Read(value, out)) {
        throw ConfigFormatError(Field(key) + " is not a string");
    }
    return out;
}

} // namespace

// Keeps only a reference, so the node must outlive the reader.
RowReader::RowReader(const Json& node) : m_node(node) {
    if (!node.is_object()) {
        throw ConfigFormatError("row is not an object");
    }
}

// Only an absent key fails here; the caller judges the kind of value. The result refers into the
// row's node and is no copy.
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
    float out = 0;
    Check(fields::ReadNumber(Member(key), out), key, "float");
    return out;
}

std::string RowReader::String(std::string_view key) const {
    return ToString(Member(key), key);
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
        out.push_back(ToString(array[i], ElementName(key, i)));
    }
    return out;
}

void RowText::Name(std::string_view name) {
    m_text += name;
    m_text += ':';
}

// Every field ends with a comma, the last one too, so Add("Id", 7).Str() gives "{ Id:7,}".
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
        // The comma goes before each element but the first: 1 and 2 give "[1,2],", and an empty
        // list gives "[],".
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
    // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
    return std::string(buffer, result.ptr);
}

} // namespace cfg

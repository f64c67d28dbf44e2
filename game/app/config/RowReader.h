// Strict field reads of one configuration row object, and the builder of a row's text form.
#pragma once

#include "game/app/config/ConfigRowBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace cfg {

/// Reads the fields of one row object through the engine's field readers (engine/data/ComponentFields.h);
/// every field is required, and a bad one raises ConfigFormatError naming it. Keys match exactly; other
/// keys are ignored.
class RowReader {
public:
    /// Raises ConfigFormatError when the node is not a JSON object.
    explicit RowReader(const Json& node);

    /// A number; any fraction is dropped toward zero; must fit 32 bits.
    [[nodiscard]] int Int(std::string_view key) const;
    /// A number, stored as the nearest 32-bit float.
    [[nodiscard]] float Float(std::string_view key) const;
    [[nodiscard]] std::string String(std::string_view key) const;
    /// An array whose every element is a number.
    [[nodiscard]] std::vector<int> IntList(std::string_view key) const;
    /// An array whose every element is a string.
    [[nodiscard]] std::vector<std::string> StringList(std::string_view key) const;

private:
    [[nodiscard]] const Json& Member(std::string_view key) const;

    const Json& m_node;
};

/// Builds "{ Name:value,Name:value,}" in field order.
class RowText {
public:
    RowText& Add(std::string_view name, int value);
    RowText& Add(std::string_view name, float value);
    RowText& Add(std::string_view name, std::string_view value);
    RowText& Add(std::string_view name, const std::vector<int>& values);
    RowText& Add(std::string_view name, const std::vector<std::string>& values);
    [[nodiscard]] std::string Str() const { return m_text + "}"; }

private:
    void Name(std::string_view name);

    std::string m_text = "{ ";
};

/// The shortest text that reads back as the same float ("4.99", "0.1", "100").
[[nodiscard]] std::string FloatText(float value);

} // namespace cfg

// A segment of a text used as a key without copying it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The range runs from start to end, both inclusive; the source must outlive the value.
class RangeString {
public:
    RangeString(std::string_view source, int startIndex, int endIndex);

    /// Equal when both sources are empty, or when the two ranges hold the same characters.
    [[nodiscard]] bool operator==(const RangeString& other) const;
    /// hash × 31 + c over the range's characters, 32-bit with wrap-around; 0 for an empty range.
    [[nodiscard]] std::int32_t GetHashCode() const;
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string_view View() const;

    struct Hash {
        std::size_t operator()(const RangeString& value) const {
            return static_cast<std::uint32_t>(value.GetHashCode());
        }
    };

private:
    std::string_view m_Source;
    int m_StartIndex;
    int m_EndIndex;
    int m_Length;
    bool m_IsSourceNullOrEmpty;
    mutable std::int32_t m_HashCode = 0;
};

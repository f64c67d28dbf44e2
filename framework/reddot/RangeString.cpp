/*
 * Cuts a key out of a longer text by index and lets it be compared and hashed in place. The
 * constructor clamps the range and fixes its length, on which View, equality and the hash all
 * rest; the text is copied only in ToString.
 */
#include "framework/reddot/RangeString.h"

#include <algorithm>

RangeString::RangeString(std::string_view source, int startIndex, int endIndex)
    : m_Source(source), m_StartIndex(std::max(startIndex, 0)),
      m_EndIndex(std::min(endIndex, static_cast<int>(source.size()) - 1)), m_Length(0),
      m_IsSourceNullOrEmpty(source.empty()) {
    // A range outside the source is cut to it.
    m_Length = std::max(m_EndIndex - m_StartIndex + 1, 0);
}

std::string_view RangeString::View() const {
    return m_Length > 0 ? m_Source.substr(static_cast<std::size_t>(m_StartIndex), static_cast<std::size_t>(m_Length))
                        : std::string_view();
}

bool RangeString::operator==(const RangeString& other) const {
    if (m_IsSourceNullOrEmpty || other.m_IsSourceNullOrEmpty) {
        return m_IsSourceNullOrEmpty && other.m_IsSourceNullOrEmpty;
    }
    return m_Length == other.m_Length && View() == other.View();
}

// The hash is worked out once and kept, with 0 doubling as the mark for not yet computed. For "ab"
// it is 97 * 31 + 98 = 3105.
std::int32_t RangeString::GetHashCode() const {
    if (m_HashCode != 0 || m_IsSourceNullOrEmpty || m_Length == 0) {
        return m_HashCode;
    }
    std::uint32_t hash = 0;
    for (char c : View()) {
        hash = hash * 31u + static_cast<unsigned char>(c);
    }
    m_HashCode = static_cast<std::int32_t>(hash);
    return m_HashCode;
}

std::string RangeString::ToString() const {
    return std::string(View());
}

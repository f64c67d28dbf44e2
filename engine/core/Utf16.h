// Text is stored as UTF-8; these helpers count and cut it in UTF-16 units, as C# string lengths do.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// Decodes the code point at pos and moves pos past it. An ill-formed sequence gives U+FFFD and moves past
/// its longest well-formed start (at least one byte), as Unicode recommends. pos must be below the size.
[[nodiscard]] char32_t DecodeUtf8(std::string_view utf8, std::size_t& pos);

/// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

/// True when every byte belongs to a well-formed UTF-8 sequence.
[[nodiscard]] bool IsValidUtf8(std::string_view utf8);

/// The number of UTF-16 units of the text: a character above U+FFFF counts 2, an ill-formed byte
/// sequence counts 1 (it reads as U+FFFD).
[[nodiscard]] int Utf16Length(std::string_view utf8);

/// The characters that lie wholly within the UTF-16 units [start, start + length). A character cut by
/// either end (half of a surrogate pair) is left out, so the result is always well-formed UTF-8;
/// ill-formed input bytes come out as U+FFFD. A negative start counts from 0, a negative length is empty,
/// and a range past the end stops at the end.
[[nodiscard]] std::string Utf16Substring(std::string_view utf8, int start, int length);
/// From start to the end.
[[nodiscard]] std::string Utf16Substring(std::string_view utf8, int start);

/// UTF-8 to UTF-16; ill-formed bytes become U+FFFD.
[[nodiscard]] std::u16string ToUtf16(std::string_view utf8);
/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
[[nodiscard]] std::string FromUtf16(std::u16string_view utf16);

} // namespace eng

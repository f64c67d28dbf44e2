// The full-pinyin table and the GB2312 encoding behind the pinyin helpers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace BrineFramework::pinyin {

constexpr int PINYIN_COUNT = 396;

/// pyValue: for each syllable, the GB2312 code of its first level-1 character minus 65536, rising.
[[nodiscard]] const std::array<int, PINYIN_COUNT>& Values();
/// pyName: the syllables, capitalised ("A", "Ai", ..., "Zuo").
[[nodiscard]] const std::array<const char*, PINYIN_COUNT>& Names();

/// The text in GB2312 bytes; none when a character has no GB2312 code or the encoder is missing.
[[nodiscard]] std::optional<std::string> EncodeGb2312(std::string_view utf8);

} // namespace BrineFramework::pinyin

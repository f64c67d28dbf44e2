// The key of a save object in the save file: a hash of its name's UTF-16 characters.
#pragma once

#include <cstdint>
#include <string_view>

namespace kit {

/// Two interleaved times-33 hashes over the UTF-16 units of the name, stopping at a unit of value 0:
/// "level" is 1594891052, the empty name 371857150. Stable across runs and platforms.
[[nodiscard]] std::int32_t SaveNameHash(std::string_view utf8Name);

} // namespace kit

/*
 * Even-indexed UTF-16 units feed h1 and odd-indexed ones h2; for "level", 'l' turns 5381 into
 * 177573 ^ 108 = 177609.
 */
#include "kit/save/SaveNameHash.h"

#include <string>

#include "engine/core/Utf16.h"

namespace kit {

std::int32_t SaveNameHash(std::string_view utf8Name) {
    const std::u16string units = eng::ToUtf16(utf8Name);
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    for (std::size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        h1 = (h1 * 33u) ^ units[i];
        // A name of odd length ends here, with h2 unchanged in this turn.
        if (i + 1 >= units.size() || units[i + 1] == 0) {
            break;
        }
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

} // namespace kit

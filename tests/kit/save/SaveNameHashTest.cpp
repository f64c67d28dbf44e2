/*
 * Pins the hash that turns a save object's name into its stored key. Changing the result for a
 * name would cut existing files off from their objects.
 */
#include "kit/save/SaveNameHash.h"

#include <gtest/gtest.h>

#include <string>

TEST(SaveNameHash, MatchesTheKeysStoredInSaveFiles) {
    struct Case {
        const char* name;
        std::int32_t key;
    };
    const Case cases[] = {
        {"level", 1594891052},
        {"abc", 1099313834},
        {"", 371857150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kit::SaveNameHash(c.name), c.key);
    }
}

TEST(SaveNameHash, StopsAtANulCharacterAndCountsUtf16Units) {
    // The explicit length keeps the NUL and the tail in the string; a plain literal would end
    // before them.
    EXPECT_EQ(kit::SaveNameHash(std::string("level\0tail", 10)), kit::SaveNameHash("level"));
    EXPECT_EQ(kit::SaveNameHash(std::string("\0x", 2)), kit::SaveNameHash(""));
    // One character outside the basic plane is two UTF-16 units, hashed one per lane.
    EXPECT_NE(kit::SaveNameHash("\xF0\x9F\x80\x84"), kit::SaveNameHash("\xE2\x82\xAC"));
    EXPECT_NE(kit::SaveNameHash("powerUp_Hint"), kit::SaveNameHash("powerUp_Undo"));
}

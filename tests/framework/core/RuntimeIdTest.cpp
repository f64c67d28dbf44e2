/*
 * Tests the two-way mapping between names and integer ids, where a name keeps the id it first got.
 */
#include "framework/core/RuntimeId.h"

#include <gtest/gtest.h>

using BrineFramework::RuntimeId;

TEST(RuntimeId, NamesGetConsecutiveIdsThatStay) {
    // Both names must be new here, so that the second id directly follows the first, whatever
    // number that is.
    int first = RuntimeId::ToRuntimeId("RuntimeIdTest.first");
    int second = RuntimeId::ToRuntimeId("RuntimeIdTest.second");
    EXPECT_GE(first, 1);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(RuntimeId::ToRuntimeId("RuntimeIdTest.first"), first);
    EXPECT_NE(RuntimeId::ToRuntimeId("RuntimeIdTest.FIRST"), first) << "names are case-sensitive";
    EXPECT_EQ(RuntimeId::ToString(second), "RuntimeIdTest.second");
}

TEST(RuntimeId, AnIdThatCameFromNoNameHasTheEmptyName) {
    EXPECT_EQ(RuntimeId::ToString(1000005), "");
    EXPECT_EQ(RuntimeId::ToString(-1), "");
}

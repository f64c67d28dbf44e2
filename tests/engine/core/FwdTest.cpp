// The forward declarations must agree with the definitions: this file includes both.
#include "engine/core/Fwd.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Random.h"
#include "engine/core/Result.h"
#include "engine/core/Text.h"

// A mismatch in these aliases stops the build, so it cannot reach a running test.
static_assert(std::is_same_v<eng::Status, eng::Result<void>>);
static_assert(std::is_same_v<eng::Random::State, eng::RandomState>);
// A forward declaration of an enum must name the same underlying type as its definition.
static_assert(std::is_same_v<std::underlying_type_t<eng::DayOfWeek>, int>);

TEST(Fwd, DeclaredTypesAreTheDefinedOnes) {
    // Null pointers name the declared types without building an object.
    eng::OrderedMap<int, int>* map = nullptr;
    eng::TimeSpan* span = nullptr;
    EXPECT_EQ(map, nullptr);
    EXPECT_EQ(span, nullptr);
}

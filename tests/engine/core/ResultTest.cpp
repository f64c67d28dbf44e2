/*
 * Covers a type that holds either a value or the reason for a failure, and its value-less form,
 * Status. Callers test ok() or the bool conversion before they read the value, because reading it
 * from a failure ends the process.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(Result, OkHoldsTheValueAndNoReason) {
    auto r = eng::Result<int>::Ok(7);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(static_cast<bool>(r));
    EXPECT_EQ(r.value(), 7);
    EXPECT_EQ(r.value_or(1), 7);
    EXPECT_TRUE(r.error().empty());
}

TEST(Result, FailHoldsTheReasonAndNoValue) {
    auto r = eng::Result<std::string>::Fail("file missing");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "file missing");
    EXPECT_EQ(r.value_or("fallback"), "fallback");
}

TEST(Result, MoveOnlyValuesMoveOut) {
    auto r = eng::Result<std::unique_ptr<int>>::Ok(std::make_unique<int>(3));
    // value() is called on an rvalue so that the pointer is moved out: a unique_ptr cannot be
    // copied.
    std::unique_ptr<int> p = std::move(r).value();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(*p, 3);
}

TEST(Result, StatusCarriesSuccessOrReason) {
    EXPECT_TRUE(eng::Status::Ok().ok());
    EXPECT_TRUE(eng::Status::Ok().error().empty());
    const eng::Status failed = eng::Status::Fail("field award is not a list");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "field award is not a list");
}

TEST(ResultDeathTest, ReadingTheValueOfAFailureAborts) {
    auto r = eng::Result<int>::Fail("no value");
    // The statement runs in a child process, which must die with the stored reason in its error
    // output.
    EXPECT_DEATH((void)r.value(), "no value");
}

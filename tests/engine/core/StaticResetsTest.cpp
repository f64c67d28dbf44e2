#include "engine/core/StaticResets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

std::string s_order;

void ResetA() { s_order += "a"; }
void ResetB() { s_order += "b"; }
void ResetThrows() { throw std::runtime_error("boom"); }

} // namespace

TEST(StaticResets, RunsEveryResetNewestFirstOnceEachAndSurvivesAThrow) {
    eng::StaticResets::Register("StaticResetsTest.A", &ResetA);
    eng::StaticResets::Register("StaticResetsTest.Throws", &ResetThrows);
    eng::StaticResets::Register("StaticResetsTest.B", &ResetB);
    eng::StaticResets::Register("StaticResetsTest.A again", &ResetA);
    EXPECT_TRUE(eng::StaticResets::IsRegistered("StaticResetsTest.B"));
    EXPECT_FALSE(eng::StaticResets::IsRegistered("StaticResetsTest.A again"));

    s_order.clear();
    eng::StaticResets::ResetAll();
    EXPECT_EQ(s_order, "ba");
}

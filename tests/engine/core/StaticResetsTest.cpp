/*
 * Checks a static registry of named reset functions that ResetAll runs in a set order. Each reset
 * appends a letter to a shared string, so the string records which ones ran and when. The registry
 * outlives a test, so each one unregisters its names at the end.
 */
#include "engine/core/StaticResets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// This is shared by both tests, so it is cleared just before each ResetAll.
std::string s_order;

void ResetA() { s_order += "a"; }
void ResetB() { s_order += "b"; }
void ResetEngineSide() { s_order += "e"; }
void ResetGameSide() { s_order += "g"; }

void UnregisterAll() {
    for (const char* name : {"StaticResetsTest.A", "StaticResetsTest.Throws", "StaticResetsTest.B",
                             "StaticResetsTest.Engine", "StaticResetsTest.Game"}) {
        eng::StaticResets::Unregister(name);
    }
}
void ResetThrows() { throw std::runtime_error("boom"); }

} // namespace

TEST(StaticResets, RunsEveryResetNewestFirstOnceEachAndSurvivesAThrow) {
    eng::StaticResets::Register("StaticResetsTest.A", &ResetA);
    eng::StaticResets::Register("StaticResetsTest.Throws", &ResetThrows);
    eng::StaticResets::Register("StaticResetsTest.B", &ResetB);
    // The function is already registered under another name, so this entry is refused and ResetA
    // runs once.
    eng::StaticResets::Register("StaticResetsTest.A again", &ResetA);
    EXPECT_TRUE(eng::StaticResets::IsRegistered("StaticResetsTest.B"));
    EXPECT_FALSE(eng::StaticResets::IsRegistered("StaticResetsTest.A again"));

    s_order.clear();
    eng::StaticResets::ResetAll();
    // Newest first means B, then the reset that throws, then A. The "a" after "b" shows that the
    // exception did not stop the run.
    EXPECT_EQ(s_order, "ba");
    UnregisterAll();
    EXPECT_FALSE(eng::StaticResets::IsRegistered("StaticResetsTest.B"));
}

TEST(StaticResets, TheLayersAboveResetBeforeTheOnesBelowWhateverTheRegistrationOrder) {
    using Layer = eng::StaticResets::Layer;
    eng::StaticResets::Register("StaticResetsTest.Engine", &ResetEngineSide, Layer::Engine);
    eng::StaticResets::Register("StaticResetsTest.Game", &ResetGameSide, Layer::Game);
    eng::StaticResets::Register("StaticResetsTest.A", &ResetA, Layer::Kit);
    s_order.clear();
    eng::StaticResets::ResetAll();
    // Registration went Engine, Game, Kit. Neither that order nor its reverse gives "gae", so only
    // the layers can explain the result.
    EXPECT_EQ(s_order, "gae");
    UnregisterAll();
}

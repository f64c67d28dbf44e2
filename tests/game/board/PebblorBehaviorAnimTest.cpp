// The tile's animations in a level scene on the virtual clock: flights, press feedback, shakes, hint and clears.
#include "game/board/LevelSceneFixture.h"

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/data/Paths.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/board/LevelGenFunc.h"
#include "kit/audio/AudioController.h"
#include "kit/effects/Particle.h"
#include "kit/effects/ParticlesController.h"
#include "kit/pool/PoolManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using flow::GameController;

using board::DockBehavior;
using board::PebblorBehavior;
using board::SlotBehavior;

namespace {

using boardtest::Block;
using boardtest::MakeLevel;

using engtest::ExpectNear;

/// A level scene whose tweens run, with the sound set on the null backend.
class PebblorBehaviorAnim : public boardtest::LevelSceneFixture {
protected:
    // The base scene comes up first. After the null backend pointer is set, NullBackend() is what
    // Backend() dereferences, and the assets root is in place before AudioController::Init runs.
    // The fixed seed makes random draws, such as the pitch of the choose sound, repeat from run to
    // run.
    void SetUp() override {
        LevelSceneFixture::SetUp();
        eng::Paths::SetAssetsRoot(boardtest::ShippedAssetsRoot());
        eng::Audio::SetBackend(nullptr);
        kit::AudioController::Reset();
        kit::AudioController::Init();
        // Drops whatever was played during the set-up, so that the play counts in the tests start
        // from zero.
        Backend().ClearPlays();
        eng::Random::Seed(7);
    }
    // The scene goes first, then the tweens, the audio and the pool. These are reached through
    // static calls and outlive one fixture, so anything left in them would carry over into the
    // next test.
    void TearDown() override {
        LevelSceneFixture::TearDown();
        eng::Tweens::Main().Reset();
        kit::AudioController::Reset();
        eng::Audio::SetBackend(nullptr);
        kit::PoolManager::Reset();
    }

    // The pointer is dereferenced unchecked, so this may be called only while the null backend
    // from SetUp is in place.
    [[nodiscard]] static eng::NullAudioBackend& Backend() { return *eng::Audio::NullBackend(); }
    /// One free tile on top of a covered one, and free tiles of other kinds beside.
    void LayCoveredBoard() {
        // Layer 0 is the upper one. Its single B lies over the A at (0, 0) of layer 1, which the
        // tests fetch as TileAt(0, 0, 1). The level marks twelve cells in layer 1, but Lay names a
        // kind for just four of them.
        Build({MakeLevel({{"x..", "..."}, {"xxxx", "xxxx", "xxxx"}})});
        Lay(0, {{"B"}, {"AAB.", "A...", "...."}});
    }
    /// Press and release, as the picker does for a tap.
    static bool Tap(PebblorBehavior& tile) {
        // The tile answers through this flag. A refused press gets no release, so the result tells
        // a caller whether the tile took the whole tap.
        bool valid = false;
        tile.OnObjectClicked(valid);
        if (valid) {
            tile.OnObjectReleased();
        }
        return valid;
    }
    [[nodiscard]] static eng::Vec3 WorldOf(const PebblorBehavior& tile) { return tile.node()->transform().position(); }
};

// Six different kinds are laid so that no triple can form and clear the dock while the flights are
// measured. The three taps fall in one frame, so a single clock serves all three tiles.
TEST_F(PebblorBehaviorAnim, ASubmittedTileFliesOntoItsSlotAnchorAndSettlesAtFullSlotSize) {
    Build({MakeLevel({{"xxx", "xxx"}})});
    Lay(0, {{"ABC", "DEF"}});
    const std::vector<PebblorBehavior*> tiles{TileAt(0, 0), TileAt(1, 0), TileAt(2, 0)};
    for (PebblorBehavior* tile : tiles) {
        ASSERT_TRUE(Tap(*tile));
        EXPECT_NE(dock->TrailOf(*tile), nullptr) << "a trail rides on the flight";
    }
    // 0.15 s is inside the 0.35 s flight, at a moment when the root scale has swelled to about
    // 1.3. The second step brings the clock to 0.37 s, just past the landing.
    StepTime(0.15);
    EXPECT_NEAR(tiles[0]->node()->transform().localScale().x, 1.3f, 0.03f) << "the pop";
    StepTime(0.22); // the dock's 0.35 s flight timer has run out
    const float spacing = board::LevelScaler::SlotSize().x;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        PebblorBehavior* tile = tiles[static_cast<std::size_t>(i)];
        ExpectNear(WorldOf(*tile), dock->SlotAt(i)->AnchorPosition());
        EXPECT_EQ(dock->TrailOf(*tile), nullptr) << "the trail goes when the flight ends";
        // Slots 0, 1 and 2 give 29, 44 and 59: each slot is 5 orders above the one before, and a
        // group order is three times the tile's order less one.
        EXPECT_EQ(tile->GroupSortingOrder(), 3 * (5 * i + 10) - 1) << "the slot's draw order";
        if (i > 0) {
            EXPECT_NEAR(dock->SlotAt(i)->AnchorPosition().x - dock->SlotAt(i - 1)->AnchorPosition().x, spacing, 1e-4f);
        }
    }
    // The landing does not end the scale and turn animations, so the resting pose is read 0.3 s
    // later, at 0.67 s.
    StepTime(0.3);
    for (PebblorBehavior* tile : tiles) {
        ExpectNear(tile->node()->transform().localScale(), eng::Vec3::One());
        // The size in the slot sits on the visual child. The root returns to a scale of one, so
        // the two scales do not multiply into a wrong size.
        ExpectNear(tile->GetVisualTransform()->transform().localScale(),
                   eng::Vec3::One() * SlotBehavior::AUTHORED_SCALE);
        ExpectNear(tile->node()->transform().eulerAngles(), eng::Vec3::Zero());
    }
}

TEST_F(PebblorBehaviorAnim, APressOnASubmittedTileResetsTheIdleClockAndAnswersFalseSilently) {
    Build({MakeLevel({{"xxx"}})});
    Lay(0, {{"ABC"}});
    PebblorBehavior* tile = TileAt(0, 0);
    ASSERT_TRUE(Tap(*tile));
    // Lets scene time run on past the accepted tap. Without this gap LastPlayTime would equal
    // SceneTime whether or not the refused press had reset it.
    StepTime(1.0);
    Backend().ClearPlays();
    // Starts as true so that the false below must have been written by the tile.
    bool valid = true;
    tile->OnObjectClicked(valid);
    EXPECT_FALSE(valid);
    EXPECT_DOUBLE_EQ(GameController::LastPlayTime(), GameController::SceneTime());
    EXPECT_TRUE(Backend().plays().empty());
    EXPECT_FALSE(tile->IsShaking());
}

// The five tapped tiles are A, B, C, D and E, so no match interrupts the count, and each tap gets
// half a second before the next.
TEST_F(PebblorBehaviorAnim, AReleasedTilePlaysTheChooseSoundAtAPitchInItsRange) {
    Build({MakeLevel({{"xxx", "xxx"}})});
    Lay(0, {{"ABC", "DEF"}});
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}) {
        ASSERT_TRUE(Tap(*TileAt(x, y)));
        StepTime(0.5);
    }
    ASSERT_EQ(Backend().PlayCount("mj_choose"), 5);
    for (const eng::PlayRecord& play : Backend().plays()) {
        if (play.clip == "mj_choose") {
            EXPECT_GE(play.params.pitch, 0.8f);
            EXPECT_LE(play.params.pitch, 1.2f);
        }
    }
    EXPECT_EQ(Backend().PlayCount("tileClickBlocked"), 0);
}

// The sounds add up as press, press, release, which makes 3. The second press comes at 0.1 s; had
// it restarted the 0.36 s shake, the tile would still be moving at 0.46 s and the check at 0.38 s
// would fail.
TEST_F(PebblorBehaviorAnim, BlockedPressesWithinOneShakePlayEachSoundButShakeOnce) {
    LayCoveredBoard();
    PebblorBehavior* blocked = TileAt(0, 0, 1);
    ASSERT_FALSE(blocked->IsClickable());
    const eng::Vec3 p = blocked->node()->transform().localPosition();
    bool valid = true;
    blocked->OnObjectClicked(valid);
    EXPECT_FALSE(valid);
    EXPECT_TRUE(blocked->IsShaking());
    // Keeps the largest sideways offset seen over the six frames, since a single sample could fall
    // where the shake crosses its centre.
    float reach = 0.0f;
    for (int frame = 0; frame < 6; ++frame) { // 0.1 s
        Step();
        reach = std::max(reach, std::abs(blocked->node()->transform().localPosition().x - p.x));
    }
    blocked->OnObjectClicked(valid);
    blocked->OnObjectReleased(); // a release over a blocked tile is refused the same way
    EXPECT_EQ(Backend().PlayCount("tileClickBlocked"), 3);
    StepTime(0.28); // 0.38 s after the first press
    EXPECT_FALSE(blocked->IsShaking()) << "one shake of 0.36 s: the later presses started none";
    // Compared exactly, not within a tolerance: a small remainder after each shake would add up
    // and let the tile drift off its cell.
    EXPECT_EQ(blocked->node()->transform().localPosition(), p);
    EXPECT_GT(reach, 0.05f);
    EXPECT_LE(reach, 0.1f + 1e-4f);
    blocked->OnObjectClicked(valid);
    EXPECT_TRUE(blocked->IsShaking()) << "after the shake a blocked press shakes again";
}

// The second press arrives while the tile is off its cell. If that press took the shaken position
// as its resting place, recovering would leave the tile displaced, so the result is compared with
// the position read before the shake.
TEST_F(PebblorBehaviorAnim, AShakeCutShortByAPressPutsTheTileBackOnItsCell) {
    LayCoveredBoard();
    PebblorBehavior* covered = TileAt(0, 0, 1);
    const eng::Vec3 p = covered->node()->transform().localPosition();
    bool valid = true;
    covered->OnObjectClicked(valid);
    StepTime(0.05);
    // Makes sure that the shake has really moved the tile; otherwise the return to the cell would
    // prove nothing.
    ASSERT_NE(covered->node()->transform().localPosition(), p);
    ASSERT_TRUE(Tap(*TileAt(0, 0, 0))); // the cover goes: the covered tile is free at its next press
    covered->OnObjectClicked(valid);
    ASSERT_TRUE(valid) << "the press tests the free state again";
    EXPECT_FALSE(covered->IsShaking());
    covered->RecoverLongPressAnim(true);
    EXPECT_EQ(covered->node()->transform().localPosition(), p);
    // A second press and recovery add no blocked sound, so the count stays at the 1 from the
    // first, refused press.
    covered->OnObjectClicked(valid);
    covered->RecoverLongPressAnim(true);
    EXPECT_EQ(Backend().PlayCount("tileClickBlocked"), 1);
}

TEST_F(PebblorBehaviorAnim, RecoveringThePressKeepsOrRestoresThePose) {
    Build({MakeLevel({{"xx"}})});
    Lay(0, {{"AB"}});
    struct Case {
        bool bResetTran;
        PebblorBehavior* tile;
    };
    // Each case has a tile of its own, because the one that keeps its pose ends scaled, shifted
    // and rocked and could not serve as a clean start for the other.
    for (const Case c : {Case{false, TileAt(0, 0)}, Case{true, TileAt(1, 0)}}) {
        SCOPED_TRACE(c.bResetTran ? "reset" : "keep");
        eng::Transform& t = c.tile->node()->transform();
        const eng::Vec3 cell = t.localPosition();
        bool valid = false;
        c.tile->OnObjectClicked(valid);
        ASSERT_TRUE(valid);
        EXPECT_EQ(c.tile->GroupSortingOrder(), 3 * PebblorBehavior::PressedSortingOrder - 1);
        StepTime(0.9); // scaled up, then bobbing and rocking
        EXPECT_NEAR(t.localScale().x, PebblorBehavior::PressedScale, 1e-4f);
        EXPECT_GT(std::abs(t.localPosition().y - cell.y), 0.01f);
        EXPECT_GT(std::abs(t.localEulerAngles().z), 1.0f);
        // The marker is one node owned by the dock and lent to the pressed tile. It hangs under
        // the tile's visual while the press lasts and must go back to the dock, switched off, or
        // it would travel on with the tile.
        eng::Node* marker = dock->longPressAnim.Get();
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->activeSelf());
        EXPECT_EQ(marker->parent(), c.tile->GetVisualTransform());
        // The pose is read in mid-swing. Half a second after the recovery the tile that keeps its
        // pose must still match it exactly, which shows that the bob and the rocking have stopped
        // and not merely paused on a frame.
        const eng::Vec3 pos = t.localPosition();
        const eng::Vec3 angles = t.localEulerAngles();
        c.tile->RecoverLongPressAnim(c.bResetTran);
        StepTime(0.5);
        EXPECT_EQ(c.tile->GroupSortingOrder(), 3 * c.tile->BoardSortingOrder() - 1);
        EXPECT_FALSE(marker->activeSelf());
        EXPECT_EQ(marker->parent(), dock->node());
        if (c.bResetTran) {
            EXPECT_EQ(t.localScale(), eng::Vec3::One());
            EXPECT_EQ(t.localPosition(), cell);
            ExpectNear(t.localEulerAngles(), eng::Vec3::Zero());
        } else {
            EXPECT_EQ(t.localScale(), eng::Vec3::One() * PebblorBehavior::PressedScale);
            EXPECT_EQ(t.localPosition(), pos);
            EXPECT_EQ(t.localEulerAngles(), angles);
        }
    }
}

// One cycle is 28 + 4 * 14 = 84 frames, or 1.4 s. Frame 126 is therefore frame 42 of the second
// cycle, at the first peak, and frame 210 is frame 42 of the third. Frames 20 and 100 fall in the
// waits.
TEST_F(PebblorBehaviorAnim, TheHintPulsesInCyclesOfOnePointFourSecondsUntilStopped) {
    Build({MakeLevel({{"xx"}})});
    Lay(0, {{"AB"}});
    PebblorBehavior* tile = TileAt(0, 0);
    eng::Transform& t = tile->node()->transform();
    tile->PlayHintAnim();
    struct Sample {
        int frame; ///< frames of 1/60 s since the start
        float scale;
    };
    // Wait 28 frames (7/15 s), then 14-frame steps to 1.1 c, c, 1.1 c, c; the next cycle repeats.
    const Sample samples[] = {{20, 1.0f},  {42, 1.1f},  {56, 1.0f},  {70, 1.1f}, {84, 1.0f},
                              {100, 1.0f}, {126, 1.1f}, {168, 1.0f}, {210, 1.1f}};
    int at = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.frame);
        // Sample frames count from the start, so the step is the difference from the last one:
        // from 20 to 42 it is 22 frames.
        Step(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(t.localScale().x, s.scale, 2e-3f);
    }
    EXPECT_TRUE(eng::Tweens::Main().IsTweening(tile->HintTweenId()));
    // Stopped at frame 210, where the scale is 1.1, so the exact value of one with no frame in
    // between shows that the stop itself restores it.
    tile->StopHintAnim();
    EXPECT_EQ(t.localScale(), eng::Vec3::One()) << "the scale the pulse started from";
    EXPECT_FALSE(eng::Tweens::Main().IsTweening(tile->HintTweenId()));
    Step(30);
    EXPECT_EQ(t.localScale(), eng::Vec3::One());
    // Two tiles with the same id could not be told apart when asking whether a hint is running.
    EXPECT_NE(tile->HintTweenId(), TileAt(1, 0)->HintTweenId());
}

// The way back takes three steps in order: the dock gives the tile up, the submitted state is
// reset, and then SubmitMove flies it to the world position read before the tap.
TEST_F(PebblorBehaviorAnim, ATileReturnedToTheBoardLandsOnItsCell) {
    Build({MakeLevel({{"xxx"}})});
    Lay(0, {{"ABC"}});
    PebblorBehavior* tile = TileAt(1, 0);
    const eng::Vec3 cell = WorldOf(*tile);
    ASSERT_TRUE(Tap(*tile));
    StepTime(1.0);
    ASSERT_NE(WorldOf(*tile), cell);
    ASSERT_EQ(dock->RemoveObjects(1), std::vector<PebblorBehavior*>{tile});
    tile->ResetSubmitState();
    int finished = 0;
    const eng::Vec2 size = board::LevelScaler::TileSize();
    // The callback must come once, between 0.3 and 0.4 s. The later check at 0.6 s would show a
    // second call from the animations that go on after the landing.
    tile->SubmitMove(cell, {size.x, size.y, 1.0f}, [&] { ++finished; });
    EXPECT_EQ(tile->GroupSortingOrder(), -1) << "a flying tile draws at order 0";
    StepTime(0.3);
    EXPECT_EQ(finished, 0);
    StepTime(0.1);
    EXPECT_EQ(finished, 1);
    ExpectNear(WorldOf(*tile), cell);
    StepTime(0.2);
    EXPECT_EQ(finished, 1);
    ExpectNear(tile->node()->transform().localScale(), eng::Vec3::One());
    // A tile need not be square, so the visual takes the shorter side and fits inside the cell,
    // while the root keeps a scale of one.
    ExpectNear(tile->GetVisualTransform()->transform().localScale(), eng::Vec3::One() * std::min(size.x, size.y));
}

// The row BCD stays on the board, so this is an ordinary clear and not the spin that ends a level.
TEST_F(PebblorBehaviorAnim, AClearedTripleLightsItsSlotsAndGoesToThePool) {
    Build({MakeLevel({{"xxx", "xxx"}})});
    Lay(0, {{"AAA", "BCD"}});
    eng::Node* registry = eng::Node::Create("Particles");
    auto* particles = registry->AddComponent<kit::ParticlesController>();
    // The highlight is registered by raw pointer and the test keeps its ownership, so it has to
    // live until the end of the test.
    std::unique_ptr<eng::Node> highlight = eng::Node::CreateDetached("Slot Highlight");
    highlight->AddComponent<kit::Particle>();
    ASSERT_NE(kit::ParticlesController::RegisterParticle(highlight.get()), kit::ParticlesController::NO_PARTICLE);
    std::vector<PebblorBehavior*> triple;
    for (int x = 0; x < 3; ++x) {
        triple.push_back(TileAt(x, 0));
        ASSERT_TRUE(Tap(*triple.back()));
    }
    StepTime(0.65); // the third lands at 0.35 s: the clear starts, each slot lit 0.05 s after its tile's delay
    EXPECT_EQ(Backend().PlayCount("mj_clear"), 1);
    EXPECT_EQ(particles->ActiveCount(), 3);
    std::vector<eng::Vec3> lit;
    // The shown highlights are found among the pool container's children. The container may hold
    // idle nodes and tiles too, hence the tests for an active node and for the name prefix.
    eng::Node* pool = kit::PoolManager::Container();
    for (int i = 0; i < pool->childCount(); ++i) {
        const eng::Node* n = pool->GetChild(i);
        if (n->activeSelf() && n->name().starts_with("Slot Highlight")) {
            lit.push_back(n->transform().position());
            ExpectNear(n->transform().eulerAngles(), {270.0f, 0.0f, 0.0f}, 1e-2f);
        }
    }
    ASSERT_EQ(lit.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(lit[static_cast<std::size_t>(i)], dock->SlotAt(i)->AnchorPosition() - eng::Vec3{0.0f, 0.0f, 0.2f});
    }
    StepTime(0.2);
    for (PebblorBehavior* tile : triple) {
        EXPECT_FALSE(tile->node()->activeSelf());
        EXPECT_EQ(tile->node()->parent(), kit::PoolManager::Container()) << "back under the pool's container";
        EXPECT_FALSE(tile->IsSubmitted());
    }
    // The clock now reads 2.85 s. The last highlight was lit by 0.65 s, so its 2 s were over by
    // 2.65 s at the latest.
    StepTime(2.0);
    EXPECT_EQ(particles->ActiveCount(), 0) << "a highlight lives 2 s";
}

// Three tiles are the whole board, so their match is the final one. It gathers and spins the
// triple before the sound and, later still, the level's outcome.
TEST_F(PebblorBehaviorAnim, TheLastTripleGathersOnItsFirstTileWhileItSpins) {
    Build({MakeLevel({{"xxx"}})});
    Lay(0, {{"AAA"}});
    std::vector<PebblorBehavior*> triple{TileAt(0, 0), TileAt(1, 0), TileAt(2, 0)};
    int combined = 0;
    eng::Connection subscription = DockBehavior::MatchCombined.Connect([&](const DockBehavior::Triple&) { ++combined; });
    for (PebblorBehavior* tile : triple) {
        ASSERT_TRUE(Tap(*tile));
    }
    // Steps frame by frame up to the signal, so that the counts below start from the very frame in
    // which the triple was combined.
    while (combined == 0) {
        Step();
    }
    subscription.Disconnect();
    const eng::Vec3 o = dock->SlotAt(0)->AnchorPosition();
    // The spin lasts 27 frames at 60 per second. One has passed in the loop, and 13 more make 14,
    // close to the middle. The next 14 make 28, just past the end.
    Step(13); // with the frame of the start, half of the 0.45 s spin: at the bottom of the drop
    EXPECT_NEAR(WorldOf(*triple[0]).y, o.y - 1.8f, 0.05f);
    EXPECT_EQ(Backend().PlayCount("mj_clear"), 0) << "the last triple's sound comes with the end of the spin";
    Step(14);
    ExpectNear(WorldOf(*triple[0]), o, 1e-3f);
    for (int k = 1; k < 3; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(WorldOf(*triple[static_cast<std::size_t>(k)]), o, 1e-3f);
    }
    // An angle of zero may read as 0.1 or as 359.9. Adding 1 before the remainder turns these into
    // 1.1 and 0.9, so both lie near 1.
    EXPECT_NEAR(std::fmod(triple[0]->node()->transform().localEulerAngles().z + 1.0f, 360.0f), 1.0f, 0.5f);
    EXPECT_EQ(Backend().PlayCount("mj_clear"), 1);
    EXPECT_EQ(GameController::lastOutcome, GameController::LevelOutcome::None);
    StepTime(0.45);
    EXPECT_EQ(GameController::lastOutcome, GameController::LevelOutcome::Completed);
}

} // namespace

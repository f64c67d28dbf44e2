// The dock component: timed moves and clears on the game clock, refused submits, events and no lost tiles.
#include "game/board/DockBehavior.h"

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/data/Paths.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/LevelController.h"
#include "game/board/LevelScaler.h"
#include "kit/audio/AudioController.h"
#include "kit/pool/PoolManager.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using board::DockBehavior;
using board::LevelController;
using board::PebblorBehavior;
using board::SlotBehavior;
using board::TileData;

namespace {

using engtest::ExpectNear;

class DockBehaviorTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The dock moves tiles with tweens, so they have to advance with each simulated frame or
        // StepTime would leave the flights unfinished.
        engtest::RunTweensEachFrame();
        // Twelve kinds with index 0 to 11, so Tile accepts the letters 'A' to 'L'; a later letter
        // would read past the vector.
        for (int i = 0; i < 12; ++i) {
            m_kinds.push_back(std::make_shared<TileData>(0, i));
        }
        dock = eng::Node::Create("Dock")->AddComponent<DockBehavior>();
        // The callback reads the field when it is called, so a test can empty the board later just
        // by setting boardTiles to 0.
        dock->boardTileCount = [this] { return boardTiles; };
        // ElementAdded and MatchCombined belong to the class, not to this dock, so their
        // connections would outlast the test and call into a dead fixture if they were not kept
        // here and dropped in TearDown.
        m_subscriptions = {dock->SlotsFilled.Connect([this] { ++filled; }),
                           DockBehavior::ElementAdded.Connect([this](PebblorBehavior* t) { added.push_back(t); }),
                           DockBehavior::MatchCombined.Connect(
                               [this](const DockBehavior::Triple& t) { combined.push_back(t); })};
    }
    void TearDown() override {
        m_subscriptions = {};
        EngineFixture::TearDown();
        eng::Tweens::Main().Reset();
        kit::PoolManager::Reset();
        kit::AudioController::Reset();
        eng::Audio::SetBackend(nullptr);
        eng::Paths::Reset();
        // AddExtraSlot switches this static flag off until its move is over; a test that stops
        // midway would leave picking off for the next one.
        LevelController::IsRaycastEnabled = true;
    }
    /// The sound set on the null backend, for the tests that listen.
    static eng::NullAudioBackend& StartAudio() {
        eng::Paths::SetAssetsRoot(boardtest::ShippedAssetsRoot());
        eng::Audio::SetBackend(nullptr);
        kit::AudioController::Reset();
        kit::AudioController::Init();
        return *eng::Audio::NullBackend();
    }
    void ExpectExtraSlotAfter(const std::string& kinds);
    [[nodiscard]] eng::Vec3 Anchor(int slot) const { return dock->SlotAt(slot)->AnchorPosition(); }
    [[nodiscard]] static eng::Vec3 WorldOf(const PebblorBehavior* tile) { return tile->node()->transform().position(); }
    /// A tile of kind 'A', 'B', ...
    PebblorBehavior* Tile(char kind) {
        auto* tile = eng::Node::Create(std::string("Tile ") + kind)->AddComponent<PebblorBehavior>();
        tile->Init(m_kinds[static_cast<std::size_t>(kind - 'A')], {0, 0, 0});
        return tile;
    }
    // Returns while the tile is still flying: the false asks for the timed move, so the tile is in
    // the dock's order at once but reaches its slot only after time has passed.
    PebblorBehavior* Submit(char kind) {
        PebblorBehavior* tile = Tile(kind);
        EXPECT_TRUE(dock->SubmitToSlot(*tile, false)) << kind;
        return tile;
    }
    // Two seconds outlast a flight, the remove delay and the slide that closes the gap, so
    // afterwards the dock is at rest.
    void Settle() { StepTime(2.0); }
    // Writes the occupying tiles in dock order as letters, such as AAB, the inverse of Tile's kind
    // - 'A'.
    [[nodiscard]] std::string Contents() const {
        std::string kinds;
        for (const PebblorBehavior* t : dock->GetOccupiedTileIndices()) {
            kinds += static_cast<char>('A' + t->tileData->index);
        }
        return kinds;
    }

    DockBehavior* dock = nullptr;
    int boardTiles = 10;
    int filled = 0;
    std::vector<PebblorBehavior*> added;
    std::vector<std::array<PebblorBehavior*, 3>> combined;

private:
    std::vector<std::shared_ptr<TileData>> m_kinds;
    std::array<eng::Connection, 3> m_subscriptions;
};

} // namespace

TEST_F(DockBehaviorTest, ATripleClearsAfterItsFlightAndDelayAndIsAnnounced) {
    PebblorBehavior* a1 = Submit('A');
    Submit('B');
    PebblorBehavior* a2 = Submit('A');
    PebblorBehavior* a3 = Submit('A');
    EXPECT_EQ(added.size(), 4u);
    StepTime(0.2);
    EXPECT_TRUE(combined.empty()) << "the third tile is still flying";
    // At 0.5 s in total the third tile has landed and the triple is announced as a1, a2, a3, but
    // its nodes stay active until the remove delay ends.
    StepTime(0.3);
    ASSERT_EQ(combined.size(), 1u);
    EXPECT_EQ(combined[0], (std::array<PebblorBehavior*, 3>{a1, a2, a3}));
    EXPECT_TRUE(a1->node()->activeSelf()) << "the clear waits for its remove delay";
    Settle();
    EXPECT_FALSE(a1->node()->activeSelf()) << "cleared tiles go back to their pool";
    EXPECT_EQ(Contents(), "B");
}

TEST_F(DockBehaviorTest, AFullDockRefusesATileAndReportsIt) {
    for (char k : std::string("ABCDEFG")) {
        Submit(k);
        Settle();
    }
    const int filledBefore = filled;
    PebblorBehavior* extra = Tile('H');
    EXPECT_FALSE(dock->SubmitToSlot(*extra, false)) << "nothing was placed, so no success";
    EXPECT_GT(filled, filledBefore);
    EXPECT_TRUE(extra->node()->activeSelf());
    EXPECT_EQ(Contents(), "ABCDEFG");
}

TEST_F(DockBehaviorTest, ATapDuringTheThirdFlightLosesNoTile) {
    const std::string before = "AABCD";
    for (char k : before) {
        Submit(k);
        Settle();
    }
    Submit('A'); // the third A flies
    // With the third A in flight, E and F make eight tiles for seven slots; the dock takes both
    // with the help of temporary slots. Once AAA clears, 8 - 3 = 5 remain and fit again.
    PebblorBehavior* e = Submit('E');
    PebblorBehavior* f = Submit('F');
    Settle();
    EXPECT_EQ(Contents(), "BCDEF") << "the triple cleared and the later taps kept their tiles";
    EXPECT_TRUE(e->node()->activeSelf());
    EXPECT_TRUE(f->node()->activeSelf());
    EXPECT_EQ(dock->Rules().Slots().size(), 7u) << "the temporary slots are gone";
}

// Five tiles give no warning and the sixth starts it. The last A makes seven and completes AAA,
// leaving BCDE, four tiles, so the warning ends.
TEST_F(DockBehaviorTest, TheBackgroundWarnsFromSixTilesAndStopsAfterAClear) {
    for (char k : std::string("AABCD")) {
        Submit(k);
        Settle();
    }
    EXPECT_FALSE(dock->IsWarning());
    Submit('E');
    Settle();
    EXPECT_TRUE(dock->IsWarning());
    Submit('A');
    Settle();
    EXPECT_FALSE(dock->IsWarning());
}

TEST_F(DockBehaviorTest, TheClearEffectMarksAnEmptiedDockAfterAnEarlierClearLeftTiles) {
    Submit('A');
    Submit('A');
    Submit('B');
    Submit('A');
    // AABA clears to B, so this first clear must not play the effect; two more B then clear the
    // rest and leave the dock empty.
    Settle();
    EXPECT_FALSE(dock->ClearEffectPlayed()) << "tiles are left";
    Submit('B');
    Submit('B');
    Settle();
    EXPECT_TRUE(dock->ClearEffectPlayed());
}

namespace {

/// A seed whose next unit draw is (or is not) below the no-word chance.
std::uint32_t SeedWhoseFirstDraw(bool noWord) {
    // Tries seeds from 1 upward until one gives the wanted result. The trial draw uses up the
    // value, so the caller must seed again with the returned number to get it as the next draw.
    for (std::uint32_t seed = 1;; ++seed) {
        eng::Random::Seed(seed);
        if ((eng::Random::Value() < DockBehavior::NoWordChance) == noWord) {
            return seed;
        }
    }
}

} // namespace

TEST_F(DockBehaviorTest, SevenSlotAnchorsLieInARowUnderTheDockSpacedByTheSlotSize) {
    ASSERT_EQ(dock->Slots().size(), 7u);
    const float spacing = board::LevelScaler::SlotSize().x;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const SlotBehavior* slot = dock->SlotAt(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->node()->parent(), dock->node());
        ASSERT_NE(slot->Anchor(), nullptr);
        EXPECT_EQ(slot->Anchor()->name(), SlotBehavior::ANCHOR_NAME);
        EXPECT_EQ(slot->spriteSortOrder, 5 * i + 10);
        EXPECT_EQ(slot->Scale, eng::Vec3::One() * SlotBehavior::AUTHORED_SCALE);
        // Slot 3 sits at 0 and slots 0 and 6 at -3 and +3 spacings, so the row is symmetrical
        // about the dock.
        EXPECT_NEAR(Anchor(i).x, (static_cast<float>(i) - 3.0f) * spacing, 1e-4f) << "centred on the dock";
    }
}

TEST_F(DockBehaviorTest, OccupantsTakeTheirSlotsDrawOrderWhenTheyLandOrSlide) {
    PebblorBehavior* a1 = Submit('A');
    PebblorBehavior* b = Submit('B');
    Settle();
    PebblorBehavior* a2 = Submit('A'); // into slot 1: B slides to slot 2 at once
    // A docked tile's order is three times its slot's order less one: slot 2 has 5 * 2 + 10 = 20,
    // so B gets 59 as soon as it starts to slide. The flying A keeps -1 until it lands in slot 1
    // and gets 44.
    EXPECT_EQ(b->GroupSortingOrder(), 3 * 20 - 1);
    EXPECT_EQ(a2->GroupSortingOrder(), -1) << "flying";
    Settle();
    const std::vector<PebblorBehavior*> order{a1, a2, b};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(order[static_cast<std::size_t>(i)]->GroupSortingOrder(), 3 * (5 * i + 10) - 1);
        ExpectNear(WorldOf(order[static_cast<std::size_t>(i)]), Anchor(i));
    }
}

TEST_F(DockBehaviorTest, TemporarySlotsContinueTheSpacingUntilThePendingTripleClears) {
    Submit('A');
    Submit('A');
    Submit('B');
    Settle();
    Submit('A');
    ASSERT_EQ(dock->Slots().size(), 10u);
    // Measured on the last two permanent slots, so slots 7, 8 and 9 must lie one, two and three
    // spacings beyond slot 6.
    const float spacing = Anchor(6).x - Anchor(5).x;
    // Held as Refs because these nodes are destroyed during the test; a Ref then gives null, where
    // a raw pointer would dangle.
    std::vector<eng::Ref<eng::Node>> temps;
    for (int i = 7; i < 10; ++i) {
        SCOPED_TRACE(i);
        const SlotBehavior* slot = dock->SlotAt(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->isTemp);
        EXPECT_EQ(slot->Scale, eng::Vec3::One());
        EXPECT_EQ(slot->spriteSortOrder, 5 * i + 10);
        ExpectNear(Anchor(i), Anchor(6) + eng::Vec3{spacing * static_cast<float>(i - 6), 0.0f, 0.0f});
        temps.emplace_back(slot->node());
    }
    Settle();
    EXPECT_EQ(dock->Slots().size(), 7u);
    for (const eng::Ref<eng::Node>& temp : temps) {
        EXPECT_EQ(temp.Get(), nullptr) << "a temporary slot's node goes with it";
    }
    EXPECT_EQ(Contents(), "B");
    ExpectNear(WorldOf(dock->GetOccupiedTileIndices()[0]), Anchor(0));
}

TEST_F(DockBehaviorTest, AnInstantSubmitIsInItsSlotAtOnceAndSettledAfterTheNextUpdate) {
    PebblorBehavior* tile = Tile('A');
    ASSERT_TRUE(dock->SubmitToSlot(*tile, true));
    ExpectNear(WorldOf(tile), Anchor(0));
    // Only the flight is skipped: the motion flag stays set until the next update finishes the
    // landing, after which the tile has its slot's draw order, 3 * 10 - 1 = 29.
    EXPECT_TRUE(dock->HasActiveSlotMotion());
    Step();
    EXPECT_FALSE(dock->HasActiveSlotMotion());
    EXPECT_EQ(dock->TrailOf(*tile), nullptr) << "no flying trail afterwards";
    EXPECT_EQ(tile->GroupSortingOrder(), 3 * 10 - 1);
}

/// The extra slot after submitting kinds (the last one still flying): eight slots centred, picking back on.
void DockBehaviorTest::ExpectExtraSlotAfter(const std::string& kinds) {
    for (char k : kinds) {
        Submit(k);
    }
    // A depth above zero means temporary slots are out. The request is then held back: after three
    // frames there are still 7 + 3 = 10 slots, and the eighth permanent one appears only once the
    // temporary ones are gone.
    const bool pending = dock->Rules().AddedDepth() > 0;
    dock->AddExtraSlot();
    EXPECT_FALSE(LevelController::IsRaycastEnabled) << "picking pauses";
    if (pending) {
        Step(3);
        EXPECT_EQ(dock->Slots().size(), 10u) << "no extra slot beside temporary ones";
    }
    Settle();
    EXPECT_TRUE(LevelController::IsRaycastEnabled);
    ASSERT_EQ(dock->Slots().size(), 8u);
    ASSERT_EQ(dock->Rules().Slots().size(), 8u);
    const float s = board::LevelScaler::SlotSize().x;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // The centre of eight slots lies between slots 3 and 4, so slot 0 moves to -3.5 spacings
        // and slot 7 goes to +3.5.
        EXPECT_NEAR(dock->SlotAt(i)->Position().x, (static_cast<float>(i) - 3.5f) * s, 1e-4f);
    }
    EXPECT_EQ(dock->SlotAt(7)->node()->transform().localScale(), eng::Vec3::One());
    EXPECT_EQ(dock->SlotAt(7)->spriteSortOrder, 45);
    SCOPED_TRACE("a settled tile follows its slot");
    ExpectNear(WorldOf(dock->GetOccupiedTileIndices()[0]), Anchor(0));
}

TEST_F(DockBehaviorTest, TheExtraSlotCentresEightSlots) {
    ExpectExtraSlotAfter("AB");
}

TEST_F(DockBehaviorTest, TheExtraSlotWaitsUntilTheTemporarySlotsAreGone) {
    ExpectExtraSlotAfter("AABA");
}

TEST_F(DockBehaviorTest, TheWarningPulseSwingsTheBackgroundAndStopsAtRest) {
    eng::Node* background = dock->backgroundTran.Get();
    ASSERT_NE(background, nullptr);
    for (char k : std::string("AABCDE")) {
        Submit(k);
    }
    Settle(); // 2 s of pulse: up, down, and a little up again
    EXPECT_TRUE(dock->IsWarning());
    // A further 0.4 s falls where the background is enlarged, so the scale lies above 1 and at
    // most at WarningScale. After the clear it must be exactly 1 again, not the value the swing
    // stopped at.
    StepTime(0.4);
    const float top = background->transform().localScale().x;
    EXPECT_GT(top, 1.0f);
    EXPECT_LE(top, DockBehavior::WarningScale + 1e-5f);
    Submit('A');
    Settle();
    EXPECT_FALSE(dock->IsWarning());
    EXPECT_EQ(background->transform().localScale(), eng::Vec3::One());
}

TEST_F(DockBehaviorTest, StateWordsShowForTwoSecondsAndAreThrottledByRealTime) {
    eng::NullAudioBackend& audio = StartAudio();
    eng::Node* words = dock->stateWordEffObject.Get();
    ASSERT_NE(words, nullptr);
    int chosen = 1;
    // The choice counts from 0 and the word nodes from lv_1, so 1 shows lv_2. The lambda reads the
    // variable, so a later change takes effect on the next word.
    dock->stateWordChooser = [&] { return chosen; };
    const auto shown = [&] {
        std::string active;
        for (int i = 1; i <= 5; ++i) {
            const eng::Node* word = words->Find("lv_" + std::to_string(i));
            active += word != nullptr && word->activeInHierarchy() ? std::to_string(i) : "";
        }
        return active;
    };
    eng::Random::Seed(SeedWhoseFirstDraw(false));
    dock->PlayEffect();
    EXPECT_EQ(shown(), "2");
    EXPECT_EQ(audio.PlayCount("CVAwesome"), 1);
    StepTime(0.5);
    chosen = 3;
    eng::Random::Seed(SeedWhoseFirstDraw(false));
    dock->PlayEffect();
    EXPECT_EQ(shown(), "2") << "a second word within 1 s is dropped";
    // This is 2.1 s after the first word, so its 2 s are over. The no-word draw then opens a new
    // window, and the attempt 0.5 s later is dropped although its own draw favours a word.
    StepTime(1.6);
    EXPECT_EQ(shown(), "") << "hidden 2 s after it showed";
    EXPECT_FALSE(words->activeSelf());
    eng::Random::Seed(SeedWhoseFirstDraw(true));
    dock->PlayEffect();
    EXPECT_EQ(shown(), "") << "the no-word draw";
    StepTime(0.5);
    eng::Random::Seed(SeedWhoseFirstDraw(false));
    dock->PlayEffect();
    EXPECT_EQ(shown(), "") << "the no-word draw took the window too";
    EXPECT_EQ(audio.PlayCount("CVExcellent"), 0);
    // The window of the no-word draw is still open here, so the dock-clear effect does not wait
    // for it.
    boardTiles = 0;
    dock->PlayEffect();
    EXPECT_TRUE(dock->IsClearAniming()) << "an empty board shows the dock-clear effect instead";
    EXPECT_TRUE(dock->stateClearEff.Get()->activeSelf());
    StepTime(2.1);
    EXPECT_FALSE(dock->IsClearAniming());
    EXPECT_FALSE(dock->stateClearEff.Get()->activeSelf());
}

TEST_F(DockBehaviorTest, TheGuideLightsTheTwoRightmostSlotsAndHoldsThePulse) {
    dock->ShowOrHideGuide(true);
    Step(3);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dock->SlotAt(i)->outlineImage.Get()->activeSelf(), i >= 5);
    }
    EXPECT_TRUE(dock->IsWarning()) << "the guide pulses an empty dock";
    // Hiding takes effect within the call: outlines, warning and scale are checked without a step
    // in between.
    dock->ShowOrHideGuide(false);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(dock->SlotAt(i)->outlineImage.Get()->activeSelf());
    }
    EXPECT_FALSE(dock->IsWarning());
    EXPECT_EQ(dock->backgroundTran.Get()->transform().localScale(), eng::Vec3::One());
}

TEST_F(DockBehaviorTest, TheFingerShowsForTwoSecondsAndTheSlotsHideAndAppear) {
    const eng::Vec3 at{1.5f, -2.0f, 0.0f};
    dock->ShowFingerAnim(at);
    eng::Node* finger = dock->fingerAnimEff.Get();
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->activeSelf());
    EXPECT_EQ(finger->transform().position(), at);
    eng::Vec3 where;
    EXPECT_TRUE(dock->FingerShown(&where));
    EXPECT_EQ(where, at);
    StepTime(2.1);
    EXPECT_FALSE(finger->activeSelf());
    dock->HideSlots();
    // Hiding works by scale: the slots remain in Slots() with scale zero, and PlayAppearAnimation
    // has them at full scale on return, before any frame passes.
    for (const eng::Ref<SlotBehavior>& slot : dock->Slots()) {
        EXPECT_EQ(slot.Get()->node()->transform().localScale(), eng::Vec3::Zero());
    }
    dock->PlayAppearAnimation();
    for (const eng::Ref<SlotBehavior>& slot : dock->Slots()) {
        EXPECT_EQ(slot.Get()->node()->transform().localScale(), eng::Vec3::One());
    }
}

// The spawn animations: each kind's timing, exactly one callback, restart and clear, and scene authoring.
#include "game/board/LevelSpawnAnimation.h"

#include "engine/scene/Instantiate.h"
#include "game/GameComponents.h"
#include "game/board/LayerSpawnAnimation.h"
#include "game/board/OptimisedTilesScaleTweenCase.h"
#include "game/board/ShuffleSpawnAnimation.h"
#include "game/board/SimpleSpawnAnimation.h"
#include "game/board/SpawnSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using board::InstantSpawnAnimation;
using board::LayerSpawnAnimation;
using board::LevelController;
using board::LevelSpawnAnimation;
using board::OptimisedTilesScaleTweenCase;
using board::PebblorBehavior;
using board::RaycastController;
using board::ShuffleSpawnAnimation;
using board::SimpleSpawnAnimation;

namespace {

using boardtest::Block;
using boardtest::MakeLevel;

// Checks four ways of bringing a laid-out board into view through the LevelSpawnAnimation
// interface: all at once, layer by layer, tile by tile after random delays, and as a column sweep.
// A test lays a board, adds an animation to a new node, calls Play and then steps the clock by
// hand, because the callback may come only in a later frame. The fixture's Play stores the start
// time, the number of callbacks and the moment of the last one, and the timing checks read those.
// The level generator is reached through a static pointer, so a board has to be built before Play
// dereferences it.
constexpr float START = 0.01f;
constexpr double EPS = 1e-6;

// Pairs a label with a factory that returns the base type, so one test body can run on each kind.
// The label also singles out the instant kind, which needs different stepping.
struct SpawnKind {
    const char* name;
    std::function<LevelSpawnAnimation*(eng::Node*)> add;
};

// The list is a function-local static, built on the first call, so the returned reference stays
// valid between tests.
const std::vector<SpawnKind>& SpawnKinds() {
    static const std::vector<SpawnKind> kinds = {
        {"instant", [](eng::Node* n) -> LevelSpawnAnimation* { return n->AddComponent<InstantSpawnAnimation>(); }},
        {"layer", [](eng::Node* n) -> LevelSpawnAnimation* { return n->AddComponent<LayerSpawnAnimation>(); }},
        {"pop-in", [](eng::Node* n) -> LevelSpawnAnimation* { return n->AddComponent<ShuffleSpawnAnimation>(); }},
        {"sweep", [](eng::Node* n) -> LevelSpawnAnimation* { return n->AddComponent<SimpleSpawnAnimation>(); }},
    };
    return kinds;
}

class LevelSpawnAnimationTest : public boardtest::SpawnSceneFixture {
protected:
    /// A two-layer board: a pair on top of a 3 x 2 block.
    void LayTwoLayers() {
        // Layers are listed from the top down: index 0 is the pair and index 1 the block, which
        // makes 2 + 6 = 8 tiles.
        Build({MakeLevel({{"xx"}, Block(3, 2)})});
        Lay(0, {{"AB"}, {"ABC", "CBA"}});
    }
    template <class T> T* Add() { return eng::Node::Create("SpawnAnimation")->AddComponent<T>(); }

    /// Plays on the live board; the callback counts and remembers the clock.
    void Play(LevelSpawnAnimation& animation) {
        m_startedAt = eng::Time::time();
        // The lambda captures the fixture and adds to m_calls without resetting it, so a test that
        // plays more than once must zero the counter itself.
        animation.Play(*LevelController::LevelGenFunc, [this] {
            ++m_calls;
            m_calledAt = eng::Time::time() - m_startedAt;
        });
    }
    // Counts from the last Play made through the helper above; a direct call on the animation does
    // not move this start.
    [[nodiscard]] double Elapsed() const { return eng::Time::time() - m_startedAt; }
    static void ExpectNear(eng::Vec3 actual, eng::Vec3 expected, float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    double m_startedAt = 0.0;
    // Negative until a callback arrives, so a lower bound such as 0.2 s also fails when none came.
    double m_calledAt = -1.0;
    int m_calls = 0;
};

// The empty subclasses give each kind a suite name of its own while they share the helpers above.
class InstantSpawnAnimationTest : public LevelSpawnAnimationTest {};
class LayerSpawnAnimationTest : public LevelSpawnAnimationTest {};
class ShuffleSpawnAnimationTest : public LevelSpawnAnimationTest {};
class SimpleSpawnAnimationTest : public LevelSpawnAnimationTest {};

TEST_F(LevelSpawnAnimationTest, EveryKindCallsBackExactlyOnceAfterPlayReturnsWithEveryTileAtFullSize) {
    LayTwoLayers();
    for (const SpawnKind& kind : SpawnKinds()) {
        SCOPED_TRACE(kind.name);
        LevelSpawnAnimation* animation = kind.add(eng::Node::Create(kind.name));
        m_calls = 0;
        Play(*animation);
        EXPECT_EQ(m_calls, 0) << "never inside Play";
        // The wait runs on well past the callback, so a second call would show up as a count of 2.
        StepTime(3.0);
        EXPECT_EQ(m_calls, 1);
        for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
            ExpectNear(ScaleOf(ref.Get()), eng::Vec3::One());
        }
        // Tile sizes alone would not reveal a layer left out of place, because the layer kind
        // moves the layer nodes and not the tiles.
        for (int l = 0; l < 2; ++l) {
            ExpectNear(LayerNode(l)->transform().localPosition(), eng::Vec3::Zero());
        }
    }
}

TEST_F(LevelSpawnAnimationTest, PlayWhileRunningStopsTheFirstWhichNeverCallsBack) {
    LayTwoLayers();
    for (const SpawnKind& kind : SpawnKinds()) {
        SCOPED_TRACE(kind.name);
        LevelSpawnAnimation* animation = kind.add(eng::Node::Create(kind.name));
        // Separate counters tell which of the two callbacks ran; a shared one would read 1 even if
        // the wrong one had been kept.
        int first = 0;
        int second = 0;
        animation->Play(*LevelController::LevelGenFunc, [&] { ++first; });
        // The instant kind calls back on the next frame, so it has to be replaced before any step.
        // The std::string makes the comparison one of text and not of pointers.
        Step(kind.name == std::string("instant") ? 0 : 5);
        animation->Play(*LevelController::LevelGenFunc, [&] { ++second; });
        StepTime(3.0);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
    }
}

TEST_F(LevelSpawnAnimationTest, ClearedOrDestroyedAnimationNeverCallsBack) {
    struct Stop {
        const char* name;
        int frames; ///< played before the stop (the instant kind: none, it ends on the next frame)
        std::function<void(LevelSpawnAnimation&)> stop;
    };
    const Stop stops[] = {
        {"clear", 3,
         [](LevelSpawnAnimation& animation) {
             animation.Clear();
             // Asked before another frame is stepped: Clear has to stop the routine within the
             // call.
             EXPECT_FALSE(animation.IsRoutineRunning());
         }},
        {"destroy", 0, [](LevelSpawnAnimation& animation) { eng::Destroy(animation.node()); }},
    };
    LayTwoLayers();
    for (const Stop& how : stops) {
        for (const SpawnKind& kind : SpawnKinds()) {
            SCOPED_TRACE(std::string(how.name) + " " + kind.name);
            LevelSpawnAnimation* animation = kind.add(eng::Node::Create(kind.name));
            m_calls = 0;
            Play(*animation);
            Step(kind.name == std::string("instant") ? 0 : how.frames);
            how.stop(*animation);
            // After the destroy case the animation pointer may no longer be used, so from here on
            // only the counter is read.
            StepTime(3.0);
            EXPECT_EQ(m_calls, 0);
        }
    }
}

TEST_F(LevelSpawnAnimationTest, ALevelLoadBecomesPlayableOnlyWhenItsAnimationEnds) {
    Build({MakeLevel({Block(2, 2), Block(3, 3)})});
    auto* animation = Add<LayerSpawnAnimation>();
    // The controller plays whatever animation is set here during LoadLevel, so it must be assigned
    // before the load.
    controller->levelSpawnAnimation = animation;
    bool loaded = false;
    const double start = eng::Time::time();
    controller->LoadLevel(
        0, [&] { loaded = true; }, "", 0);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(RaycastController::isActive) << "no taps while the layers fly in";
    // Two layers take 0.2 s each, so the load is due at 0.4 s. Looking one frame before and one
    // frame after pins the moment without relying on an exact clock value.
    StepUntil(start, 0.4 - engtest::FRAME);
    EXPECT_FALSE(loaded);
    StepUntil(start, 0.4 + engtest::FRAME);
    EXPECT_TRUE(loaded) << "two layers x 0.2 s";
    EXPECT_TRUE(RaycastController::isActive);

    // The first load left the flag true, so without this reset the unload check could not pass.
    loaded = false;
    controller->LoadLevel(
        0, [&] { loaded = true; }, "", 0);
    Step(3);
    LevelController::UnloadLevel();
    // One second is longer than the 0.4 s the animation would have needed, so a callback that
    // survived the unload would have fired by now.
    StepTime(1.0);
    EXPECT_FALSE(loaded) << "an unload stops the animation";
}

TEST_F(InstantSpawnAnimationTest, ShowsEveryTileAtOnceAndCallsBackOnTheNextFrame) {
    LayTwoLayers();
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        // Shrinking the tiles first means the full size found below can only have been set by
        // Play.
        ref.Get()->node()->transform().SetLocalScale(eng::Vec3::Zero());
    }
    auto* animation = Add<InstantSpawnAnimation>();
    Play(*animation);
    // No frame has been stepped yet: the tiles are shown inside Play, and only the callback is put
    // off.
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        EXPECT_EQ(ScaleOf(ref.Get()), eng::Vec3::One());
    }
    EXPECT_EQ(m_calls, 0);
    Step();
    EXPECT_EQ(m_calls, 1);
}

TEST_F(LayerSpawnAnimationTest, OneLayerFliesInFromTheRightAndTheCallbackFollowsAFifthOfASecondLater) {
    Build({MakeLevel({Block(3, 2)})});
    Lay(0, {{"ABC", "CBA"}});
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        // Every tile is made unclickable beforehand, so the bright state checked after Play must
        // come from Play itself.
        ref.Get()->SetIsClickable(false, false);
    }
    auto* animation = Add<LayerSpawnAnimation>();
    Play(*animation);
    // The offset is applied within Play, before the first step, so no frame shows the layer
    // already in its final place.
    EXPECT_EQ(LayerNode(0)->transform().localPosition(), (eng::Vec3{5.0f, 0.0f, 0.0f}));
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        EXPECT_TRUE(ref.Get()->IsClickable()) << "the whole board shows bright";
        EXPECT_EQ(ScaleOf(ref.Get()), eng::Vec3::One());
    }
    // The layer has to be home by 0.1 s plus a frame, although its slot lasts 0.2 s; the callback
    // marks the end of the slot and not of the movement.
    StepUntil(m_startedAt, 0.1 + engtest::FRAME);
    ExpectNear(LayerNode(0)->transform().localPosition(), eng::Vec3::Zero());
    // The limit of one second ends the loop when no callback comes, and the count below then fails
    // instead of the test hanging.
    while (m_calls == 0 && Elapsed() < 1.0) {
        Step();
    }
    EXPECT_EQ(m_calls, 1);
    // The small tolerance absorbs rounding in the clock. The upper bound allows one frame, since a
    // callback can only fall on a frame.
    EXPECT_GE(m_calledAt, 0.2 - EPS);
    EXPECT_LT(m_calledAt, 0.2 + engtest::FRAME);
}

TEST_F(LayerSpawnAnimationTest, LayersSetOffInTurnFromTheBottomUpTakingTheFourSidesInTurn) {
    // Five layers against four directions, so the last one to set off has to wrap round to the
    // first direction.
    Build({MakeLevel({{"x"}, {"x"}, {"x"}, {"x"}, {"x"}})});
    Lay(0, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}});
    auto* animation = Add<LayerSpawnAnimation>();
    Play(*animation);
    // Bottom layer (4) first: right, up, left, down, then right again for the top layer.
    const std::vector<eng::Vec3> offsets = {{5, 0, 0}, {0, -5, 0}, {-5, 0, 0}, {0, 5, 0}, {5, 0, 0}};
    // Holds, by layer index, the first time a layer is seen away from its offset, with -1 for not
    // yet. Layer 4 goes first and layer 0 last, so the offsets above are used from the back.
    std::vector<double> setOff(5, -1.0);
    while (m_calls == 0 && Elapsed() < 2.0) {
        Step();
        for (int l = 0; l < 5; ++l) {
            // Exact comparison works here because a waiting layer keeps its offset unchanged; the
            // first difference is the start of its move.
            if (setOff[l] < 0.0 && !(LayerNode(l)->transform().localPosition() == offsets[l])) {
                setOff[l] = Elapsed();
            }
        }
    }
    for (int l = 0; l < 5; ++l) {
        SCOPED_TRACE("layer " + std::to_string(l));
        // Layer 4 is due at 0 s, layer 3 at 0.2 s and layer 0 at 0.8 s. The slot of layer 0 then
        // ends at 1.0 s, when the callback is due. A layer that never moved still holds -1 and
        // fails the lower bound.
        const double due = (4 - l) * 0.2;
        EXPECT_GE(setOff[l], due - EPS) << "stays at its offset until its turn";
        EXPECT_LT(setOff[l], due + engtest::FRAME + EPS);
        ExpectNear(LayerNode(l)->transform().localPosition(), eng::Vec3::Zero());
    }
    EXPECT_GE(m_calledAt, 1.0 - EPS) << "five layers x 0.2 s";
    EXPECT_LT(m_calledAt, 1.0 + engtest::FRAME);
}

TEST_F(LayerSpawnAnimationTest, ClearLeavesTheLayersWhereTheyAre) {
    Build({MakeLevel({{"x"}, {"x"}})});
    Lay(0, {{"A"}, {"B"}});
    auto* animation = Add<LayerSpawnAnimation>();
    Play(*animation);
    Step(3);
    animation->Clear();
    // Both positions are read after Clear and compared again a second later, so Clear may neither
    // snap the layers home nor let them go on moving.
    const eng::Vec3 top = LayerNode(0)->transform().localPosition();
    const eng::Vec3 bottom = LayerNode(1)->transform().localPosition();
    // The top layer is second in turn and so takes the second direction; after three frames its
    // start at 0.2 s has not come.
    EXPECT_EQ(top, (eng::Vec3{0.0f, 5.0f, 0.0f})) << "the top layer never set off";
    StepTime(1.0);
    EXPECT_EQ(LayerNode(0)->transform().localPosition(), top);
    EXPECT_EQ(LayerNode(1)->transform().localPosition(), bottom);
}

TEST_F(LayerSpawnAnimationTest, WithoutDirectionsTheLayersStayInPlace) {
    Build({MakeLevel({{"x"}, {"x"}})});
    Lay(0, {{"A"}, {"B"}});
    auto* animation = Add<LayerSpawnAnimation>();
    // An empty direction list must not be indexed. The layers then keep their places, but the
    // callback still has to come or the level would never become playable.
    animation->OFFSET.clear();
    Play(*animation);
    // The bottom layer is the one to look at, since with directions it would already stand 5 units
    // to the right.
    EXPECT_EQ(LayerNode(1)->transform().localPosition(), eng::Vec3::Zero());
    StepTime(1.0);
    EXPECT_EQ(m_calls, 1);
}

TEST_F(ShuffleSpawnAnimationTest, EqualDelaysGrowEveryTileTogetherForMaxDelayPlusScaleTime) {
    LayTwoLayers();
    auto* animation = Add<ShuffleSpawnAnimation>();
    // Equal bounds leave only one possible delay, which takes the random draw out of the timing.
    animation->minDelay = animation->maxDelay = 0.3f;
    Play(*animation);
    const std::vector<PebblorBehavior*> tiles = SortedViews();
    while (m_calls == 0 && Elapsed() < 2.0) {
        Step();
        for (const PebblorBehavior* tile : tiles) {
            ASSERT_EQ(ScaleOf(tile), ScaleOf(tiles.front()));
        }
        // The check stops just short of 0.3 s, because from then on the tiles may have begun to
        // grow.
        if (m_calls == 0 && Elapsed() < 0.3 - EPS) {
            ASSERT_EQ(ScaleOf(tiles.front()).x, START) << "small until the common delay";
        }
    }
    EXPECT_EQ(m_calls, 1);
    // The delay of 0.3 s plus the default scale time of 0.2 s puts the callback at 0.5 s, give or
    // take a frame.
    EXPECT_NEAR(m_calledAt, 0.3 + 0.2, engtest::FRAME + 1e-4);
}

TEST_F(ShuffleSpawnAnimationTest, FreeStatesAreShownOneTilePerFrameInTheSortedOrder) {
    Build({MakeLevel({{"x..", "..."}, Block(4, 3)})});
    Lay(0, {{"A"}, {"ABCA", "BCAB", "CABC"}});
    const std::vector<PebblorBehavior*> tiles = SortedViews();
    std::vector<bool> free;
    for (PebblorBehavior* tile : tiles) {
        // The expected state is read before the tile is forced to clickable, so any tile that
        // turns unclickable later was changed by the animation.
        free.push_back(LevelController::LevelGenFunc->IsTileUnconcealed(*tile->boardTile));
        tile->SetIsClickable(true, false);
    }
    // With every tile free, a state already applied would look the same as one still pending, and
    // the loop below would prove nothing.
    ASSERT_NE(std::count(free.begin(), free.end(), false), 0) << "some tile is covered";
    auto* animation = Add<ShuffleSpawnAnimation>();
    Play(*animation);
    for (std::size_t frame = 0; frame < tiles.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // Play handles tile 0 itself and each step one more. At frame 2, tiles 0 to 2 show
            // their real state and the rest still hold the forced one.
            EXPECT_EQ(tiles[i]->IsClickable(), i <= frame ? free[i] : true) << "tile " << i;
        }
        Step();
    }
    StepTime(1.0);
    EXPECT_FALSE(animation->IsRoutineRunning());
    EXPECT_EQ(m_calls, 1);
}

TEST_F(ShuffleSpawnAnimationTest, TheKeptCaseIsTheRunningOneAndAClearKillsIt) {
    LayTwoLayers();
    auto* animation = Add<ShuffleSpawnAnimation>();
    Play(*animation);
    // This copy of the shared pointer keeps the first case alive after the next Play replaces it,
    // so its killed state can still be read.
    const std::shared_ptr<OptimisedTilesScaleTweenCase> first = animation->optimisedShuffleTweenCase;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ(first->tiles.size(), 8u);
    Play(*animation);
    EXPECT_TRUE(first->IsKilled()) << "a new pop-in replaces the kept case";
    EXPECT_NE(animation->optimisedShuffleTweenCase, first);
    animation->Clear();
    // Clear kills the case but leaves the pointer set, which is why it can be dereferenced here.
    EXPECT_TRUE(animation->optimisedShuffleTweenCase->IsKilled());
}

TEST_F(SimpleSpawnAnimationTest, SweepStartsTheBottomColumnsAStepApartAndTheLayerAboveAfterTheLayerDelay) {
    Build({MakeLevel({{"xx"}, Block(3, 2)})});
    Lay(0, {{"AB"}, {"ABC", "CBA"}});
    auto* animation = Add<SimpleSpawnAnimation>();
    Play(*animation);
    EXPECT_TRUE(animation->IsRoutineRunning());
    Step();
    // The end of the routine is not the end of the animation: the tiles go on growing and the
    // callback comes more than half a second later.
    EXPECT_FALSE(animation->IsRoutineRunning()) << "the routine ends after one frame";
    // Bottom columns at 0, 0.07, 0.14; the top layer's columns at 0.31 and 0.38.
    struct Tile {
        int x, y, layer;
        double start;
    };
    // Three bottom columns at 0.07 s each take 0.21 s. The layer delay of 0.1 s puts the first top
    // column at 0.31 s, and one more step puts the second at 0.38 s. Tiles in the same column
    // share a start.
    const std::vector<Tile> expected = {{0, 0, 1, 0.0},  {0, 1, 1, 0.0},  {1, 0, 1, 0.07}, {1, 1, 1, 0.07},
                                        {2, 0, 1, 0.14}, {2, 1, 1, 0.14}, {0, 0, 0, 0.31}, {1, 0, 0, 0.38}};
    std::vector<double> grew(expected.size(), -1.0);
    while (m_calls == 0 && Elapsed() < 2.0) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Tile& t = expected[i];
            // Only a size above the start size counts as growth; each tile's first such frame is
            // kept and later ones are ignored.
            if (grew[i] < 0.0 && ScaleOf(TileAt(t.x, t.y, t.layer)).x > START) {
                grew[i] = Elapsed();
            }
        }
        Step();
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Tile& t = expected[i];
        SCOPED_TRACE("tile " + std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.layer));
        // A tile that never grew still holds -1 and fails here, even when its start is 0.
        EXPECT_GT(grew[i], t.start - EPS) << "small until its start";
        EXPECT_LT(grew[i], t.start + engtest::FRAME + EPS);
    }
    EXPECT_EQ(m_calls, 1);
    // The last column starts at 0.38 s and grows for 0.2 s, so the callback is due at 0.58 s.
    EXPECT_NEAR(m_calledAt, 0.38 + 0.2, engtest::FRAME + 1e-4);
}

TEST_F(LevelSpawnAnimationTest, SceneJsonAuthorsTheFieldsAndACopyKeepsThem) {
    // Registration comes first so that the type names in the JSON can be resolved to components.
    GameComponents::Register();
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(R"({"name": "Spawn", "components": [
        {"type": "LayerSpawnAnimation", "OFFSET": [[0, 2], [3, 0, 1]], "offsetMultiplier": 2.5,
         "moveTime": 0.3, "moveEasing": 2, "layerDelay": 0.4},
        {"type": "ShuffleSpawnAnimation", "scaleTime": 0.25, "minDelay": 0.05, "maxDelay": 0.4, "scaleEasing": 2},
        {"type": "SimpleSpawnAnimation", "elementDelay": 0.05},
        {"type": "InstantSpawnAnimation"}]})");
    eng::Node* node = eng::InstantiateFromJson(json);
    ASSERT_NE(node, nullptr);
    // The first pass checks the loaded node and the second a clone of it, so a field that loads
    // but is not copied fails only in the second.
    for (eng::Node* n : {node, eng::Instantiate(*node)}) {
        SCOPED_TRACE(n->name());
        const auto* layer = n->GetComponent<LayerSpawnAnimation>();
        ASSERT_NE(layer, nullptr);
        // An entry with two numbers gets z = 0, so [0, 2] becomes {0, 2, 0}.
        EXPECT_EQ(layer->OFFSET, (std::vector<eng::Vec3>{{0, 2, 0}, {3, 0, 1}}));
        EXPECT_FLOAT_EQ(layer->offsetMultiplier, 2.5f);
        EXPECT_FLOAT_EQ(layer->moveTime, 0.3f);
        // Easing is authored as a number, and 2 stands for OutSine.
        EXPECT_EQ(layer->moveEasing, eng::Ease::OutSine);
        EXPECT_FLOAT_EQ(layer->layerDelay, 0.4f);
        const auto* popIn = n->GetComponent<ShuffleSpawnAnimation>();
        ASSERT_NE(popIn, nullptr);
        EXPECT_FLOAT_EQ(popIn->scaleTime, 0.25f);
        EXPECT_FLOAT_EQ(popIn->maxDelay, 0.4f);
        EXPECT_EQ(popIn->scaleEasing, eng::Ease::OutSine);
        const auto* sweep = n->GetComponent<SimpleSpawnAnimation>();
        ASSERT_NE(sweep, nullptr);
        EXPECT_FLOAT_EQ(sweep->elementDelay, 0.05f);
        EXPECT_FLOAT_EQ(sweep->scaleTime, 0.2f) << "a field left out keeps its start value";
        EXPECT_FLOAT_EQ(sweep->layerDelay, 0.1f);
        EXPECT_EQ(sweep->scaleEasing, eng::Ease::OutBack);
        EXPECT_NE(n->GetComponent<InstantSpawnAnimation>(), nullptr);
    }
}

TEST_F(LevelSpawnAnimationTest, BadAuthoredFieldsFailTheLoadNamingTheField) {
    GameComponents::Register();
    // Each entry breaks a single field, by value, type or shape, so a failed load can be put down
    // to that field.
    const std::vector<std::string> bad = {
        R"({"type": "LayerSpawnAnimation", "moveEasing": 31})",
        R"({"type": "LayerSpawnAnimation", "moveEasing": "OutBack"})",
        R"({"type": "LayerSpawnAnimation", "OFFSET": [[1]]})",
        R"({"type": "LayerSpawnAnimation", "OFFSET": [1, 0, 0]})",
        R"({"type": "ShuffleSpawnAnimation", "minDelay": "0.1"})",
        R"({"type": "SimpleSpawnAnimation", "layerDelay": true})",
    };
    for (const std::string& component : bad) {
        SCOPED_TRACE(component);
        const auto json = nlohmann::ordered_json::parse(R"({"name": "Spawn", "components": [)" + component + "]}");
        // One bad field rejects the whole node; the caller gets null and not a node with a
        // half-filled component.
        EXPECT_EQ(eng::InstantiateFromJson(json), nullptr);
    }
}

} // namespace

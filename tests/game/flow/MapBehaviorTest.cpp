// The level map: where it is built, how it streams chunks, its two spring-backs, drags, the wheel and taps.
#include "game/flow/MapBehavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/MapChunkBehavior.h"
#include "game/flow/MapLevelBehavior.h"
#include "kit/ui/IPopupWindow.h"
#include "kit/ui/PageManager.h"

using flow::MapBehavior;
using flow::MapChunkBehavior;
using flow::MapLevelAbstractBehavior;
using flow::MapLevelBehavior;

namespace {

// Builds a level map from chunk templates made in code, places it with ShowAt and then moves it
// with injected pointer and wheel input, one engine step at a time. Positions are measured in view
// heights, 0 at the bottom of the view and 1 at its top, and are read back through LevelPosition
// and Lowest. Level ids count from 0 and run on from chunk to chunk. Level statics, popup notices
// and input outlive a single map, so the fixture resets them around the tests.
constexpr float WIDTH = 720.0f;
constexpr float HEIGHT = 1000.0f; ///< the map's view; a chunk is as tall, so chunk heights are 1 view
constexpr int LEVELS = 5;
constexpr float FIRST_Y = -330.0f; ///< a chunk's first level above its centre
// With five levels the centres run from -330 to 470. The next chunk's first level is at 1000 - 330
// = 670, again 200 higher, so levels stay 0.2 of a view apart across a chunk border.
constexpr float STEP_Y = 200.0f;

// The three colours differ in red (0.1, 1.0 and 0.5), the one channel the button test compares.
const eng::Color OPENED{0.1f, 0.8f, 0.1f, 1.0f};
const eng::Color REACHED{1.0f, 0.8f, 0.1f, 1.0f};
const eng::Color CLOSED{0.5f, 0.5f, 0.5f, 1.0f};

// Adds the transform itself, so the node must not have one yet. Centred anchors make the position
// an offset from the parent's centre.
eng::RectTransform* Rect(eng::Node* node, eng::Vec2 size, eng::Vec2 position = {}) {
    auto* rect = node->AddComponent<eng::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// The index goes into the node's name, which the map's log line about an unusable template quotes.
// A count of 0 gives a chunk with no buttons; a sixth level would sit at 670, above the chunk's
// top edge at 500.
void MakeTemplate(eng::Node* templates, int index, int levels) {
    eng::Node* chunk = eng::Node::Create("Chunk" + std::to_string(index), templates);
    Rect(chunk, {WIDTH, HEIGHT});
    chunk->AddComponent<MapChunkBehavior>();
    Rect(eng::Node::Create(MapChunkBehavior::BOTTOM, chunk), {300, 100}, {0, -450});
    for (int i = 0; i < levels; ++i) {
        eng::Node* level = eng::Node::Create("Level" + std::to_string(i), chunk);
        Rect(level, {120, 120}, {0, FIRST_Y + STEP_Y * static_cast<float>(i)});
        Rect(eng::Node::Create(MapLevelBehavior::CIRCLE, level), {120, 120})->node()->AddComponent<eng::Image>();
        Rect(eng::Node::Create(MapLevelAbstractBehavior::LABEL, level), {100, 60})->node()->AddComponent<eng::Text>();
        Rect(eng::Node::Create(MapLevelAbstractBehavior::BUTTON, level), {120, 120})
            ->node()
            ->AddComponent<eng::Button>();
        auto* behaviour = level->AddComponent<MapLevelBehavior>();
        behaviour->openedCircle = OPENED;
        behaviour->reachedCircle = REACHED;
        behaviour->closedCircle = CLOSED;
    }
}

class MapBehaviorTest : public engtest::EngineFixture {
protected:
    // Input is updated through a hook in the engine's input phase, so injected events reach the
    // map when a test steps and not at the moment of injection.
    void SetUp() override {
        EngineFixture::SetUp();
        engtest::RunTweensEachFrame();
        eng::Input::Reset();
        (void)engine().AddPhaseHook(eng::Phase::Input, [] { eng::Input::Update(); });
        MapLevelAbstractBehavior::UnloadStatic();
    }
    // The shared state is cleared before the base fixture takes the engine down.
    void TearDown() override {
        MapLevelAbstractBehavior::UnloadStatic();
        kit::PageManager::ResetNotices();
        eng::Input::Reset();
        EngineFixture::TearDown();
    }

    /// A map whose view spans screen pixels (0, 0) to (WIDTH, HEIGHT), from templates of the given level counts.
    MapBehavior* MakeMap(const std::vector<int>& levelCounts = {LEVELS, LEVELS, LEVELS}) {
        eng::Node* root = eng::Node::Create("Map");
        // The root has no parent, so centring it at (360, 500) puts its lower left corner on
        // screen pixel (0, 0).
        Rect(root, {WIDTH, HEIGHT}, {WIDTH / 2, HEIGHT / 2});
        eng::Node* templates = eng::Node::Create(MapBehavior::TEMPLATES, root);
        for (std::size_t i = 0; i < levelCounts.size(); ++i) {
            MakeTemplate(templates, static_cast<int>(i), levelCounts[i]);
        }
        Rect(eng::Node::Create(MapBehavior::CONTENT, root), {WIDTH, HEIGHT});
        // Added after the templates and the content node because the map reads its templates while
        // it is being added: a template without buttons is reported before any step.
        auto* map = root->AddComponent<MapBehavior>();
        // ShowAt is what uses this setting, so a test may still change it between MakeMap and
        // ShowAt.
        map->data.adjustForWideScreenes = false; // the chunks keep their width, so a chunk is one view tall
        return map;
    }

    /// The screen height of a level's centre, or -100 when its chunk is not loaded.
    static float LevelPosition(const MapBehavior& map, int levelId) {
        // A chunk's position is its bottom edge. With that edge at 0.2, level 0 at y = -330 is at
        // 0.2 + (-330 + 500) / 1000 = 0.37. The level's y is multiplied by the chunk's scale
        // first, because it is stored in unscaled chunk units.
        for (const auto& ref : map.loadedChunks()) {
            const MapChunkBehavior* chunk = ref.Get();
            for (const MapLevelAbstractBehavior* level : chunk->levels()) {
                // Levels past the end of a finite map are switched off in their chunk; they count
                // as not loaded.
                if (level->LevelId() == levelId && level->node()->activeSelf()) {
                    const float y = level->node()->GetComponent<eng::RectTransform>()->anchoredPosition().y *
                                    chunk->node()->transform().localScale().y;
                    return chunk->Position() + (y + chunk->Height() / 2) / map.MapVisibleRectHeight();
                }
            }
        }
        return -100.0f;
    }
    // Needs at least one loaded chunk.
    static float Lowest(const MapBehavior& map) { return map.LowestLoadedChunk()->Position(); }

    /// Presses at screen height `from` (in view heights), moves in steps to `to`, and optionally releases.
    void Drag(float from, float to, bool release = true, int steps = 10) {
        // The press gets a frame of its own, so the first move already has a start to be measured
        // from.
        eng::Input::InjectPointerDown({WIDTH / 2, from * HEIGHT});
        Step();
        for (int i = 1; i <= steps; ++i) {
            // The last move lands exactly on `to`. A drag from 0.5 to 0.3 in ten steps moves 20
            // pixels a frame.
            eng::Input::InjectPointerMove({WIDTH / 2, (from + (to - from) * static_cast<float>(i) / steps) * HEIGHT});
            Step();
        }
        // Without a release the pointer stays down, so a test can look at the map in mid-drag and
        // must send the release itself.
        if (release) {
            eng::Input::InjectPointerUp({WIDTH / 2, to * HEIGHT});
            Step();
        }
    }
};

TEST_F(MapBehaviorTest, TheMapsStartRestsNoHigherThanItsLimitWithTheStartCapOnChunkZeroOnly) {
    MapBehavior* map = MakeMap();
    map->ShowAt(0, 100, false);
    ASSERT_FALSE(map->loadedChunks().empty());
    const MapChunkBehavior* lowest = map->LowestLoadedChunk();
    EXPECT_EQ(lowest->ChunkId(), 0);
    // Level 0 is 0.17 above its chunk's bottom edge, so holding it at 0.4 would put the edge at
    // 0.23. The limit of 0.2 wins and the level shows at 0.37.
    EXPECT_NEAR(lowest->Position(), 0.2f, 1e-5f) << "the current level would sit at 0.4, but the start caps it";
    for (const auto& ref : map->loadedChunks()) {
        SCOPED_TRACE(ref->ChunkId());
        EXPECT_EQ(ref->bottom()->activeSelf(), ref->StartLevelCount() == 0);
    }
}

TEST_F(MapBehaviorTest, TheCurrentLevelIsShownAtItsOffsetAwayFromTheStart) {
    MapBehavior* map = MakeMap();
    // These levels fall in chunks 1, 2, 4 and 28. Level 7 is the third in chunk 1, 0.57 above its
    // edge, so the chunk rests at -0.17 and chunk 0 far below the start's limit.
    for (int level : {7, 12, 23, 141}) {
        SCOPED_TRACE(level);
        map->ShowAt(level, 1000, false);
        EXPECT_NEAR(LevelPosition(*map, level), 0.4f, 1e-4f);
    }
}

TEST_F(MapBehaviorTest, OnWideScreensTheMapKeepsAPortraitWidthWhenAskedTo) {
    struct Case {
        eng::Vec2 size;
        bool adjust;
        float width;
    };
    // The width is held to 9/16 of the height: 1000 gives 562.5, while 1560 would allow 877.5 and
    // leaves 720 alone. 900 x 1600 is exactly on the limit.
    const Case cases[] = {
        {{720, 1560}, true, 720}, {{1000, 1000}, true, 562.5f}, {{1000, 1000}, false, 1000}, {{900, 1600}, true, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << (c.adjust ? " adjusted" : ""));
        MapBehavior* map = MakeMap();
        map->node()->GetComponent<eng::RectTransform>()->SetSizeDelta(c.size);
        map->data.adjustForWideScreenes = c.adjust;
        map->ShowAt(5, 100, false);
        EXPECT_FLOAT_EQ(map->MapVisibleRectWidth(), c.width);
        EXPECT_FLOAT_EQ(map->MapVisibleRectHeight(), c.size.y);
        EXPECT_FLOAT_EQ(map->LowestLoadedChunk()->node()->transform().localScale().x, c.width / WIDTH)
            << "a chunk spans the map's width";
    }
}

TEST_F(MapBehaviorTest, AResizedViewBuildsTheMapAgainAroundTheCurrentLevel) {
    MapBehavior* map = MakeMap();
    map->ShowAt(12, 100, false);
    map->node()->GetComponent<eng::RectTransform>()->SetSizeDelta({WIDTH / 2, HEIGHT / 2});
    // The map notices the new size while stepping; ShowAt is not called again.
    Step();
    EXPECT_FLOAT_EQ(map->MapVisibleRectHeight(), HEIGHT / 2);
    for (const auto& ref : map->loadedChunks()) {
        EXPECT_FLOAT_EQ(ref->node()->transform().localScale().x, 0.5f);
        // At half scale a chunk is 500 tall in a view of 500, so it still measures one view.
        EXPECT_FLOAT_EQ(ref->AdjustedHeight(), 1.0f);
    }
    EXPECT_NEAR(LevelPosition(*map, 12), 0.4f, 1e-4f);
}

TEST_F(MapBehaviorTest, ButtonsShowDoneCurrentAndClosedLevels) {
    MapBehavior* map = MakeMap();
    map->ShowAt(6, 100, false);
    int seen = 0;
    for (const auto& ref : map->loadedChunks()) {
        for (MapLevelAbstractBehavior* level : ref->levels()) {
            // The cast holds because MakeTemplate puts this one level type on its chunks.
            auto* shown = static_cast<MapLevelBehavior*>(level);
            SCOPED_TRACE(level->LevelId());
            const int id = level->LevelId();
            EXPECT_EQ(level->levelNumber()->text(), std::to_string(id + 1));
            const eng::Color expected = id < 6 ? OPENED : id == 6 ? REACHED : CLOSED;
            EXPECT_FLOAT_EQ(shown->innerCircle()->color().r, expected.r);
            EXPECT_EQ(level->button()->node()->activeSelf(), id <= 6) << "only reached levels take taps";
            ++seen;
        }
    }
    // Guards the loops above against passing on an empty map: at least two chunks must have been
    // looked at.
    EXPECT_GE(seen, LEVELS * 2);
}

TEST_F(MapBehaviorTest, OnlyChunksNearTheViewExistWhereverTheMapIsDragged) {
    MapBehavior* map = MakeMap();
    map->ShowAt(40, 1000, false);
    // A failed ASSERT inside the lambda leaves the lambda and not the test, so the later drags
    // still run.
    const auto expectStreamed = [map] {
        ASSERT_FALSE(map->loadedChunks().empty());
        EXPECT_LE(map->loadedChunks().size(), 3u);
        for (const auto& ref : map->loadedChunks()) {
            SCOPED_TRACE(ref->ChunkId());
            EXPECT_GE(ref->Position() + ref->AdjustedHeight(), -MapBehavior::MARGIN - 1e-4f);
            EXPECT_LE(ref->Position(), 1.0f + MapBehavior::MARGIN + 1e-4f);
        }
        EXPECT_LE(map->LowestLoadedChunk()->Position(), 0.0f + 1e-4f) << "nothing shows below the map";
        const MapChunkBehavior* top = map->HighestLoadedChunk();
        EXPECT_GT(top->Position() + top->AdjustedHeight(), 1.0f) << "nothing missing above";
    };
    expectStreamed();
    for (float to : {0.9f, 0.1f, 0.8f, 0.05f}) {
        SCOPED_TRACE(to);
        // A drag towards the top starts at 0.1 and one towards the bottom at 0.9, so the four
        // alternate in direction and chunks have to be loaded and dropped at both ends.
        Drag(to > 0.5f ? 0.1f : 0.9f, to);
        // Gives the glide after the release time to run before the chunks are checked.
        StepTime(1.2);
        expectStreamed();
    }
    // Chunks are held lowest first without gaps. A chunk that starts after 40 levels and holds 5
    // must be followed by one that starts after 45.
    for (std::size_t i = 1; i < map->loadedChunks().size(); ++i) {
        EXPECT_EQ(map->loadedChunks()[i]->ChunkId(), map->loadedChunks()[i - 1]->ChunkId() + 1);
        EXPECT_EQ(map->loadedChunks()[i]->StartLevelCount(),
                  map->loadedChunks()[i - 1]->StartLevelCount() + map->loadedChunks()[i - 1]->LevelsCount());
    }
}

TEST_F(MapBehaviorTest, DraggingTheStartUpStopsAStretchAboveItsRestAndSpringsBack) {
    MapBehavior* map = MakeMap();
    map->ShowAt(0, 100, false);
    // The pointer asks for 0.6 of a view, and is kept down so that the stretched state can be read
    // before the spring-back starts.
    Drag(0.3f, 0.9f, false);
    EXPECT_LE(Lowest(*map), 0.2f + MapBehavior::STRETCH + 1e-4f);
    EXPECT_GT(Lowest(*map), 0.2f);
    eng::Input::InjectPointerUp({WIDTH / 2, 0.9f * HEIGHT});
    Step();
    StepTime(MapBehavior::SPRING_SECONDS + 0.05);
    EXPECT_NEAR(Lowest(*map), 0.2f, 1e-4f);
    EXPECT_FALSE(map->IsSettling());
}

TEST_F(MapBehaviorTest, InAFiniteMapTheFirstMissingLevelStopsAStretchBelowItsRestAndSpringsBack) {
    MapBehavior* map = MakeMap();
    // Ten levels, ids 0 to 9, fill two chunks, so level 10 is the first missing one. Showing level
    // 9 at 0.4 would put it at 0.6, under its rest of 0.7, and the map must end up 0.1 higher.
    map->ShowAt(9, 10, false);
    StepTime(0.5);
    const MapChunkBehavior* end = nullptr;
    for (const auto& ref : map->loadedChunks()) {
        // Keeps the lowest chunk with missing levels, since chunks above it may have them too.
        if (ref->HasDisabledLevels() && end == nullptr) {
            end = ref.Get();
        }
    }
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->FirstDisabledLevel()->node()->activeSelf(), false);
    EXPECT_NEAR(end->FirstDisabledLevelPostion(), 0.7f, 1e-3f) << "shown at its rest";
    Drag(0.9f, 0.1f, false);
    EXPECT_GE(end->FirstDisabledLevelPostion(), 0.7f - MapBehavior::STRETCH - 1e-3f);
    EXPECT_LT(end->FirstDisabledLevelPostion(), 0.7f);
    eng::Input::InjectPointerUp({WIDTH / 2, 0.1f * HEIGHT});
    Step();
    StepTime(MapBehavior::SPRING_SECONDS + 0.05);
    EXPECT_NEAR(end->FirstDisabledLevelPostion(), 0.7f, 1e-3f);
}

TEST_F(MapBehaviorTest, ADragMovesTheMapWithThePointerAndAReleaseGlidesOnInItsDirection) {
    MapBehavior* map = MakeMap();
    map->ShowAt(40, 1000, false);
    const float before = LevelPosition(*map, 40);
    Drag(0.5f, 0.3f, false);
    EXPECT_NEAR(LevelPosition(*map, 40), before - 0.2f, 1e-3f);
    // The release comes 0.02 further down than the last move, so the pointer is still travelling
    // when it lets go. That distance and the glide together must stay under 0.1.
    eng::Input::InjectPointerUp({WIDTH / 2, 0.28f * HEIGHT});
    Step();
    StepTime(1.0);
    EXPECT_LT(LevelPosition(*map, 40), before - 0.2f) << "the glide carries on downwards";
    EXPECT_GT(LevelPosition(*map, 40), before - 0.3f);
}

TEST_F(MapBehaviorTest, TheWheelScrollsTheMapOverItAndNotBesideIt) {
    MapBehavior* map = MakeMap();
    map->ShowAt(40, 1000, false);
    const float before = LevelPosition(*map, 40);
    eng::Input::InjectPointerMove({WIDTH / 2, HEIGHT / 2});
    eng::Input::InjectScroll({0.0f, 2.0f});
    Step();
    EXPECT_NEAR(LevelPosition(*map, 40), before - 2 * MapBehavior::WHEEL_STEP, 1e-3f)
        << "turning the wheel away shows the levels above";
    // The pointer is now 200 pixels above the view. If this opposite turn counted, the level would
    // be back where it began.
    eng::Input::InjectPointerMove({WIDTH / 2, HEIGHT + 200});
    eng::Input::InjectScroll({0.0f, -2.0f});
    Step();
    EXPECT_NEAR(LevelPosition(*map, 40), before - 2 * MapBehavior::WHEEL_STEP, 1e-3f);
}

TEST_F(MapBehaviorTest, ATapRaisesTheLevelButADragOverTheButtonDoesNot) {
    MapBehavior* map = MakeMap();
    map->ShowAt(3, 100, false);
    std::vector<int> clicked;
    eng::Connection c = MapLevelAbstractBehavior::OnLevelClicked.Connect([&](int id) { clicked.push_back(id); });
    // With level 3 current, chunk 0 is the lowest one loaded, so its third level has id 2, which
    // is already reached.
    MapLevelAbstractBehavior* level = map->LowestLoadedChunk()->levels()[2];
    level->button()->onClick.Invoke();
    EXPECT_EQ(clicked, std::vector<int>{2});
    Drag(0.5f, 0.6f, true);
    // The drag has ended by now, yet the click that follows it must still be swallowed, so the
    // list keeps its single entry.
    level->button()->onClick.Invoke(); // the click the release would give
    EXPECT_EQ(clicked, std::vector<int>{2});
}

// Reports itself open even after the close notice, so the test below shows the map let go by the
// notice and not by this answer.
class OpenPopup : public eng::Component, public kit::IPopupWindow {
public:
    [[nodiscard]] bool IsOpened() const override { return true; }
};

TEST_F(MapBehaviorTest, APopupEndsADragAndHoldsTheMapUntilItCloses) {
    MapBehavior* map = MakeMap();
    map->ShowAt(40, 1000, false);
    Drag(0.5f, 0.4f, false);
    ASSERT_TRUE(map->isMouseDown());
    auto* popup = eng::Node::Create("Popup")->AddComponent<OpenPopup>();
    kit::PageManager::OnPopupWindowOpened(popup);
    // The popup ends the drag although no release was sent.
    EXPECT_FALSE(map->isMouseDown());
    const float held = LevelPosition(*map, 40);
    Drag(0.4f, 0.1f, false);
    EXPECT_FLOAT_EQ(LevelPosition(*map, 40), held);
    kit::PageManager::OnPopupWindowClosed(popup);
    // The pointer is still down from the held drag; releasing it lets the next drag begin with a
    // fresh press.
    eng::Input::InjectPointerUp({WIDTH / 2, 0.1f * HEIGHT});
    Step();
    Drag(0.5f, 0.4f, false);
    // Measured from the held position, so neither the ignored drag nor its late release may have
    // moved the map.
    EXPECT_NEAR(LevelPosition(*map, 40), held - 0.1f, 1e-3f);
}

TEST_F(MapBehaviorTest, HideDestroysTheChunksOneEveryHalfSecondHighestFirst) {
    MapBehavior* map = MakeMap();
    map->ShowAt(40, 1000, false);
    // Taken before Hide, which empties the map's own list at once. These references turn null when
    // a node is destroyed, so they show the order of destruction.
    std::vector<eng::Ref<eng::Node>> nodes;
    for (const auto& ref : map->loadedChunks()) {
        nodes.emplace_back(ref->node());
    }
    ASSERT_GE(nodes.size(), 2u);
    map->Hide();
    EXPECT_FALSE(map->IsScrolling());
    EXPECT_TRUE(map->loadedChunks().empty());
    for (const auto& node : nodes) {
        EXPECT_FALSE(node->activeSelf());
    }
    // Just past one step the highest chunk is gone and the lowest still exists, switched off.
    StepTime(MapBehavior::HIDE_STEP + 0.05);
    EXPECT_EQ(nodes.back().Get(), nullptr);
    EXPECT_NE(nodes.front().Get(), nullptr);
    StepTime(MapBehavior::HIDE_STEP * static_cast<double>(nodes.size()));
    EXPECT_EQ(nodes.front().Get(), nullptr);
}

TEST_F(MapBehaviorTest, ATemplateWithoutButtonsIsLeftOutWithALogLineAndNeverHangsTheBuild) {
    // Capturing starts before the map is made, because the line about the template is logged
    // during MakeMap.
    eng::LogCapture log;
    MapBehavior* map = MakeMap({LEVELS, 0, LEVELS});
    EXPECT_TRUE(log.Contains("chunk template Chunk1 holds no level buttons"));
    // A chunk of no levels would not bring the count any nearer to level 12. With templates 0 and
    // 2 in use, level 12 is the third level of chunk 2.
    map->ShowAt(12, 1000, false);
    EXPECT_NEAR(LevelPosition(*map, 12), 0.4f, 1e-4f) << "the two usable templates alternate";

    MapBehavior* empty = MakeMap({0});
    // With no template left, ShowAt must return with nothing loaded and say so in the log.
    empty->ShowAt(3, 100, false);
    EXPECT_TRUE(empty->loadedChunks().empty());
    EXPECT_TRUE(log.Contains("no usable chunk template"));
}

} // namespace

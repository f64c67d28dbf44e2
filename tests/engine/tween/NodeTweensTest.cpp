/*
 * Starts tweens on nodes, components and a plain struct inside a running engine and compares the
 * values partway and at the end. The fixture hooks the shared tween manager into the frame loop,
 * so one Step moves the clock and the tweens together. A one-second linear tween is thus halfway
 * after two steps and done after four. Further tests destroy the target, pass null or kill by
 * target to see which tweens survive.
 */
#include "engine/tween/NodeTweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/scene/Component.h"

using eng::Ease;
using eng::Node;
using eng::RotateMode;
using eng::Tween;
using eng::Tweens;
using eng::Vec3;

namespace {

// A quarter is exact in binary floating point, so four steps add up to exactly 1 and a one-second
// tween completes on the fourth without rounding slack.
constexpr float DT = 0.25f;

/// Drives the main tween manager from the frame loop's tween phase.
class NodeTweensFixture : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The main manager is shared by the tests, so a tween left from an earlier one would
        // otherwise play on here and upset checks such as ActiveCount.
        Tweens::Main().Reset();
        (void)engine().AddPhaseHook(eng::Phase::Tweens, [] {
            // Both clocks are passed on because a tween may choose the unscaled one, as the world
            // rotation test does while the time scale is 0.
            Tweens::Main().Update(eng::Time::deltaTime(), eng::Time::unscaledDeltaTime());
        });
    }
    void TearDown() override {
        // Tweens are dropped while the engine still stands, since they may refer to its nodes and
        // components.
        Tweens::Main().Reset();
        EngineFixture::TearDown();
    }
};

using NodeTweens = NodeTweensFixture;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_TRUE(eng::NearlyEqual(actual, expected, tolerance))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

/// A stand-in for a UI element with an alpha, a colour and a fill amount.
class Widget : public eng::Component {
public:
    [[nodiscard]] float alpha() const { return m_alpha; }
    void SetAlpha(float a) { m_alpha = a; }
    [[nodiscard]] float fillAmount() const { return m_fill; }
    void SetFillAmount(float f) { m_fill = f; }

private:
    float m_alpha = 1.0f;
    float m_fill = 0.0f;
};

// Belongs to no node and has no alpha() of its own, so DOFade has to work through the alpha of
// color() and SetColor(), whereas on Widget it has alpha() and SetAlpha().
struct Sprite {
    eng::Color tint = eng::Color::White();
    [[nodiscard]] eng::Color color() const { return tint; }
    void SetColor(eng::Color c) { tint = c; }
};

} // namespace

TEST_F(NodeTweens, MovesAndScalesReachTheirEnds) {
    struct Case {
        const char* name;
        std::function<Tween(Node*)> make;
        std::function<Vec3(Node*)> read;
        Vec3 midway;
        Vec3 end;
    };
    // The node starts at local (0, 0, 0) under a parent at (10, 2, 0), so its world position
    // starts at (10, 2, 0). A world move to (12, 0, 0) is therefore at (11, 1, 0) halfway, while a
    // local move to (4, 4, 0) is at (2, 2, 0). The single-axis moves must leave the other axis
    // alone: y stays 2 in "world x".
    const Case cases[] = {
        {"world move", [](Node* n) { return eng::DOMove(n, {12, 0, 0}, 1.0f); },
         [](Node* n) { return n->transform().position(); }, {11, 1, 0}, {12, 0, 0}},
        {"local move", [](Node* n) { return eng::DOLocalMove(n, {4, 4, 0}, 1.0f); },
         [](Node* n) { return n->transform().localPosition(); }, {2, 2, 0}, {4, 4, 0}},
        {"world x", [](Node* n) { return eng::DOMoveX(n, 14.0f, 1.0f); },
         [](Node* n) { return n->transform().position(); }, {12, 2, 0}, {14, 2, 0}},
        {"world y", [](Node* n) { return eng::DOMoveY(n, 0.0f, 1.0f); },
         [](Node* n) { return n->transform().position(); }, {10, 1, 0}, {10, 0, 0}},
        {"local x", [](Node* n) { return eng::DOLocalMoveX(n, 2.0f, 1.0f); },
         [](Node* n) { return n->transform().localPosition(); }, {1, 0, 0}, {2, 0, 0}},
        {"local y", [](Node* n) { return eng::DOLocalMoveY(n, -2.0f, 1.0f); },
         [](Node* n) { return n->transform().localPosition(); }, {0, -1, 0}, {0, -2, 0}},
        {"uniform scale", [](Node* n) { return eng::DOScale(n, 3.0f, 1.0f); },
         [](Node* n) { return n->transform().localScale(); }, {2, 2, 2}, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::Create("parent");
        parent->transform().SetLocalPosition({10, 2, 0});
        Node* node = Node::Create("node", parent);
        Tween t = c.make(node).SetEase(Ease::Linear);
        EXPECT_TRUE(Tweens::Main().IsTweening(node));
        Step(2, DT);
        ExpectNear(c.read(node), c.midway);
        Step(2, DT);
        ExpectNear(c.read(node), c.end);
        EXPECT_FALSE(t.IsActive());
        eng::DestroyImmediate(parent);
    }
}

TEST_F(NodeTweens, TweenDiesWithItsNodeWithoutCompletion) {
    Node* node = Node::Create("tile");
    bool completed = false;
    bool killed = false;
    Tween t = eng::DOLocalMove(node, {5, 0, 0}, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] {
        killed = true;
    });
    eng::Sequence s = Tweens::Main().NewSequence();
    // Both completions set the same flag. Since t is dead by the later check, a true value there
    // can come only from the sequence.
    s.Append(eng::DOScale(node, 2.0f, 3.0f)).OnComplete([&] { completed = true; });
    Step(1, DT);
    eng::Destroy(node);
    // Only 0.75 s have passed by now, short of the 1 s that t needs, so its end is due to the node
    // and not to its duration.
    Step(2, DT);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(s.IsActive()) << "a sequence of a node's tweens lives on unless linked itself";
    // Fifteen steps in total make 3.75 s, past the 3 s of the sequence.
    Step(12, DT);
    EXPECT_TRUE(completed) << "its child skipped the freed node without touching it";
}

TEST_F(NodeTweens, DOKillStopsTheNodesTweensNotItsChildrens) {
    Node* node = Node::Create("tile");
    Node* visual = Node::Create("visual", node);
    eng::DOScale(node, 2.0f, 1.0f);
    eng::DOLocalMoveY(node, 1.0f, 1.0f);
    Tween childTween = eng::DOScale(visual, 2.0f, 1.0f);
    // The count covers the scale and the y move. The child's tween has the child as its target, so
    // the parent's kill does not reach it.
    EXPECT_EQ(eng::DOKill(node), 2);
    EXPECT_FALSE(Tweens::Main().IsTweening(node));
    EXPECT_TRUE(childTween.IsActive());
    EXPECT_EQ(eng::DOKill(nullptr), 0);
}

TEST_F(NodeTweens, WorldRotationShortestTurnsBetweenOrientations) {
    Node* node = Node::Create("card");
    node->transform().SetEulerAngles({0, 180, 0});
    // SetUpdate(true) puts the tween on unscaled time; with the time scale at 0 it would otherwise
    // stand still.
    eng::DORotate(node, {0, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    eng::Time::SetTimeScale(0.0f);
    Step(2, DT);
    // Compared as an angle because a half turn is equally short in both directions; either way the
    // midpoint is 90 degrees from identity.
    EXPECT_NEAR(eng::Quaternion::Angle(node->transform().rotation(), eng::Quaternion::Identity()), 90.0f, 0.5f);
    Step(2, DT);
    EXPECT_NEAR(eng::Quaternion::Angle(node->transform().rotation(), eng::Quaternion::Identity()), 0.0f, 0.05f);
}

TEST_F(NodeTweens, LocalRotationModes) {
    struct Case {
        const char* name;
        RotateMode mode;
        bool relative;
        Vec3 end;
        Vec3 midway;
        Vec3 last;
    };
    // Rotation starts at 30. Beyond360 takes the end as written: 30 to 720 is at 375 halfway, and
    // a relative 360 ends at 390. Shortest turns 30 to 350 into -40 degrees, so it passes 10 and
    // ends at -10. The angles must read back unwrapped, 720 rather than 0.
    const Case cases[] = {
        {"two turns", RotateMode::Beyond360, false, {0, 0, 720}, {0, 0, 375}, {0, 0, 720}},
        {"a further turn", RotateMode::Beyond360, true, {0, 0, 360}, {0, 0, 210}, {0, 0, 390}},
        {"rock", RotateMode::Shortest, false, {0, 0, -12}, {0, 0, 9}, {0, 0, -12}},
        {"short way across zero", RotateMode::Shortest, false, {0, 0, 350}, {0, 0, 10}, {0, 0, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::Create("disc");
        node->transform().SetLocalEulerAngles({0, 0, 30});
        eng::DOLocalRotate(node, c.end, 1.0f, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
        Step(2, DT);
        ExpectNear(node->transform().localEulerAngles(), c.midway);
        Step(2, DT);
        ExpectNear(node->transform().localEulerAngles(), c.last);
        eng::DestroyImmediate(node);
    }
}

TEST_F(NodeTweens, ShakeEndsWhereItBeganAndPathsFollowTheirSpace) {
    Node* parent = Node::Create("board");
    parent->transform().SetLocalPosition({100, 0, 0});
    Node* tile = Node::Create("tile", parent);
    tile->transform().SetLocalPosition({1, 1, 0});
    // The fixed seed makes the offset at 0.25 s repeatable, so the check that the tile has moved
    // cannot fail by chance.
    eng::DOShakePosition(tile, 0.5f, 0.05f, {.randomness = 90.0f, .seed = 4});
    Step(1, DT);
    EXPECT_FALSE(eng::NearlyEqual(tile->transform().localPosition(), {1, 1, 0}, 1e-4f));
    Step(1, DT);
    ExpectNear(tile->transform().localPosition(), {1, 1, 0}, 1e-6f);
    // The path begins at the current local position (1, 1, 0), so one waypoint is enough and
    // halfway is (1, 2, 0).
    eng::DOLocalPath(tile, {{1, 3, 0}}, 1.0f).SetEase(Ease::Linear);
    Node* coin = Node::Create("coin", parent);
    // These waypoints are in world space. The coin already stands on the first one, so only the 4
    // units upwards take time; read as local points they would put it at x = 200.
    eng::DOPath(coin, {{100, 0, 0}, {100, 4, 0}}, 1.0f).SetEase(Ease::Linear);
    Step(2, DT);
    ExpectNear(tile->transform().localPosition(), {1, 2, 0});
    ExpectNear(coin->transform().position(), {100, 2, 0});
    Step(2, DT);
    ExpectNear(coin->transform().position(), {100, 4, 0});
}

TEST_F(NodeTweens, FadeColourAndFillOnAnythingThatHasThem) {
    Node* node = Node::Create("panel");
    auto* widget = node->AddComponent<Widget>();
    Sprite sprite;
    eng::DOFade(widget, 0.0f, 1.0f).SetEase(Ease::Linear);
    eng::DOFillAmount(widget, 1.0f, 1.0f).SetEase(Ease::Linear);
    eng::DOFade(&sprite, 0.5f, 1.0f).SetEase(Ease::Linear);
    Step(2, DT);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(widget->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(sprite.tint.a, 0.75f);
    EXPECT_FLOAT_EQ(sprite.tint.r, 1.0f);
    // The sprite's fade still has 0.5 s to run, so both tweens write the same colour during the
    // next two steps; red is the channel that is compared.
    eng::DOColor(&sprite, eng::Color::Black(), 0.5f).SetEase(Ease::Linear);
    eng::Destroy(widget);
    Step(2, DT);
    // The widget has been destroyed, so its pointer serves as a lookup key here and must not be
    // dereferenced.
    EXPECT_FALSE(Tweens::Main().IsTweening(widget));
    EXPECT_FLOAT_EQ(sprite.tint.r, 0.0f);
}

TEST_F(NodeTweens, NoNodeMeansNoTweenAndALogLine) {
    eng::LogCapture log;
    Tween t = eng::DOMove(nullptr, {1, 1, 1}, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log.Contains("DOMove on no node"));
    EXPECT_EQ(Tweens::Main().ActiveCount(), 0);
}

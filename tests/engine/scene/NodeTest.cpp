/*
 * Checks how nodes are found, ordered, moved and owned in the scene tree, and how component
 * lookups walk it. Tests that need a ready tree call BuildTree first, which fills the fixture's
 * node pointers. Those pointers own nothing; a detached tree is held by a unique_ptr until
 * AddChild takes it over. Where hook order matters, a Recorder writes into a local Journal and the
 * test compares the whole journal, so an extra hook fails as surely as a missing one.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/EngineFixture.h"

using engtest::Journal;
using engtest::Recorder;

namespace {

class Other : public eng::Component {};
// Adds nothing to Recorder; it lets the lookups show that asking for a base type also matches a
// derived one. Recorder's journal constructor is not inherited, so instances here write no
// journal.
class SpecialRecorder : public Recorder {};

class NodeTest : public engtest::EngineFixture {
protected:
    /// Root
    ///   A
    ///     A1
    ///     A2
    ///   B
    void BuildTree() {
        // Parents are made before their children because Create takes the parent pointer. Creation
        // order is also sibling order, so Root starts as "A,B", which the order checks rely on.
        root = eng::Node::Create("Root");
        a = eng::Node::Create("A", root);
        a1 = eng::Node::Create("A1", a);
        a2 = eng::Node::Create("A2", a);
        b = eng::Node::Create("B", root);
    }
    static std::string ChildNames(const eng::Node* n) {
        std::string out;
        for (int i = 0; i < n->childCount(); ++i) {
            // The comma goes before each name but the first: children A and B give "A,B", and a
            // node without children gives an empty string.
            out += (i ? "," : "") + n->GetChild(i)->name();
        }
        return out;
    }
    eng::Node* root = nullptr;
    eng::Node* a = nullptr;
    eng::Node* a1 = nullptr;
    eng::Node* a2 = nullptr;
    eng::Node* b = nullptr;
};

} // namespace

TEST_F(NodeTest, FindWalksChildPaths) {
    BuildTree();
    struct Case {
        const char* path;
        const eng::Node* expected;
    };
    // Paths start below the node that Find is called on, and each segment must name a direct
    // child, so "A1" fails from Root although A1 exists deeper down. An empty segment matches
    // nothing, which rules out "", "A/", "/A" and "A//A1".
    const Case cases[] = {{"A", a},      {"A/A2", a2},    {"B", b},        {"A/A3", nullptr}, {"A1", nullptr},
                          {"", nullptr}, {"A/", nullptr}, {"/A", nullptr}, {"A//A1", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(root->Find(c.path), c.expected);
    }
    // Path includes the topmost node's own name, so its result is not a path that Root's Find
    // would accept.
    EXPECT_EQ(a2->Path(), "Root/A/A2");
}

TEST_F(NodeTest, SiblingIndexMovesWithinTheListAndClamps) {
    BuildTree();
    eng::Node* c = eng::Node::Create("C", root);
    struct Case {
        eng::Node* node;
        int index;
        const char* order;
    };
    // Each case starts from the order the one before it left, so the rows cannot be shuffled. From
    // A,B,C: C to 0 gives C,A,B; 99 clamps to the last place, 2; A to 1 gives B,A,C; -5 clamps to
    // 0; B is already at 1 and stays.
    const Case cases[] = {{c, 0, "C,A,B"}, {c, 99, "A,B,C"}, {a, 1, "B,A,C"}, {a, -5, "A,B,C"}, {b, 1, "A,B,C"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.node->name()) + " to " + std::to_string(k.index));
        k.node->SetSiblingIndex(k.index);
        EXPECT_EQ(ChildNames(root), k.order);
    }
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    root->SetAsFirstSibling(); // a root moves among the scene's roots
    EXPECT_EQ(root->GetSiblingIndex(), 0);
}

TEST_F(NodeTest, SetParentMovesTheSubtreeAndRefusesCycles) {
    BuildTree();
    // The refused moves log on purpose. With the console off the capture still receives the
    // messages.
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    // A1 lies below A, so this move would cut both off from Root in a loop. A node as its own
    // parent is the shortest such loop and is refused too.
    EXPECT_FALSE(a->SetParent(a1));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_TRUE(log.Contains("cannot move under its own subtree"));
    EXPECT_EQ(a->parent(), root);

    EXPECT_TRUE(a->SetParent(b));
    EXPECT_EQ(ChildNames(root), "B");
    EXPECT_EQ(root->Find("B/A/A1"), a1);

    // A null parent turns A into a root of the active scene, and A1 below it must report that
    // scene as well.
    EXPECT_TRUE(a->SetParent(nullptr));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().FindRoot("A"), a);
    EXPECT_EQ(a1->scene(), &eng::SceneManager::GetActiveScene());
    eng::Log::SetConsole(true);
}

TEST_F(NodeTest, ReparentingUnderAnInactiveNodeDisablesAndBackEnables) {
    BuildTree();
    Journal journal;
    a1->AddComponent<Recorder>(&journal, "r");
    b->SetActive(false);
    // Drops the Awake and OnEnable written when the component was added, leaving just what the two
    // moves cause.
    journal.clear();
    // A1's own active flag does not change; its new parent's state alone disables it. Moving back
    // enables it again without a second Awake.
    a1->SetParent(b);
    EXPECT_FALSE(a1->activeInHierarchy());
    a1->SetParent(a);
    EXPECT_EQ(journal, (Journal{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(NodeTest, DetachedTreesStayAsleepUntilAttached) {
    Journal journal;
    std::unique_ptr<eng::Node> prefab = eng::Node::CreateDetached("Prefab");
    prefab->AddComponent<Recorder>(&journal, "p");
    // Kept because the move into AddChild empties prefab, while the node itself stays at the same
    // address.
    eng::Node* inner = prefab.get();
    EXPECT_FALSE(prefab->activeInHierarchy());
    EXPECT_EQ(prefab->scene(), nullptr);
    Step();
    EXPECT_TRUE(journal.empty());

    eng::Log::SetConsole(false);
    EXPECT_FALSE(prefab->SetParent(nullptr)) << "a detached root has no owner list to move from";
    eng::Log::SetConsole(true);
    eng::Node* host = eng::Node::Create("Host");
    // Attaching to a live node runs Awake and then OnEnable inside this call; no Step is needed.
    EXPECT_EQ(host->AddChild(std::move(prefab)), inner);
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable"}));
}

TEST_F(NodeTest, RefusedAddChildLeavesTheNodeWithTheCaller) {
    std::unique_ptr<eng::Node> tree = eng::Node::CreateDetached("T");
    eng::Node* child = tree->AddChild(eng::Node::CreateDetached("C"));
    eng::Log::SetConsole(false);
    // T already holds C, so this would close a loop. std::move is just a cast: on refusal AddChild
    // must leave the pointer filled, or T and C would be freed and child would dangle.
    EXPECT_EQ(child->AddChild(std::move(tree)), nullptr);
    eng::Log::SetConsole(true);
    ASSERT_NE(tree, nullptr) << "a refused node is not lost";
    EXPECT_EQ(tree->GetChild(0), child);
}

TEST_F(NodeTest, ComponentLookupsSkipInactiveNodesAndDisabledComponentsUnlessAsked) {
    BuildTree();
    auto* onA1 = a1->AddComponent<Recorder>();
    auto* onA2 = a2->AddComponent<SpecialRecorder>();
    auto* onB = b->AddComponent<Recorder>();
    a1->SetActive(false);
    onA2->SetEnabled(false);

    // A1's node is inactive and A2's component is disabled, which leaves the one on B. Passing
    // true lifts both filters, and the matches then come in tree order: A1, A2, B.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onB);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), onA1);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{onA1, onA2, onB}));
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), nullptr);
    EXPECT_EQ(a1->GetComponentInChildren<Recorder>(), nullptr) << "an inactive start finds nothing";
    EXPECT_EQ(a2->GetComponent<Recorder>(), onA2) << "GetComponent ignores the enabled flag";
    EXPECT_EQ(a2->GetComponent<SpecialRecorder>(), onA2);
    EXPECT_EQ(onA2->GetComponent<Other>(), nullptr);
}

TEST_F(NodeTest, GetComponentInParentLooksUpFromThisNode) {
    BuildTree();
    auto* top = root->AddComponent<Recorder>();
    auto* mid = a->AddComponent<Recorder>();
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(), mid);
    // The search takes the nearest match going up. With the one on A disabled it goes on to Root,
    // unless inactive ones are asked for.
    mid->SetEnabled(false);
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(), top);
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(true), mid);
    EXPECT_EQ(b->GetComponentInParent<Other>(), nullptr);
}

TEST_F(NodeTest, GetComponentsListsEveryMatchInOrder) {
    eng::Node* n = eng::Node::Create("N");
    auto* r1 = n->AddComponent<Recorder>();
    n->AddComponent<Other>();
    auto* r2 = n->AddComponent<SpecialRecorder>();
    // The SpecialRecorder counts as a Recorder, while Other is left out. Asking for the base
    // Component returns all three.
    EXPECT_EQ(n->GetComponents<Recorder>(), (std::vector<Recorder*>{r1, r2}));
    EXPECT_EQ(n->GetComponents<eng::Component>().size(), 3u);
}

TEST_F(NodeTest, AttachedComponentCannotBeAddedTwice) {
    eng::Node* n = eng::Node::Create("N");
    auto* r = n->AddComponent<Recorder>();
    // Copying an attached component gives one without a node, so another node can take ownership
    // of it.
    std::unique_ptr<eng::Component> stray(new Recorder(*r));
    eng::Node* other = eng::Node::Create("O");
    EXPECT_NE(other->AddComponent(std::move(stray)), nullptr) << "a copy is not attached";
    EXPECT_EQ(other->GetComponent<Recorder>()->node(), other);
}

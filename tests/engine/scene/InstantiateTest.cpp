/*
 * Covers copying node trees and building them from JSON. Component fields reach the copy by one of
 * two routes: Label goes through save and load, with references written as paths, while Pointer
 * goes through its copy constructor followed by RemapReferences. Many tests put both on the same
 * node, so that a rule about references is checked for each route. A reference into the copied
 * tree must land on the matching node of the copy, and one that leads outside must keep its
 * target. Prefabs are detached trees held by the test, and the copies belong to the scene.
 */
#include "engine/scene/Instantiate.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "SampleComponents.h"
#include "engine/EngineFixture.h"
#include "engine/scene/SceneLoader.h"

using engtest::Journal;
using engtest::Label;
using engtest::Pointer;
using engtest::Recorder;
using Json = nlohmann::ordered_json;

namespace {

class InstantiateTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The JSON below names Label by its registered name, so registration must come before any
        // test body.
        engtest::RegisterSampleComponents();
    }

    /// Prefab (Label -> Prefab/Icon, Pointer -> Prefab/Icon), Icon (inactive, tag 4)
    std::unique_ptr<eng::Node> MakePrefab() {
        auto prefab = eng::Node::CreateDetached("Prefab");
        // The prefab takes over the child, and the raw pointer that comes back stays usable as a
        // target for the references set below.
        eng::Node* icon = prefab->AddChild(eng::Node::CreateDetached("Icon"));
        icon->SetActive(false);
        icon->SetTag(4);
        icon->transform().SetLocal({1, 2, 0}, {0, 0, 45}, {2, 2, 1});
        auto* label = prefab->AddComponent<Label>();
        label->text = "copy me";
        label->target = icon;
        auto* pointer = prefab->AddComponent<Pointer>();
        pointer->value = 9;
        pointer->target = icon;
        // Switched off on purpose: enabled is the usual state, so only a disabled original shows
        // that the flag is copied.
        pointer->SetEnabled(false);
        return prefab;
    }
};

} // namespace

TEST_F(InstantiateTest, CopyIsDeepNamedCloneAtTheRootAndPointsIntoItself) {
    std::unique_ptr<eng::Node> prefab = MakePrefab();
    eng::Node* parent = eng::Node::Create("Layer");
    eng::Node* copy = eng::Instantiate(*prefab, parent);

    EXPECT_EQ(copy->name(), "Prefab(Clone)");
    EXPECT_EQ(copy->parent(), parent);
    eng::Node* icon = copy->Find("Icon");
    ASSERT_NE(icon, nullptr) << "children keep their names";
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(icon->tag(), 4);
    EXPECT_EQ(icon->transform().localEulerAngles(), eng::Vec3(0, 0, 45));
    EXPECT_EQ(icon->transform().localScale(), eng::Vec3(2, 2, 1));

    auto* label = copy->GetComponent<Label>();
    EXPECT_EQ(label->text, "copy me");
    // In the prefab both references lead to the prefab's own Icon. In the copy they must lead to
    // the new Icon, or editing the copy would reach back into the prefab.
    EXPECT_EQ(label->target.Get(), icon) << "through save and load, by path";
    EXPECT_EQ(label->awakes, 1) << "the copy wakes as it joins the scene";
    auto* pointer = copy->GetComponent<Pointer>();
    EXPECT_EQ(pointer->value, 9);
    EXPECT_EQ(pointer->target.Get(), icon) << "through the copy constructor and RemapReferences";
    EXPECT_FALSE(pointer->enabled());

    label->text = "changed";
    // The change above was made to the copy, so the old text here proves that the two share no
    // field.
    EXPECT_EQ(prefab->GetComponent<Label>()->text, "copy me");
    EXPECT_EQ(prefab->GetComponent<Label>()->awakes, 0) << "a detached prefab never wakes";
}

TEST_F(InstantiateTest, RefsOutsideTheCopiedTreeKeepTheirTarget) {
    eng::Node* outside = eng::Node::Create("Outside");
    eng::Node* inner = eng::Node::Create("Inner", outside);
    eng::Node* original = eng::Node::Create("Original");
    // One outside target for each copying route: Pointer refers to a root node and Label to a
    // nested one.
    original->AddComponent<Pointer>()->target = outside;
    original->AddComponent<Label>()->target = inner;
    eng::Node* copy = eng::Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<Pointer>()->target.Get(), outside);
    EXPECT_EQ(copy->GetComponent<Label>()->target.Get(), inner) << "saved as the absolute path /Outside/Inner";
    // With no parent given, the copy becomes a root node of the active scene.
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->scene(), &eng::SceneManager::GetActiveScene());
}

TEST_F(InstantiateTest, ComponentInstantiateAnswersTheMatchingCopy) {
    std::unique_ptr<eng::Node> prefab = MakePrefab();
    // Takes a component but copies the whole tree around it, then returns the component that
    // corresponds to the one passed in.
    auto* pointer = eng::Instantiate(*prefab->GetComponent<Pointer>(), nullptr);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->node()->name(), "Prefab(Clone)");
    EXPECT_NE(pointer, prefab->GetComponent<Pointer>());
}

TEST_F(InstantiateTest, CopyOfACloneGetsAnotherSuffix) {
    // The temporary prefab is freed at the end of this statement. The pointer stays valid because
    // the scene owns the copy, which keeps nothing of the prefab.
    eng::Node* first = eng::Instantiate(*MakePrefab());
    EXPECT_EQ(eng::Instantiate(*first)->name(), "Prefab(Clone)(Clone)");
}

TEST_F(InstantiateTest, FromJsonBuildsAViewAssetUnderTheParent) {
    Journal journal;
    eng::RegisterComponent<Recorder>("Recorder");
    // The target is a path relative to the node that holds the Label, and it names a child listed
    // only after the components.
    const Json view = Json::parse(R"({"name":"AlertDlg","components":[{"type":"Label","text":"ok","target":"Text"}],
        "children":[{"name":"Text"}]})");
    eng::Node* layer = eng::Node::Create("Tips");
    eng::Node* dlg = eng::InstantiateFromJson(view, layer, "Prefabs/AlertDlg.json");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->name(), "AlertDlg(Clone)");
    EXPECT_EQ(dlg->GetComponent<Label>()->target.Get(), dlg->Find("Text"));
    EXPECT_EQ(dlg->GetComponent<Label>()->awakes, 1);

    eng::Log::SetConsole(false);
    eng::LogCapture log;
    // One unknown component type fails the whole asset: the result is null, not a node with that
    // component left out.
    EXPECT_EQ(eng::InstantiateFromJson(Json::parse(R"({"name":"X","components":[{"type":"Nope"}]})"), layer,
                                       "Prefabs/X.json"),
              nullptr);
    eng::Log::SetConsole(true);
    EXPECT_TRUE(log.Contains("Prefabs/X.json: node 'X': unknown component type 'Nope'"));
    // The one child is the AlertDlg built earlier, so the failed attempt left no half-built node
    // behind.
    EXPECT_EQ(layer->childCount(), 1);
}

TEST_F(InstantiateTest, ComponentThatCannotBeCopiedComesFreshWithAWarning) {
    // The unique_ptr member removes the implicit copy constructor, and the type offers no load or
    // save, so neither copying route is open.
    struct Holder : eng::Component {
        std::unique_ptr<int> data = std::make_unique<int>(5);
    };
    eng::Node* original = eng::Node::Create("H");
    *original->AddComponent<Holder>()->data = 6;
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    eng::Node* copy = eng::Instantiate(*original);
    eng::Log::SetConsole(true);
    EXPECT_TRUE(log.Contains("has no copy constructor nor load and save; the copy has default fields"));
    // The 5 comes from the member initializer of a newly built Holder; the 6 set on the original
    // is not carried over.
    EXPECT_EQ(*copy->GetComponent<Holder>()->data, 5);
}

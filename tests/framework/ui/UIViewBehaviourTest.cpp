// The exported element list of a view asset: loading, addressing by position, copies.
#include "framework/ui/UIViewBehaviour.h"

#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIFixture.h"
#include "framework/ui/UIWidgetBehaviour.h"

using BrineFramework::UIViewBehaviour;
using fwtest::Json;

namespace {

class UIViewBehaviourTest : public fwtest::UIFixture {
protected:
    /// A tree whose root's behaviour lists the given elements.
    static eng::Node* Build(const Json& elements, const char* type = "UIWidgetBehaviour") {
        const Json asset = {
            {"name", "View"},
            {"components", {{{"type", "RectTransform"}}, {{"type", type}, {"m_OpElementList", elements}}}},
            {"children",
             {{{"name", "Icons"},
               {"components",
                {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Image"}}, {{"type", "Text"}}}}}}}};
        return eng::InstantiateFromJson(asset, nullptr, "test view");
    }
};

TEST_F(UIViewBehaviourTest, ElementsAddressComponentsByPositionAndKind) {
    // The number after the hash counts components of the same type from zero, so Image#1 is the
    // second Image, and a plain Image is the first.
    eng::Node* view = Build(Json::array({
        {{"m_Target", "Icons"}, {"m_ComponentList", {"Image#1", "Text", "Image"}}},
        {{"m_Target", ""}, {"m_ComponentList", {"RectTransform"}}},
    }));
    ASSERT_NE(view, nullptr);
    const auto* behaviour = view->GetComponent<UIViewBehaviour>();
    eng::Node* icons = view->Find("Icons");
    const auto images = icons->GetComponents<eng::Image>();
    // The first index selects the element and the second a place in its component list, not a
    // place on the node. Hence (0, 0) is the second Image and (0, 2) the first.
    EXPECT_EQ(behaviour->GetComponentByIndexs<eng::Image>(0, 0), images[1]);
    EXPECT_EQ(behaviour->GetComponentByIndexs<eng::Text>(0, 1), icons->GetComponent<eng::Text>());
    EXPECT_EQ(behaviour->GetComponentByIndexs<eng::Image>(0, 2), images[0]);
    EXPECT_EQ(behaviour->GetComponentByIndexs<eng::RectTransform>(1, 0), view->GetComponent<eng::RectTransform>());
    EXPECT_EQ(behaviour->GetComponentByIndexs<eng::Text>(0, 0), nullptr) << "another kind binds an empty field";
    EXPECT_TRUE(behaviour->IsListed(icons));
    EXPECT_TRUE(behaviour->ListsComponent(icons, images[1]));
    EXPECT_EQ(behaviour->NodeAt(1), view);

    m_log.Clear();
    // There are two elements, so 2 is one past the end. In the next call the element exists but
    // lists three components, so 3 is one past the end.
    EXPECT_EQ(behaviour->GetComponentByIndexs<eng::Image>(2, 0), nullptr);
    EXPECT_EQ(behaviour->GetComponentByIndexs<eng::Image>(0, 3), nullptr);
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error, "is outside the"), 2) << "an index outside the lists is an error";
}

TEST_F(UIViewBehaviourTest, ACopyPointsIntoItself) {
    eng::Node* original = Build(Json::array({{{"m_Target", "Icons"}, {"m_ComponentList", {"Text", "Image#1"}}}}));
    eng::Node* copy = eng::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    const auto* behaviour = copy->GetComponent<UIViewBehaviour>();
    ASSERT_EQ(behaviour->m_OpElementList.size(), 1U);
    // The original is still alive, so an entry that kept pointing to it would look valid. Only the
    // comparison with the copy's own child reveals the mistake.
    EXPECT_EQ(behaviour->NodeAt(0), copy->Find("Icons"));
    EXPECT_EQ(behaviour->GetComponentByIndexs<eng::Image>(0, 1), copy->Find("Icons")->GetComponents<eng::Image>()[1]);
}

// Callers address entries by position, so an entry that cannot be resolved must keep its place. If
// it were removed, the Text at (2, 0) would move to another index and callers would bind the wrong
// component.
TEST_F(UIViewBehaviourTest, MissingTargetsAndComponentsLeaveEmptyEntries) {
    eng::Node* view = Build(Json::array({
        {{"m_Target", "Gone"}, {"m_ComponentList", {"Image"}}},
        {{"m_Target", "Icons"}, {"m_ComponentList", {"Button", "Image#5"}}},
        {{"m_Target", "Icons"}, {"m_ComponentList", {"Text"}}},
    }));
    ASSERT_NE(view, nullptr);
    const auto* behaviour = view->GetComponent<UIViewBehaviour>();
    EXPECT_EQ(behaviour->GetComponentByIndexs<eng::Image>(0, 0), nullptr);
    // Asks for the base class, so the null means an empty entry and not a component of another
    // kind.
    EXPECT_EQ(behaviour->GetComponentByIndexs<eng::Component>(1, 0), nullptr);
    EXPECT_EQ(behaviour->GetComponentByIndexs<eng::Image>(1, 1), nullptr);
    EXPECT_NE(behaviour->GetComponentByIndexs<eng::Text>(2, 0), nullptr) << "later positions are unchanged";
    EXPECT_EQ(m_log.Count("has no component 'Button'"), 1);
    // The node has two Images, numbered 0 and 1, so number 5 finds nothing.
    EXPECT_EQ(m_log.Count("has no component 'Image#5'"), 1);
}

TEST_F(UIViewBehaviourTest, AMalformedListFailsTheLoadNamingTheField) {
    // Three levels are broken in turn: a string in place of the list, a number in place of an
    // element, and a string in place of the component list.
    const Json bad[] = {Json("Icons"), Json::array({Json(3)}),
                        Json::array({{{"m_Target", "Icons"}, {"m_ComponentList", "Text"}}})};
    for (const Json& list : bad) {
        SCOPED_TRACE(list.dump());
        // Cleared for each list, so a message from the previous one cannot satisfy the checks.
        m_log.Clear();
        EXPECT_EQ(Build(list), nullptr);
        // The cases may name different fields, so only the prefix they share is looked for.
        EXPECT_TRUE(m_log.Contains("m_"));
        EXPECT_TRUE(m_log.Contains("component 'UIWidgetBehaviour'"));
    }
}

} // namespace

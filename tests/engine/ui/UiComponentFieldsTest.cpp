/*
 * Checks that component fields survive the way from JSON to live components and back. A view given
 * as text is loaded, read through the component getters, copied, saved and built again. References
 * to other nodes get special care: they are paths in the JSON, pointers in the tree, and must lead
 * into the tree they belong to. Further tests separate the errors that refuse the whole tree from
 * the mistakes that only log a warning.
 */
#include "engine/data/ComponentFields.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

using Json = nlohmann::ordered_json;

// Enums are written as numbers: image type 3 is Filled, fill method 0 Horizontal, alignment 4
// MiddleCenter and transition 0 None. Colours appear both as a hex string and as a list. Keep the
// order of Buy's components, because the saving test finds the image and the button by index.
const char* VIEW = R"({
  "name": "ShopDlg",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas", "overrideSorting": true, "sortingOrder": 12, "sortingLayerName": "UI"},
    {"type": "CanvasGroup", "alpha": 0.5, "interactable": false}
  ],
  "children": [
    {"name": "Buy", "components": [
      {"type": "RectTransform", "anchoredPosition": [10, -20], "sizeDelta": [200, 80], "pivot": [0.5, 0]},
      {"type": "Image", "sprite": "Assets/GameRes/Sprites/Shop/buy.png", "color": "#FF000080",
       "imageType": 3, "fillMethod": 0, "fillAmount": 0.25},
      {"type": "Button", "targetGraphic": "Buy", "transition": 0}
    ], "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform"},
        {"type": "Text", "text": "<b>购买</b>", "fontSize": 32, "alignment": 4, "color": [0, 0, 0, 1]}
      ]}
    ]}
  ]
})";

class ComponentFieldsTest : public UiFixture {};

TEST_F(ComponentFieldsTest, ViewAssetDeclaresComponentsWithTheirFields) {
    eng::Node* view = eng::InstantiateFromJson(Json::parse(VIEW), nullptr, "ShopDlg.json");
    ASSERT_NE(view, nullptr);
    auto* canvas = view->GetComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 12);
    EXPECT_EQ(canvas->sortingLayerName(), "UI");
    EXPECT_FLOAT_EQ(view->GetComponent<eng::CanvasGroup>()->alpha(), 0.5f);

    eng::Node* buy = view->Find("Buy");
    auto* rt = buy->GetComponent<eng::RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), (eng::Vec2{10, -20}));
    EXPECT_EQ(rt->pivot(), (eng::Vec2{0.5f, 0}));
    auto* image = buy->GetComponent<eng::Image>();
    EXPECT_EQ(image->sprite(), "Assets/GameRes/Sprites/Shop/buy.png");
    EXPECT_EQ(image->type(), eng::ImageType::Filled);
    EXPECT_EQ(image->fillMethod(), eng::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(image->color().a, 128.0f / 255.0f, 1e-6f);
    auto* button = buy->GetComponent<eng::Button>();
    // The path "Buy" names a node, and the reference resolves to the Image on it. Here that is the
    // button's own node.
    EXPECT_EQ(button->targetGraphic(), image);
    EXPECT_EQ(button->transition(), eng::Transition::None);
    EXPECT_FALSE(button->IsInteractable()); // the group above is not interactable

    auto* label = view->Find("Buy/Label")->GetComponent<eng::Text>();
    EXPECT_EQ(label->plainText(), "购买");
    EXPECT_EQ(label->fontSize(), 32);
    EXPECT_EQ(label->alignment(), eng::TextAnchor::MiddleCenter);
}

TEST_F(ComponentFieldsTest, CopiesKeepFieldsAndPointIntoTheCopy) {
    eng::Node* view = eng::InstantiateFromJson(Json::parse(VIEW), nullptr, "ShopDlg.json");
    ASSERT_NE(view, nullptr);
    eng::Node* copy = eng::Instantiate(*view);
    ASSERT_NE(copy, nullptr);
    eng::Node* buy = copy->Find("Buy");
    auto* button = buy->GetComponent<eng::Button>();
    // The copied button must refer to the image beside it. A pointer still leading to the original
    // view's image would fail here.
    EXPECT_EQ(button->targetGraphic(), buy->GetComponent<eng::Image>());
    EXPECT_FLOAT_EQ(buy->GetComponent<eng::Image>()->fillAmount(), 0.25f);
    EXPECT_EQ(copy->Find("Buy/Label")->GetComponent<eng::Text>()->text(), "<b>购买</b>");
}

TEST_F(ComponentFieldsTest, SavedFieldsReadBackTheSame) {
    eng::Node* view = eng::InstantiateFromJson(Json::parse(VIEW), nullptr, "ShopDlg.json");
    ASSERT_NE(view, nullptr);
    const Json saved = eng::SceneLoader::SaveTree(*view);
    // Child 0 is Buy. Its component 0 is the RectTransform, 1 the Image and 2 the Button.
    const Json& image = saved["children"][0]["components"][1];
    EXPECT_EQ(image["type"], "Image");
    EXPECT_EQ(image["fillAmount"].dump(), "0.25");
    // The pointer is written back as the path it was loaded from.
    EXPECT_EQ(saved["children"][0]["components"][2]["targetGraphic"], "Buy");
    std::string error;
    auto built = eng::SceneLoader::BuildTree(saved, "saved", error);
    ASSERT_NE(built, nullptr) << error;
    // Local positions under rectangles settle once the tree joins a scene.
    eng::Node* rebuilt = eng::SceneManager::GetActiveScene().AddRoot(std::move(built));
    // Compared as text, so the order of the keys must match too. The ordered JSON type keeps them
    // as they were written.
    EXPECT_EQ(eng::SceneLoader::SaveTree(*rebuilt).dump(), saved.dump());
}

TEST_F(ComponentFieldsTest, BadFieldsFailNamingTheField) {
    struct Case {
        const char* component;
        const char* error;
    };
    // Wrong values are refused, not adjusted: 1.5 is not rounded to an integer, and a size given
    // as one number is not filled up.
    const Case cases[] = {
        {R"({"type": "Image", "fillAmount": "full"})", "field 'fillAmount': expected a number"},
        {R"({"type": "Image", "fillMethod": 9})", "field 'fillMethod': 9 is out of range 0..4"},
        {R"({"type": "RectTransform", "sizeDelta": [1]})", "field 'sizeDelta': expected a list of numbers"},
        {R"({"type": "Text", "color": "#GG0000"})", "field 'color': expected a colour"},
        {R"({"type": "Canvas", "sortingOrder": 1.5})", "field 'sortingOrder': expected an integer"},
        {R"({"type": "Button", "targetGraphic": 3})", "field 'targetGraphic': expected a node path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        Json node = Json::parse(R"({"name": "N", "components": []})");
        node["components"].push_back(Json::parse(c.component));
        std::string error;
        auto tree = eng::SceneLoader::BuildTree(node, "bad.json", error);
        // One bad field fails the whole tree, so the caller gets null and no half-loaded node.
        EXPECT_EQ(tree, nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The message also names the source passed to BuildTree and the node, so the field can be
        // found in a large view.
        EXPECT_NE(error.find("bad.json: node 'N'"), std::string::npos) << error;
    }
}

TEST_F(ComponentFieldsTest, UnknownFieldsWarnAndTheRestLoads) {
    // Must exist before the build, since the warning is logged during it.
    eng::LogCapture capture;
    Json node = Json::parse(R"({"name": "N", "components": [{"type": "CanvasGroup", "alpah": 0.1, "alpha": 0.3}]})");
    std::string error;
    auto tree = eng::SceneLoader::BuildTree(node, "typo.json", error);
    ASSERT_NE(tree, nullptr) << error;
    // The known field stands after the misspelt one, so 0.3 shows that reading went on past the
    // mistake.
    EXPECT_FLOAT_EQ(tree->GetComponent<eng::CanvasGroup>()->alpha(), 0.3f);
    EXPECT_TRUE(capture.Contains("unknown field 'alpah'"));
}

} // namespace
namespace {

// A component made for these tests, with one list of references to nodes and one to components on
// nodes.
class Picks : public eng::Component {
public:
    // Names each field once for any visitor, with the JSON key beside the member. The visitor gets
    // the lists themselves and can therefore fill them as well as read them.
    template <class V> void VisitFields(V& v) {
        v("nodes", nodes);
        v("labels", labels);
    }
    std::vector<eng::Ref<eng::Node>> nodes;
    std::vector<eng::Ref<eng::Text>> labels;
};

} // namespace

TEST_F(ComponentFieldsTest, AListOfReferencesResolvesEachPathInOrderAndSavesBack) {
    // The type must be registered before the build, which looks components up by their type name.
    eng::RegisterWithFields<Picks>("Picks");
    eng::Log::SetConsole(false);
    const Json j = Json::parse(R"({"name": "Root", "components": [{"type": "Picks", "nodes": ["B", "A", "Missing", null],
        "labels": ["A"]}], "children": [{"name": "A", "components": [{"type": "Text"}]}, {"name": "B"}]})");
    std::string error;
    std::unique_ptr<eng::Node> tree = eng::SceneLoader::BuildTree(j, "View.json", error);
    // Switched on again before the checks, because a failing ASSERT leaves the test at once and
    // would keep the console silent for later tests.
    eng::Log::SetConsole(true);
    ASSERT_NE(tree, nullptr) << error;
    const Picks* picks = tree->GetComponent<Picks>();
    // Entries that lead nowhere keep their place, so the index of those after them does not shift.
    ASSERT_EQ(picks->nodes.size(), 4u);
    EXPECT_EQ(picks->nodes[0].Get(), tree->Find("B"));
    EXPECT_EQ(picks->nodes[1].Get(), tree->Find("A"));
    EXPECT_EQ(picks->nodes[2].Get(), nullptr) << "a missing node reads as none";
    EXPECT_EQ(picks->nodes[3].Get(), nullptr);
    ASSERT_EQ(picks->labels.size(), 1u);
    // The same kind of path gives the Text on node A here, because the list holds references to
    // Text.
    EXPECT_EQ(picks->labels[0].Get(), tree->Find("A")->GetComponent<eng::Text>());

    const Json saved = eng::SceneLoader::SaveTree(*tree);
    // Once unresolved, the path "Missing" is lost: it is saved as null, just like the entry that
    // was null from the start.
    EXPECT_EQ(saved["components"][0]["nodes"], Json::parse(R"(["B", "A", null, null])"));
    std::unique_ptr<eng::Node> again = eng::SceneLoader::BuildTree(saved, "Saved.json", error);
    ASSERT_NE(again, nullptr) << error;
    // The second tree must refer to its own node A, not to that of the first.
    EXPECT_EQ(again->GetComponent<Picks>()->nodes[1].Get(), again->Find("A"));
}

TEST_F(ComponentFieldsTest, AListOfReferencesThatIsNoListFailsTheLoadNamingTheField) {
    // Registered here as well, so this test does not depend on the one above having run.
    eng::RegisterWithFields<Picks>("Picks");
    const Json j = Json::parse(R"({"name": "Root", "components": [{"type": "Picks", "nodes": "A"}]})");
    std::string error;
    EXPECT_EQ(eng::SceneLoader::BuildTree(j, "View.json", error), nullptr);
    EXPECT_NE(error.find("field 'nodes': expected a list of node paths"), std::string::npos) << error;
}

} // namespace engtest

// The settings of a panel asset: loading them and the background colour they give.
#include "framework/ui/UIPanelBehaviour.h"

#include "engine/scene/Instantiate.h"
#include "framework/ui/UIFixture.h"

using BrineFramework::UIPanelBehaviour;
using fwtest::Json;

namespace {

class UIPanelBehaviourTest : public fwtest::UIFixture {};

TEST_F(UIPanelBehaviourTest, PanelSettingsLoadAndABadPanelTypeIsRefused) {
    Json asset = Json::parse(fwtest::PanelAsset(
        "P", {.type = 1, .hasBg = true, .bgShow = 2, .bgClick = 4, .thickness = 12, .animNode = true}));
    // Component 1 is the panel behaviour in the generated asset. The colour is written straight
    // into its JSON, under the same field name that the loader reads.
    asset["components"][1]["m_CustomBgColor"] = {0.1, 0.2, 0.3, 0.4};
    eng::Node* node = eng::InstantiateFromJson(asset, nullptr, "panel");
    ASSERT_NE(node, nullptr);
    const auto* b = node->GetComponent<UIPanelBehaviour>();
    EXPECT_EQ(b->PanelType(), BrineFramework::UIPanelType::Popup);
    EXPECT_TRUE(b->hasBg());
    EXPECT_EQ(b->bgClickEventType(), BrineFramework::UIPanelBgClickEventType::Custom);
    EXPECT_EQ(b->thickness(), 12);
    EXPECT_EQ(b->AnimNodeRt(), node->Find("Content")->GetComponent<eng::RectTransform>());
    EXPECT_EQ(b->bgColor(), (eng::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(b->m_OpElementList.size(), 2U);

    // Only this field differs from the asset that loaded above, so the refusal must come from it.
    // The whole instantiation gives null, not a node with a default type.
    asset["components"][1]["m_PanelType"] = 9;
    EXPECT_EQ(eng::InstantiateFromJson(asset, nullptr, "panel"), nullptr);
    EXPECT_TRUE(m_log.Contains("field 'm_PanelType': 9 is out of range"));
}

TEST_F(UIPanelBehaviourTest, BackgroundColourByShowType) {
    struct Case {
        int showType;
        eng::Color color;
    };
    // Type 0 is fully transparent, 1 is black at 0.7 opacity and 2 takes the custom colour. Other
    // values, here 3 and -1, end in opaque white.
    const Case cases[] = {{0, {0.0f, 0.0f, 0.0f, 0.0f}},
                          {1, {0.0f, 0.0f, 0.0f, 0.7f}},
                          {2, {0.2f, 0.4f, 0.6f, 0.8f}},
                          {3, {1.0f, 1.0f, 1.0f, 1.0f}},
                          {-1, {1.0f, 1.0f, 1.0f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showType);
        UIPanelBehaviour b;
        // The custom colour is set in every round, so a type other than 2 that wrongly used it
        // would be noticed.
        b.m_CustomBgColor = {0.2f, 0.4f, 0.6f, 0.8f};
        // The cast sets the value directly and so passes by the range check of the asset loader,
        // which lets -1 reach bgColor.
        b.m_BgShowType = static_cast<BrineFramework::UIPanelBgShowType>(c.showType);
        EXPECT_EQ(b.bgColor(), c.color);
    }
}

} // namespace

/*
 * Checks what installing the UI provides: component types that can be found by name and a UI phase
 * that handles input within the frame. The first test takes each listed type through load, save,
 * load and save. The second injects the press and the release by hand to see in which frame the
 * click arrives.
 */
#include "engine/ui/UiSetup.h"

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

using Json = nlohmann::ordered_json;

// The type names as they stand in view assets. A new component type is covered by adding its name
// here.
const char* const NAMES[] = {
    "RectTransform",
    "Canvas",
    "CanvasScaler",
    "CanvasGroup",
    "GraphicRaycaster",
    "Image",
    "RawImage",
    "Text",
    "Button",
    "Toggle",
    "ToggleGroup",
    "Slider",
    "ScrollRect",
    "InputField",
    "HorizontalLayoutGroup",
    "VerticalLayoutGroup",
    "GridLayoutGroup",
    "LayoutElement",
    "ContentSizeFitter",
    "Mask",
    "RectMask2D",
    "Camera",
    "BoxCollider",
};

class UiModuleTest : public UiFixture {};

TEST_F(UiModuleTest, EveryViewAssetComponentLoadsAndSavesTheSame) {
    for (const char* name : NAMES) {
        SCOPED_TRACE(name);
        ASSERT_NE(eng::ComponentRegistry::Find(name), nullptr);
        Json node = Json::parse(R"({"name": "N", "components": [{"type": "RectTransform"}]})");
        // The node already has a RectTransform, so that type is not added twice.
        if (std::string(name) != "RectTransform") {
            node["components"].push_back({{"type", name}});
        }
        std::string error;
        auto first = eng::SceneLoader::BuildTree(node, "probe.json", error);
        ASSERT_NE(first, nullptr) << error;
        const Json saved = eng::SceneLoader::SaveTree(*first);
        auto second = eng::SceneLoader::BuildTree(saved, "probe.json", error);
        ASSERT_NE(second, nullptr) << error;
        // Compared with the first save, not with the input, which names only the types and no
        // fields.
        EXPECT_EQ(eng::SceneLoader::SaveTree(*second).dump(), saved.dump());
    }
}

TEST_F(UiModuleTest, UiPhaseRoutesTheTapOfTheFrameItArrives) {
    int clicks = 0;
    MakeButton(MakeCanvas(), "Ok", {}, {100, 100}, &clicks);
    eng::Input::InjectPointerDown(Center());
    Step();
    // A press alone is no click. The release must give one within its own single step. The
    // fixture's Tap would not show this, as it runs three frames.
    EXPECT_EQ(clicks, 0);
    eng::Input::InjectPointerUp(Center());
    Step();
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engtest

// The shipped main menu view: the level map's chunk templates, the door and title animations, the story button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/views/ViewAssetJson.h"

namespace {

using viewtest::Child;
using viewtest::Component;
using viewtest::Json;

// Reads the main menu's asset as plain JSON and checks the nodes and components that the menu's
// behaviours rely on, without building the view. The helpers return pointers into the parsed
// document, so each test keeps its own copy alive and asserts a pointer before following it.
const std::filesystem::path ASSETS = std::filesystem::path(MAHJONG_SOURCE_DIR) / "assets";

Json LoadView() {
    std::ifstream file(ASSETS / "GameRes/Prefabs/MainMenu/UIMainMenuView.json");
    return Json::parse(file);
}

// Swaps the leading "Assets/", 7 characters, for the source tree's asset folder. An empty or
// otherwise rooted path returns false, so a sprite that was never set fails as well.
bool SpriteExists(const std::string& assetPath) {
    return assetPath.starts_with("Assets/") && std::filesystem::exists(ASSETS / assetPath.substr(7));
}

TEST(UIMainMenuView, EveryChunkTemplateHoldsLevelButtonsWithTheirPartsAndAStartCap) {
    const Json view = LoadView();
    const Json* map = Child(view, "Map");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(Component(*map, "MapBehavior"), nullptr);
    EXPECT_NE(Component(*map, "RectMask2D"), nullptr) << "chunks beyond the map's rectangle are clipped";
    const Json& settings = *Component(*map, "MapBehavior");
    // The three offsets must rise strictly: first chunk, then current level, then last level.
    // Equal values fail too.
    EXPECT_LT(settings["firstChunkMaxLevelVerticalOffset"].get<float>(),
              settings["currentLevelVerticalOffset"].get<float>());
    EXPECT_LT(settings["currentLevelVerticalOffset"].get<float>(), settings["lastLevelVerticalOffset"].get<float>());
    const Json* templates = Child(*map, "Templates");
    ASSERT_NE(templates, nullptr);
    ASSERT_GE(templates->at("children").size(), 3u);
    for (const Json& chunk : templates->at("children")) {
        SCOPED_TRACE(chunk.value("name", ""));
        EXPECT_NE(Component(chunk, "MapChunkBehavior"), nullptr);
        const Json* background = Component(chunk, "Image");
        ASSERT_NE(background, nullptr);
        EXPECT_TRUE(SpriteExists(background->value("sprite", "")));
        EXPECT_NE(Child(chunk, "Bottom"), nullptr);
        int levels = 0;
        for (const Json& level : chunk["children"]) {
            const Json* behaviour = Component(level, "MapLevelBehavior");
            // A chunk also holds children that are no level buttons, such as Bottom; these are
            // skipped and not counted.
            if (behaviour == nullptr) {
                continue;
            }
            ++levels;
            SCOPED_TRACE(level.value("name", ""));
            // The sprite changes with the level's state, so all three files must exist even though
            // a button shows one at a time.
            for (const char* state : {"reachedSprite", "openedSprite", "closedSprite"}) {
                EXPECT_TRUE(SpriteExists(behaviour->value(state, ""))) << state;
            }
            const Json* button = Child(level, "Button");
            const Json* label = Child(level, "Label");
            const Json* circle = Child(level, "Circle");
            // All three parts are asserted together because the lines below dereference each of
            // them.
            ASSERT_TRUE(button != nullptr && label != nullptr && circle != nullptr);
            EXPECT_NE(Component(*button, "Button"), nullptr);
            EXPECT_NE(Component(*label, "Text"), nullptr);
            EXPECT_NE(Component(*circle, "Image"), nullptr);
        }
        EXPECT_GT(levels, 0) << "a template without buttons would be refused";
    }
}

TEST(UIMainMenuView, TheBackgroundCarriesTheDoorAndTheTitleItsAnimationAndTheStoryButtonItsOpener) {
    const Json view = LoadView();
    const Json* bg = Child(view, "bgSkeleton");
    ASSERT_NE(bg, nullptr);
    EXPECT_NE(Component(*bg, "UISkeletonView"), nullptr);
    // The door is made of two separate nodes, and both must sit directly under the background.
    EXPECT_NE(Child(*bg, "DoorLeft"), nullptr);
    EXPECT_NE(Child(*bg, "DoorRight"), nullptr);
    const Json* title = Child(view, "titleSkeleton");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(Component(*title, "UISkeletonView"), nullptr);
    const Json* group = Child(*Child(view, "safeArea"), "buttonGroup");
    ASSERT_NE(group, nullptr);
    const Json* story = Child(*group, "StoryBookBtn");
    ASSERT_NE(story, nullptr);
    // The opener and the clickable Button must be on the same node.
    EXPECT_NE(Component(*story, "PhotoPanelButton"), nullptr);
    EXPECT_NE(Component(*story, "Button"), nullptr);
}

} // namespace

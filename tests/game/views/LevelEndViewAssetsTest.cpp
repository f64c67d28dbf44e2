// The level-end views ship their assets, and the components on them name nodes that exist in the asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/views/ViewAssetJson.h"
#include "game/views/ViewBindingCatalog.h"

namespace {

using viewtest::FileOf;
using viewtest::Json;
using viewtest::NodeAt;

} // namespace

// Looks up each binding in the catalog, opens the asset it points to and parses it as JSON. Where
// a component is named, every text stored on it is then resolved as a node path from the asset's
// root, so a renamed or removed node fails here.
TEST(LevelEndViewAssets, EachViewShipsItsAssetAndItsComponentsNameNodesOfIt) {
    struct Case {
        const char* binding;
        const char* component; ///< the component whose node references are checked; "" for none
    };
    const Case cases[] = {{"CoinPanelBase", "CoinPanelBehaviour"}, {"DifficultyShowBase", "DifficultyShow"},
                          {"UIGameOverBase", ""},                  {"UITipsDlgBase", "UITipsDlg"},
                          {"GuideMaskBase", "GuideController"},    {"EncouragePlayEffectBase", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        const ViewBinding* b = FindViewBinding(c.binding);
        ASSERT_NE(b, nullptr);
        // These views are bound as widgets, not as panels.
        EXPECT_FALSE(b->isPanel);
        std::ifstream in(FileOf(b->viewAssetPath));
        ASSERT_TRUE(in.good()) << b->viewAssetPath;
        const Json root = Json::parse(in);
        if (std::string(c.component).empty()) {
            continue;
        }
        const Json* component = viewtest::Component(root, c.component);
        ASSERT_NE(component, nullptr);
        for (const auto& [key, value] : component->items()) {
            // A single value is wrapped in an array, so lone references and lists of them go
            // through the same loop.
            const Json paths = value.is_array() ? value : Json::array({value});
            for (const Json& path : paths) {
                // Numbers and flags are skipped, and "type" holds the component's own name. Any
                // other text on these components must be a node path.
                if (path.is_string() && key != "type") {
                    EXPECT_NE(NodeAt(root, path.get<std::string>()), nullptr) << key << ": " << path;
                }
            }
        }
    }
}

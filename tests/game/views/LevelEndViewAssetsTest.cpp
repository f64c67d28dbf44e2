// The level-end views ship their assets, and the components on them name nodes that exist in the asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/views/ViewBindingCatalog.h"

namespace {

using Json = nlohmann::ordered_json;

std::filesystem::path FileOf(const std::string& assetPath) {
    return std::filesystem::path(MAHJONG_SOURCE_DIR) / "assets" / assetPath.substr(std::string("Assets/").size());
}

const Json* NodeAt(const Json& root, const std::string& path) {
    const Json* node = &root;
    std::size_t start = 0;
    while (node != nullptr && start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Json* next = nullptr;
        if (node->contains("children")) {
            for (const Json& child : (*node)["children"]) {
                if (child.value("name", "") == name) {
                    next = &child;
                }
            }
        }
        node = next;
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return node;
}

} // namespace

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
        EXPECT_FALSE(b->isPanel);
        std::ifstream in(FileOf(b->viewAssetPath));
        ASSERT_TRUE(in.good()) << b->viewAssetPath;
        const Json root = Json::parse(in);
        if (std::string(c.component).empty()) {
            continue;
        }
        const Json* component = nullptr;
        for (const Json& comp : root["components"]) {
            if (comp.value("type", "") == c.component) {
                component = &comp;
            }
        }
        ASSERT_NE(component, nullptr);
        for (const auto& [key, value] : component->items()) {
            const Json paths = value.is_array() ? value : Json::array({value});
            for (const Json& path : paths) {
                if (path.is_string() && key != "type") {
                    EXPECT_NE(NodeAt(root, path.get<std::string>()), nullptr) << key << ": " << path;
                }
            }
        }
    }
}

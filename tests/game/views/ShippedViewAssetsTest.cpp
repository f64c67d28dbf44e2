// Every shipped view asset against its binding class: element names, component kinds and their order,
// the behaviour's kind, and every sprite it draws.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/views/ViewAssetJson.h"
#include "game/views/ViewBindingCatalog.h"

namespace {

using viewtest::Child;
using viewtest::FileOf;
using viewtest::Json;
using viewtest::NodeAt;

// Compares the shipped JSON assets with the binding catalog without building any view. A binding
// field holds an element index and a component index; the first picks an entry of the behaviour's
// element list, the second a component key in that entry, and both must lead to a real node with
// that component. Sprites are checked by walking the whole tree. The last test compares widgets
// copied into panels with their own assets, since the copies would otherwise drift apart
// unnoticed.
int CountOfType(const Json& node, const std::string& type) {
    int n = 0;
    for (const Json& c : node["components"]) {
        n += c.value("type", "") == type;
    }
    return n;
}

// Walks the node and its children depth first, building a readable path for the failure text. A
// component without a sprite, or with an empty one, passes.
void CheckSprites(const Json& node, const std::string& where) {
    for (const Json& c : node["components"]) {
        const std::string sprite = c.value("sprite", "");
        EXPECT_TRUE(sprite.empty() || std::filesystem::exists(FileOf(sprite))) << where << ": " << sprite;
    }
    if (node.contains("children")) {
        for (const Json& child : node["children"]) {
            CheckSprites(child, where + "/" + child.value("name", ""));
        }
    }
}

// Finds the behaviour by its element list rather than by its type, because the type is what the
// caller checks. The pointer leads into the given JSON, which must outlive it; null means the node
// has no behaviour.
const Json* Behaviour(const Json& root) {
    for (const Json& c : root["components"]) {
        if (c.contains("m_OpElementList")) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace

TEST(ShippedViewAssets, EveryShippedAssetBindsEachFieldToItsNamedElementAndKind) {
    int checked = 0;
    for (const ViewBinding& b : AllViewBindings()) {
        const std::filesystem::path file = FileOf(b.viewAssetPath);
        // A view with no asset file is passed over here, so the minimum at the end of the test
        // keeps it from passing with nothing checked.
        if (!std::filesystem::exists(file)) {
            continue;
        }
        SCOPED_TRACE(b.className);
        ++checked;
        std::ifstream in(file);
        const Json root = Json::parse(in);
        const Json* behaviour = Behaviour(root);
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ((*behaviour)["type"], b.isPanel ? "UIPanelBehaviour" : "UIWidgetBehaviour");
        const Json& elements = (*behaviour)["m_OpElementList"];
        for (const ViewBindingField& f : b.fields) {
            SCOPED_TRACE(f.name);
            // The index must be checked before use, since reading past the end of a constant JSON
            // array is undefined.
            ASSERT_LT(f.elementIndex, static_cast<int>(elements.size()));
            const Json& element = elements[f.elementIndex];
            const std::string target = element["m_Target"];
            // Takes the last part of the path: "safeArea/buttonGroup" gives "buttonGroup". Without
            // a slash, rfind returns npos, adding 1 wraps to 0 and the whole text is kept.
            std::string last = target.substr(target.rfind('/') + 1);
            std::string named = f.element;
            if (target.empty()) { // the root: the view's own name, first letter in either case
                last = root.value("name", "");
                last[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(last[0])));
                named[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(named[0])));
            }
            EXPECT_EQ(last, named) << "the element at this index is another control";
            ASSERT_LT(f.componentIndex, static_cast<int>(element["m_ComponentList"].size()));
            std::string key = element["m_ComponentList"][f.componentIndex];
            // A number after '#' picks one of several components of the same type, counted from 0:
            // "Image#1" is the second Image, and plain "Image" means the first.
            const std::size_t hash = key.find('#');
            const int nth = hash == std::string::npos ? 0 : std::stoi(key.substr(hash + 1));
            key = key.substr(0, hash);
            EXPECT_EQ(key, f.componentType);
            const Json* node = NodeAt(root, target);
            ASSERT_NE(node, nullptr) << target;
            // The number is zero-based, so the node needs more components of the type than that
            // number: "#1" needs at least two.
            EXPECT_GT(CountOfType(*node, f.componentType), nth) << target;
        }
        CheckSprites(root, b.className);
    }
    EXPECT_GE(checked, 12);
}

TEST(ShippedViewAssets, TheDialogsShipTheirAssets) {
    const char* classes[] = {"AlertDlgBase",      "CommonDlgBase",         "CommonDlgTwoBase",
                             "NoNetHintDlgBase",  "UIApplyNotificationDlgBase", "UIRatesDlgBase",
                             "UIQuitGameDlgBase", "UIAdBreakDlgBase",      "UIPackNoAdPanelBase",
                             "UIPackNoAdGetDlgBase", "UIShopGetDlgBase",   "ShopFreeCoinDlgBase"};
    for (const char* name : classes) {
        SCOPED_TRACE(name);
        const ViewBinding* b = FindViewBinding(name);
        // Unlike the test above, a missing file is a failure for these dialogs.
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(std::filesystem::exists(FileOf(b->viewAssetPath))) << b->viewAssetPath;
    }
}

namespace {

/// The element list of a behaviour as (path relative to base, component keys).
std::vector<std::pair<std::string, Json>> Elements(const Json& behaviour, const std::string& base) {
    std::vector<std::pair<std::string, Json>> out;
    for (const Json& e : behaviour["m_OpElementList"]) {
        std::string target = e["m_Target"];
        // Makes paths inside an embedded widget comparable with those of its own asset: with base
        // "a/b", "a/b/c" becomes "c" and "a/b" itself becomes the empty path of the root.
        if (!base.empty() && target.starts_with(base)) {
            target = target.size() == base.size() ? "" : target.substr(base.size() + 1);
        }
        out.emplace_back(target, e["m_ComponentList"]);
    }
    return out;
}

// Recurses through a panel and compares each embedded widget with the asset of the same name. The
// empty path marks the panel's root, which is no embedded copy. Nodes without a matching widget
// binding or asset file are passed over, and checked counts the comparisons really made.
void CheckEmbeddedWidgets(const Json& node, const std::string& path, int& checked) {
    const Json* behaviour = Behaviour(node);
    const std::string name = node.value("name", "");
    if (!path.empty() && behaviour != nullptr && (*behaviour)["type"] == "UIWidgetBehaviour") {
        std::string cls = name;
        // Class names start with a capital while node names may not: a node "coinPanel" is looked
        // up as "CoinPanelBase".
        cls[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cls[0])));
        const ViewBinding* b = FindViewBinding(cls + "Base");
        if (b != nullptr && !b->isPanel && std::filesystem::exists(FileOf(b->viewAssetPath))) {
            SCOPED_TRACE(path);
            std::ifstream in(FileOf(b->viewAssetPath));
            const Json own = Json::parse(in);
            // The order of elements and of component keys counts too, because bindings address
            // both by index.
            EXPECT_EQ(Elements(*behaviour, path), Elements(*Behaviour(own), "")) << "the copy differs from " << name;
            ++checked;
        }
    }
    if (node.contains("children")) {
        for (const Json& child : node["children"]) {
            // The root's own name is left out of the path, so paths start at its children, as the
            // targets in the element list do.
            CheckEmbeddedWidgets(child, (path.empty() ? "" : path + "/") + child.value("name", ""), checked);
        }
    }
}

} // namespace

TEST(ShippedViewAssets, WidgetsPlacedInsideAPanelListTheirOwnAssetsElements) {
    int checked = 0;
    for (const ViewBinding& b : AllViewBindings()) {
        const std::filesystem::path file = FileOf(b.viewAssetPath);
        if (!b.isPanel || !std::filesystem::exists(file)) {
            continue;
        }
        std::ifstream in(file);
        CheckEmbeddedWidgets(Json::parse(in), "", checked);
    }
    // Guards against a run in which no embedded widget was recognised and so nothing was compared.
    EXPECT_GE(checked, 4) << checked;
}

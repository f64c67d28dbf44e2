/*
 * Tests the catalogue of view bindings with view assets made in memory from the catalogue's own
 * field lists, so a view can be built without its shipped asset. A binding goes through AssetOf to
 * a JSON tree, the tree is instantiated under a canvas, and the view is created on the root's
 * UIViewBehaviour. The tests then compare the view's fields and event listeners with what the
 * component order on each node predicts. Two table tests hold chosen classes to fixed names,
 * indices and types, and small recording views show that bound controls reach the virtual hooks.
 * The component types must be registered before any asset is instantiated. The last test writes
 * such an asset to disk and opens it through the UI module.
 */
#include "game/views/ViewBindingCatalog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimComponents.h"
#include "game/meta/LocalizedText.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "framework/FrameworkComponents.h"
#include "framework/ui/FrameworkUiComponents.h"
#include "framework/ui/UIFixture.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIViewBehaviour.h"
#include "framework/ui/controls/TToggle.h"
#include "game/views/AnnouncementDlgBase.h"
#include "game/views/BoxAwardTipBase.h"
#include "game/views/FormationUIBase.h"
#include "game/views/PlayerDlgBase.h"
#include "game/views/PopUpGiftBase.h"
#include "game/views/RolePiecesCompoundDlgBase.h"
#include "engine/ui/UiFixture.h"

using meta::LocalizedText;

namespace {

using Json = nlohmann::ordered_json;
using BrineFramework::PanelLayer;
using BrineFramework::UIView;

// Tested as a prefix of the asset paths; its trailing slash keeps a sibling folder with a longer
// name from matching.
constexpr const char* PREFABS = "Assets/GameRes/Prefabs/";

/// The view's name: the asset's file name without its extension.
std::string ViewName(const ViewBinding& b) {
    // For "Assets/GameRes/Prefabs/Home/BottomDot.json" the first cut leaves "BottomDot.json" and
    // the second "BottomDot". A path without a slash is kept whole, because npos + 1 wraps to 0.
    std::string path = b.viewAssetPath;
    path = path.substr(path.rfind('/') + 1);
    return path.substr(0, path.rfind('.'));
}

/// A view asset made from the class's own fields: one child node per element, named after it and
/// carrying a rectangle and the element's components in order; the root's behaviour lists them.
Json AssetOf(const ViewBinding& b) {
    Json elements = Json::array();
    Json children = Json::array();
    // The header has no increment: the second inner loop moves i past all fields of one element.
    // This relies on the fields of an element standing next to each other in the list; a split
    // group would give two nodes of the same name.
    for (std::size_t i = 0; i < b.fields.size();) {
        const ViewBindingField& first = b.fields[i];
        Json components = Json::array();
        Json keys = Json::array();
        std::map<std::string, int> seen;
        bool exportsRect = false;
        // Looks ahead over the element's fields without moving i, because whether a rectangle must
        // be added has to be known before the first component is written.
        for (std::size_t j = i; j < b.fields.size() && b.fields[j].elementIndex == first.elementIndex; ++j) {
            exportsRect = exportsRect || std::string(b.fields[j].componentType) == "RectTransform";
        }
        // A rectangle added here gets no key, since no field refers to it. When a field does
        // export the rectangle, the loop below writes it at that field's place, and adding another
        // would give the node two.
        if (!exportsRect) {
            components.push_back({{"type", "RectTransform"}});
        }
        for (; i < b.fields.size() && b.fields[i].elementIndex == first.elementIndex; ++i) {
            const std::string type = b.fields[i].componentType;
            // Counts the earlier components of this type on the element, so the first gets the
            // plain type name as its key and later ones a number: two Images become "Image" and
            // "Image#1".
            const int n = seen[type]++;
            components.push_back({{"type", type}});
            keys.push_back(n == 0 ? type : type + "#" + std::to_string(n));
        }
        // The behaviour's list and the child nodes are filled in step, so the position in
        // m_OpElementList equals the position of the element's node among the children.
        elements.push_back({{"m_Target", first.element}, {"m_ComponentList", keys}});
        children.push_back({{"name", first.element}, {"components", components}});
    }
    // The behaviour's type is what tells a panel's asset from a widget's; the rest of the tree has
    // the same form for both.
    Json behaviour = {{"type", b.isPanel ? "UIPanelBehaviour" : "UIWidgetBehaviour"}, {"m_OpElementList", elements}};
    return {{"name", ViewName(b)},
            {"components", Json::array({{{"type", "RectTransform"}}, behaviour})},
            {"children", children}};
}

/// The component a field must hold: the n-th of its type on the element's node.
eng::Component* ExpectedComponent(eng::Node& root, const ViewBinding& b, std::size_t index) {
    // Works out the component from the field list and the node alone, without asking the view, so
    // it can serve as an independent check of what the binding stored.
    const ViewBindingField& f = b.fields[index];
    int wanted = 0;
    for (std::size_t j = 0; j < index; ++j) {
        // Adds 1 for each earlier field with the same element and the same type. The types are
        // compared as text, not as pointers, because one side is made a std::string.
        wanted += b.fields[j].elementIndex == f.elementIndex && std::string(b.fields[j].componentType) == f.componentType;
    }
    // An element that is not found leaves node null; the loop condition then fails at once and the
    // result is null, which the caller asserts against.
    eng::Node* node = root.Find(f.element);
    for (int c = 0; node != nullptr && c < node->componentCount(); ++c) {
        eng::Component* component = node->GetComponentAt(c);
        // The count goes down only on a matching type, because && skips the decrement otherwise.
        // For the second Image of an element wanted starts at 1: the first Image takes it to 0 and
        // the second is returned.
        if (component->TypeName() == f.componentType && wanted-- == 0) {
            return component;
        }
    }
    return nullptr;
}

/// Listeners on the event a binding listens to; -1 for a control without one.
int ListenerCount(const eng::Component* c) {
    // The casts also accept derived controls, so a TToggle is counted by the Toggle branch below.
    if (const auto* b = dynamic_cast<const eng::Button*>(c)) {
        return static_cast<int>(b->onClick.Count());
    }
    if (const auto* t = dynamic_cast<const eng::Toggle*>(c)) {
        return static_cast<int>(t->onValueChanged.Count());
    }
    if (const auto* i = dynamic_cast<const eng::InputField*>(c)) {
        return static_cast<int>(i->onValueChanged.Count());
    }
    if (const auto* s = dynamic_cast<const eng::Slider*>(c)) {
        return static_cast<int>(s->onValueChanged.Count());
    }
    if (const auto* r = dynamic_cast<const eng::ScrollRect*>(c)) {
        return static_cast<int>(r->onValueChanged.Count());
    }
    // Distinct from 0, which means a control that has an event but no listener yet. The binding
    // test uses the sign to decide whether a field should be bound at all.
    return -1;
}

/// Listeners a control has before any view binds it (a TToggle's own).
int OwnListeners(const eng::Component* c) { return dynamic_cast<const BrineFramework::TToggle*>(c) != nullptr ? 1 : 0; }

// Gives each test a fresh canvas and the registered component types. Instantiate makes only the
// nodes, while Build also creates a recording view on them.
class ViewBindingCatalogTest : public engtest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Keeps log output off the console for the length of a test; TearDown turns it back on for
        // the tests that follow.
        eng::Log::SetConsole(false);
        // The assets name their components by type text, so the types have to be registered before
        // the first Instantiate call.
        BrineFramework::FrameworkComponents::Register();
        BrineFramework::RegisterFrameworkUiComponents();
        eng::RegisterAnimComponents(); // the animation players some views bind
        LocalizedText::Register();     // and the meta views' own components
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // The base fixture is taken down first, so what it logs while doing so also stays off the
        // console.
        UiFixture::TearDown();
        eng::Log::SetConsole(true);
    }

    /// An instance of the class's asset under the canvas.
    eng::Node* Instantiate(const ViewBinding& b) {
        return eng::InstantiateFromJson(AssetOf(b), canvas, b.className);
    }
    /// A view of class T built on an instance of its asset.
    template <class T> std::shared_ptr<T> Build() {
        // The catalogue is looked up by the name of the Binding alias, not of T: the test class
        // PopUpGift is found through "PopUpGiftBase". A class passed to Build must therefore
        // declare Binding.
        const ViewBinding* b = FindViewBinding(BrineFramework::SimpleTypeName<typename T::Binding>());
        eng::Node* node = b != nullptr ? Instantiate(*b) : nullptr;
        auto view = std::make_shared<T>();
        UIView& base = *view; // the panel's own Create forms hide the base's
        // The null check on node comes first and also guards b, because node can only be non-null
        // when the binding was found.
        if (node == nullptr || !base.Create(b->className, canvas, node->GetComponent<BrineFramework::UIViewBehaviour>())) {
            // ADD_FAILURE records the failure but does not end the test, so callers must still
            // assert that the returned view is not null before using it.
            ADD_FAILURE() << "cannot build " << BrineFramework::SimpleTypeName<T>();
            return nullptr;
        }
        return view;
    }

    // The parent of every instance a test makes, and the node whose child count shows whether a
    // destroyed view took its node along.
    eng::Node* canvas = nullptr;
};

// Runs one full cycle of create, compare, destroy and compare again for each catalogue entry. A
// failed ASSERT ends the whole loop, so later classes are not checked in that run.
TEST_F(ViewBindingCatalogTest, EveryClassBindsEachFieldToItsPlaceAndUnbindingEmptiesFieldsAndListeners) {
    ASSERT_GE(AllViewBindings().size(), 164u); // the 164 views the game never opens, then its own
    for (const ViewBinding& b : AllViewBindings()) {
        SCOPED_TRACE(b.className);
        eng::Node* root = Instantiate(b);
        ASSERT_NE(root, nullptr);
        std::shared_ptr<UIView> view = b.make();
        ASSERT_TRUE(view->Create(b.className, canvas, root->GetComponent<BrineFramework::UIViewBehaviour>()));

        // The values come back in the same order as b.fields, which lets one index serve the
        // stored component, its description and the expected component.
        std::vector<eng::Ref<eng::Component>> fields = b.readFields(*view);
        ASSERT_EQ(fields.size(), b.fields.size());
        std::vector<std::pair<eng::Component*, int>> bound; ///< with the listeners that are not the view's
        for (std::size_t i = 0; i < fields.size(); ++i) {
            SCOPED_TRACE(b.fields[i].name);
            eng::Component* expected = ExpectedComponent(*root, b, i);
            ASSERT_NE(expected, nullptr);
            EXPECT_EQ(fields[i].Get(), expected);
            // The count is -1 for a control without an event, so the next check ties the sign to
            // the bound flag in both directions: an unbound button fails just as a bound Image
            // does.
            const int listeners = ListenerCount(expected);
            EXPECT_EQ(listeners >= 0, b.fields[i].bound) << "exactly the controls with an event are bound";
            if (b.fields[i].bound) {
                // The view must add exactly one listener. A TButton goes from 0 to 1, and a
                // TToggle from its own 1 to 2; binding twice would show up here as one too many.
                EXPECT_EQ(listeners, OwnListeners(expected) + 1);
                bound.emplace_back(expected, OwnListeners(expected));
            }
        }

        // Only the binding is ended here. The shared pointer still owns the view object, so its
        // fields can be read again below.
        view->Destroy();
        for (const eng::Ref<eng::Component>& f : b.readFields(*view)) {
            EXPECT_TRUE(f == nullptr) << "a field still refers to a component";
        }
        // The controls are held as raw pointers and must be read before the Step below, after
        // which their node is expected to be gone.
        for (const auto& [control, others] : bound) {
            EXPECT_EQ(ListenerCount(control), others) << control->node()->name() << ": only the view's listener goes";
        }
        // The node's removal is checked only after a frame has run. An empty canvas also means the
        // next class starts without leftovers from this one.
        Step();
        EXPECT_EQ(canvas->childCount(), 0) << "the view's node goes with it";
    }
}

// Checks the facts that hold for a whole class and need no instance: the views are made but not
// created on a node.
TEST_F(ViewBindingCatalogTest, EveryClassHasItsKindItsAssetPathAndStartsOnTheBlockLayer) {
    std::set<std::string> names;
    int toggles = 0;
    for (const ViewBinding& b : AllViewBindings()) {
        SCOPED_TRACE(b.className);
        // insert reports false for a name already in the set, so two entries with the same class
        // name fail at the second one.
        EXPECT_TRUE(names.insert(b.className).second);
        std::shared_ptr<UIView> view = b.make();
        // The real base class is compared with the flag, since AssetOf chooses the behaviour type
        // from the flag alone.
        EXPECT_EQ(dynamic_cast<BrineFramework::UIPanel*>(view.get()) != nullptr, b.isPanel);
        EXPECT_EQ(view->Layer(), PanelLayer::Block);
        // A layer other than the starting one is set, so the second read proves that the value is
        // stored and not a constant.
        view->SetLayer(PanelLayer::Tips);
        EXPECT_EQ(view->Layer(), PanelLayer::Tips);
        const std::string path = view->ViewAssetPath();
        EXPECT_EQ(path, b.viewAssetPath);
        // With a start position of 0, rfind can only match at the beginning, which makes this a
        // prefix test that does not search the rest of the path.
        EXPECT_EQ(path.rfind(PREFABS, 0), 0u);
        // Ties the class name to the file name: ".../BottomDot.json" must belong to
        // "BottomDotBase".
        EXPECT_EQ(ViewName(b) + "Base", b.className);
        EXPECT_EQ(path.substr(path.size() - 5), ".json");
        for (const ViewBindingField& f : b.fields) {
            // The comparison adds 1 or 0. The total after the loop covers the whole catalogue, so
            // adding or removing a single TToggle field in any class means changing the number
            // there.
            toggles += std::string(f.componentType) == "TToggle";
        }
    }
    EXPECT_EQ(toggles, 58);
}

/// The fields of a class that bind an event, in field order.
std::vector<std::string> BoundFields(const ViewBinding& b) {
    // Keeps the order of the field list, because the test below compares whole sequences: a right
    // set of names in a wrong order fails.
    std::vector<std::string> out;
    for (const ViewBindingField& f : b.fields) {
        if (f.bound) {
            out.emplace_back(f.name);
        }
    }
    return out;
}

TEST_F(ViewBindingCatalogTest, ClassesBindTheirEventsInElementOrder) {
    using Names = std::vector<std::string>;
    // One class with its kind and the exact sequence of its bound fields; an empty list claims
    // that the class binds no event at all.
    struct Case {
        const char* className;
        bool isPanel;
        int fieldCount; ///< -1: not checked
        Names bound;
    };
    // The sequences follow the elements, not the numbers in the names: FormationUIBase has
    // toggle_5 and toggle_6 before toggle_3. Sorting a list here would break the comparison.
    const Case cases[] = {
        {"EliteChallengeUIObjBase", true, -1,
         {"changeBtn", "numberBtn", "scrollViewStar", "closeButton", "scrollViewCell", "rankBtn"}},
        {"TrialUIObjBase", true, -1, {"rankBtn", "clearBtn", "blessBtn", "formationBtn", "closeButton"}},
        {"WorldBossUIObjBase", true, 12,
         {"rankBtn", "rewardBtn", "exchangeBtn", "formationBtn", "challengeBtn", "closeButton"}},
        {"DailyCopyUIObjBase", false, -1, {"addNum", "formationButton", "clearAllBtn"}},
        {"DailyCopyBase", true, -1, {"closeButton"}},
        {"EquipStarSuccesDlgBase", true, 1, {}},
        {"HomeUIBase", true, -1, {}},
        {"EquipStarDescBase", false, -1, {}},
        {"EquipUpStarDescBase", false, -1, {}},
        {"RolePiecesCompoundDlgBase", true, -1,
         {"inputField", "subtractButton", "plusButton", "maxButton", "compoundButton", "closeButton"}},
        {"UseItemDlgBase", true, -1, {"inputField", "subtractButton", "plusButton", "maxButton", "useButton", "closeButton"}},
        {"FormationUIBase", true, -1,
         {"offButton", "saveButton", "closeButton", "toggle_5", "toggle_6", "toggle_3", "toggle_0", "toggle_1", "toggle_4",
          "toggle_2"}},
        {"RankCellBase", false, 14, {}},
        {"Rank_CommonBase", false, -1, {}},
        {"Rank_EliteChallengeBase", false, -1, {}},
        {"Rank_PowerBase", false, -1, {}},
        {"Rank_WorldBossBase", false, -1, {}},
        {"PlayerDlgBase", true, -1, {"btnRename", "awardButton", "closeButton", "musicSlider", "soundSlider"}},
        {"PopUpGiftBase", true, -1, {"awardButton", "btnClose"}},
        {"RoleAttributeRestraintDlgBase", true, 0, {}},
        {"RoleBagUIBase", false, -1,
         {"toggle_6", "toggle_0", "toggle_1", "toggle_2", "toggle_3", "toggle_4", "toggle_5", "formationButton",
          "addButton", "decomposeButton", "autoStarButton"}},
        {"RoleDecomposeDlgBase", true, -1,
         {"autoOpenButton", "decomposeButton", "closeButton", "toggle_5", "toggle_6", "toggle_3", "toggle_0", "toggle_1",
          "toggle_4", "toggle_2"}},
        {"RoleMainUIBase", true, 34,
         {"sxButton_TButton", "professionButton_TButton", "rightButton", "leftButton", "rebirthButton", "rollbackButton",
          "backButton", "toggle_1", "toggle_2", "toggle_3"}},
        {"ShopMainUIBase", false, -1, {"toggle1", "toggle3", "toggle4", "toggle2"}},
        {"TaskMainUIBase", true, -1, {"toggle1", "toggle2", "toggle3", "toggle4", "closeButton"}},
        {"DispatchDlgBase", true, 25,
         {"toggle_5", "toggle_2", "toggle_6", "toggle_4", "toggle_3", "toggle_0", "toggle_1", "autoSelectButton",
          "dispatchButton", "closeButton"}},
        {"ShopDailyCellBase", false, -1, {}},
        {"ShopExchangeCellBase", false, -1, {}},
        {"ShopRechargeDiamondCellBase", false, -1, {}},
        {"ShopRechargeGoldCellBase", false, -1, {}},
        {"ShopRechargeTitleCellBase", false, -1, {}},
        {"ShopRechargeUIBase", false, -1, {}},
        {"GiftPackUIBase", false, -1, {}},
        {"UserAssetsUIBase", false, -1, {}},
        {"LoadingUIBase", true, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const ViewBinding* b = FindViewBinding(c.className);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->isPanel, c.isPanel);
        // A negative count skips the check, while 0 is a real claim: RoleAttributeRestraintDlgBase
        // must have no fields.
        if (c.fieldCount >= 0) {
            EXPECT_EQ(static_cast<int>(b->fields.size()), c.fieldCount);
        }
        EXPECT_EQ(BoundFields(*b), c.bound);
    }

    // For this longer list only the length and both ends are fixed, so a swap between two inner
    // names would pass here. The length is asserted first because front and back need a non-empty
    // vector.
    const ViewBinding* main = FindViewBinding("MainUIBase");
    ASSERT_NE(main, nullptr);
    const Names mainBound = BoundFields(*main);
    ASSERT_EQ(mainBound.size(), 17u);
    EXPECT_EQ(mainBound.front(), "headBg");
    EXPECT_EQ(mainBound.back(), "topUpButton");
}

// Looks up single fields by class and name and compares their element index, component index and
// type with fixed values.
TEST_F(ViewBindingCatalogTest, FieldsTakeTheKindOfTheirComponentNotOfTheirName) {
    struct Case {
        const char* className;
        const char* field;
        int element;
        int component;
        const char* type;
    };
    // The component index counts within one element: in LotteryRecruitRoleHeadBase the TButton and
    // the Image share element 0 as components 0 and 1. Names do not settle the type: rankToggle is
    // a UIWidgetBehaviour in RankUIObjBase but a TToggle in RankToggleBase, and two fields called
    // alreadyImage differ as well.
    const Case cases[] = {
        {"EquipHeadBase", "headButton_TButton", 1, 0, "TButton"},
        {"EquipHeadBase", "headButton_Image", 1, 1, "Image"},
        {"RoleHeadBase", "sx_Image", 3, 0, "Image"},
        {"LotteryRecruitRoleHeadBase", "headButton_TButton", 0, 0, "TButton"},
        {"LotteryRecruitRoleHeadBase", "headButton_Image", 0, 1, "Image"},
        {"LotteryRecruitRoleHeadBase", "newImage", 12, 0, "RectTransform"},
        {"RoleBigHeadBase", "headButton_Image", 1, 1, "Image"},
        {"RoleMainUIBase", "sxButton_Image", 8, 1, "Image"},
        {"RoleMainUIBase", "professionButton_TButton", 9, 0, "TButton"},
        {"RoleMainUIBase", "roleSpine", 0, 0, "UISkeletonView"},
        {"RankUIObjBase", "rect_RectTransform", 7, 0, "RectTransform"},
        {"RankUIObjBase", "rect_ToggleGroup", 7, 1, "ToggleGroup"},
        {"RankUIObjBase", "rankToggle", 8, 0, "UIWidgetBehaviour"},
        {"RankToggleBase", "rankToggle", 0, 0, "TToggle"},
        {"RankUIObjBase", "scrollView", 2, 0, "RecyclingListView"},
        {"DailyCopyUIObjBase", "addNum", 2, 0, "Button"},
        {"DailyCopyUIObjBase", "formationButton", 3, 0, "TButton"},
        {"PopUpGiftBase", "btnClose", 6, 0, "Button"},
        {"MainUIBase", "headBg", 1, 0, "TButton"},
        {"MainUIBase", "taskRedDotUI", 9, 0, "RedDotBadge"},
        {"WorldBossUIObjBase", "boss", 10, 0, "UISkeletonView"},
        {"EquipDlgBase", "additionalBg", 6, 0, "LayoutElement"},
        {"EquipDlgBase", "starBg", 8, 0, "VerticalLayoutGroup"},
        {"CommonAwardDlgBase", "loopGridView", 1, 0, "RecyclingGridView"},
        {"MailContentDlgBase", "awardNode", 6, 0, "Image"},
        {"TopUpCellBase", "slider", 1, 0, "Image"},
        {"WarOrderExtraCellBase", "redDot", 3, 0, "Image"},
        {"WarOrderCellBase", "itemHead1", 5, 0, "RectTransform"},
        {"PostTaskCellBase", "alreadyImage", 12, 0, "RectTransform"},
        {"DailyTaskCellBase", "alreadyImage", 4, 0, "Image"},
        {"AnnouncementDlgBase", "scrollView", 8, 0, "ScrollRect"},
        {"RolePiecesCompoundDlgBase", "inputField", 4, 0, "InputField"},
        {"PlayerDlgBase", "musicSlider", 9, 0, "Slider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.field);
        const ViewBinding* b = FindViewBinding(c.className);
        ASSERT_NE(b, nullptr);
        const ViewBindingField* found = nullptr;
        for (const ViewBindingField& f : b->fields) {
            // The loop runs to the end and keeps the last match; found stays null when no field
            // has the name, which the assertion below catches.
            found = std::string(f.name) == c.field ? &f : found;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->elementIndex, c.element);
        EXPECT_EQ(found->componentIndex, c.component);
        EXPECT_STREQ(found->componentType, c.type);
    }
    // These paths show that the folder cannot be worked out from the class name: ActivityButton
    // lies three folders below Prefabs, BottomDot only one.
    EXPECT_STREQ(FindViewBinding("BottomDotBase")->viewAssetPath, "Assets/GameRes/Prefabs/Home/BottomDot.json");
    EXPECT_STREQ(FindViewBinding("ActivityButtonBase")->viewAssetPath,
                 "Assets/GameRes/Prefabs/Home/Activity/CardCall/ActivityButton.json");
    EXPECT_STREQ(FindViewBinding("LoadingUIBase")->viewAssetPath, "Assets/GameRes/Prefabs/Login/LoadingUI.json");
    EXPECT_STREQ(FindViewBinding("UIShopMainBase")->viewAssetPath, "Assets/GameRes/Prefabs/Shop/UIShopMain.json");
}

// Views that record the hooks their bound controls reach.
class PopUpGift final : public PopUpGiftBase {
public:
    using Binding = PopUpGiftBase;
    // Holds the buttons in the order of their clicks, so a test can check sequence and number at
    // once.
    std::vector<eng::Button*> clicked;
    [[nodiscard]] eng::Button* close() const { return btnClose.Get(); }
    [[nodiscard]] eng::Button* award() const { return awardButton.Get(); }

protected:
    void OnClicked(eng::Button* button) override { clicked.push_back(button); }
};

class PlayerDlg final : public PlayerDlgBase {
public:
    using Binding = PlayerDlgBase;
    std::vector<std::pair<eng::Slider*, float>> moved;
    [[nodiscard]] eng::Slider* music() const { return musicSlider.Get(); }

protected:
    // Overriding one OnValueChanged would hide the base's other overloads of that name; the using
    // declaration after it keeps them visible. The other recording views do the same.
    void OnValueChanged(eng::Slider* slider, float value) override { moved.emplace_back(slider, value); }
    using PlayerDlgBase::OnValueChanged;
};

class RolePiecesCompoundDlg final : public RolePiecesCompoundDlgBase {
public:
    using Binding = RolePiecesCompoundDlgBase;
    // Keeps a copy of each text, since the hook only receives a reference.
    std::vector<std::string> typed;
    [[nodiscard]] eng::InputField* input() const { return inputField.Get(); }

protected:
    void OnValueChanged(eng::InputField* field, const std::string& text) override { typed.push_back(text); }
    using RolePiecesCompoundDlgBase::OnValueChanged;
};

class AnnouncementDlg final : public AnnouncementDlgBase {
public:
    using Binding = AnnouncementDlgBase;
    std::vector<eng::Vec2> scrolled;
    [[nodiscard]] eng::ScrollRect* scroll() const { return scrollView.Get(); }

protected:
    void OnValueChanged(eng::ScrollRect* scroll, eng::Vec2 position) override { scrolled.push_back(position); }
    using AnnouncementDlgBase::OnValueChanged;
};

class FormationUI final : public FormationUIBase {
public:
    using Binding = FormationUIBase;
    // Stores the state passed to the hook, so it can be compared with the state the toggle itself
    // reports afterwards.
    std::vector<std::pair<eng::Toggle*, bool>> switched;
    [[nodiscard]] BrineFramework::TToggle* third() const { return toggle_3.Get(); }

protected:
    void OnValueChanged(eng::Toggle* toggle, bool isOn) override { switched.emplace_back(toggle, isOn); }
    using FormationUIBase::OnValueChanged;
};

// Drives one control of each kind and checks that the view's hook gets the control and its new
// value. Each view is asserted before use, because Build returns null on failure.
TEST_F(ViewBindingCatalogTest, BoundControlsReachTheViewsHooks) {
    auto gift = Build<PopUpGift>();
    ASSERT_NE(gift, nullptr);
    gift->close()->Press();
    gift->award()->Press();
    EXPECT_EQ(gift->clicked, (std::vector<eng::Button*>{gift->close(), gift->award()}))
        << "a plain button clicks like a TButton";

    auto player = Build<PlayerDlg>();
    ASSERT_NE(player, nullptr);
    player->music()->SetValue(0.25f);
    // Exactly one call is expected for one change; asserting the size also guards the element
    // access that follows.
    ASSERT_EQ(player->moved.size(), 1u);
    EXPECT_EQ(player->moved[0].first, player->music());
    EXPECT_FLOAT_EQ(player->moved[0].second, 0.25f);

    auto compound = Build<RolePiecesCompoundDlg>();
    ASSERT_NE(compound, nullptr);
    compound->input()->SetText("12");
    EXPECT_EQ(compound->typed, (std::vector<std::string>{"12"}));

    auto announcement = Build<AnnouncementDlg>();
    ASSERT_NE(announcement, nullptr);
    // Raises the event directly instead of scrolling, so the result does not depend on the sizes
    // of the content and the viewport.
    announcement->scroll()->onValueChanged.Invoke({0.0f, 0.5f});
    EXPECT_EQ(announcement->scrolled, (std::vector<eng::Vec2>{{0.0f, 0.5f}}));

    auto formation = Build<FormationUI>();
    ASSERT_NE(formation, nullptr);
    BrineFramework::TToggle* toggle = formation->third();
    // Flips whatever state the toggle starts in, so the value changes in either case and the hook
    // has a reason to be called.
    toggle->SetIsOn(!toggle->isOn());
    ASSERT_EQ(formation->switched.size(), 1u);
    EXPECT_EQ(formation->switched[0].first, toggle);
    EXPECT_EQ(formation->switched[0].second, toggle->isOn());
}

// Checks that Destroy takes away the view's own listener and does not clear the whole event.
TEST_F(ViewBindingCatalogTest, UnbindingKeepsListenersThatOthersAdded) {
    auto gift = Build<PopUpGift>();
    ASSERT_NE(gift, nullptr);
    // The pointer has to be taken before Destroy, which empties the view's fields; close() would
    // return null afterwards.
    eng::Button* close = gift->close();
    int others = 0;
    close->onClick += [&others] { ++others; };
    gift->Destroy();
    // Pressed before any frame has run, while the button can still be used. The view object also
    // still exists through gift, so its click list can be read.
    close->Press();
    EXPECT_EQ(others, 1) << "another listener on the same button stays";
    EXPECT_TRUE(gift->clicked.empty()) << "the view's own listener is gone";
}

/// Panels opened through the UI module, from an asset written for the test.
class ViewBindingCatalogPanelTest : public fwtest::UIFixture {};

TEST_F(ViewBindingCatalogPanelTest, APanelOpenedOnALayerReportsThatLayer) {
    BrineFramework::RegisterFrameworkUiComponents();
    InitRoot();
    const ViewBinding* b = FindViewBinding("BoxAwardTipBase");
    ASSERT_NE(b, nullptr);
    // WriteAsset is given the path without "Assets/GameRes/", so it starts at "Prefabs/".
    const std::string relative = std::string(b->viewAssetPath).substr(std::string("Assets/GameRes/").size());
    // The file must exist before OpenPanel is called, as the panel is loaded from it.
    WriteAsset(relative, AssetOf(*b).dump());
    // Views start on the Block layer, so opening on Tips shows that the layer given to OpenPanel
    // reaches the view.
    std::shared_ptr<BoxAwardTipBase> tip = UI().OpenPanel<BoxAwardTipBase>(PanelLayer::Tips, BrineFramework::PanelOpenType::Single);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Layer(), PanelLayer::Tips);
    EXPECT_TRUE(UI().ExistPanel<BoxAwardTipBase>());
}

} // namespace

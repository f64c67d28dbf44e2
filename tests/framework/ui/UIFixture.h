// A fixture for the UI framework: a module host with a UI module on the shipped UI root, test panel
// assets written per test, and panels that record their hooks.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/AssetsLocator.h"
#include "engine/input/Input.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "framework/core/TimerManager.h"
#include "framework/core/TypeName.h"
#include "framework/FrameworkComponents.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/ModuleFixture.h"
#include "framework/modules/resource/ResourceModule.h"
#include "framework/modules/resource/UILoadHelper.h"
#include "framework/ui/UIBlocker.h"
#include "framework/ui/UIModule.h"
#include "framework/ui/UIPanel.h"
#include "kit/audio/AudioController.h"

namespace fwtest {

using Json = nlohmann::ordered_json;

/// Hook calls of every recording view, in order ("FullA.OnOpen").
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

/// What a test panel asset looks like.
struct PanelSpec {
    int type = 0; ///< UIPanelType
    bool hasBg = false;
    int bgShow = 1;  ///< UIPanelBgShowType
    int bgClick = 1; ///< UIPanelBgClickEventType
    int thickness = 10;
    bool animNode = false; ///< "Content" is the animation node
};

/// A panel asset: a root with the panel behaviour, a 400 x 300 "Content" in the middle holding a
/// 200 x 80 "Button" (element 0) and a "Label" (element 1).
inline std::string PanelAsset(const std::string& name, const PanelSpec& spec) {
    Json behaviour = {
        {"type", "UIPanelBehaviour"},  {"m_PanelType", spec.type},           {"m_HasBg", spec.hasBg},
        {"m_BgShowType", spec.bgShow}, {"m_BgClickEventType", spec.bgClick}, {"m_Thickness", spec.thickness}};
    if (spec.animNode) {
        behaviour["m_AnimNode"] = "Content";
    }
    behaviour["m_OpElementList"] = Json::array({
        {{"m_Target", "Content/Button"}, {"m_ComponentList", {"Button", "Image"}}},
        {{"m_Target", "Content/Label"}, {"m_ComponentList", {"Text"}}},
    });
    const Json button = {
        {"name", "Button"},
        {"components",
         {{{"type", "RectTransform"}, {"sizeDelta", {200, 80}}}, {{"type", "Image"}}, {{"type", "Button"}}}}};
    const Json label = {{"name", "Label"},
                        {"components",
                         {{{"type", "RectTransform"}, {"anchoredPosition", {0, 100}}, {"sizeDelta", {300, 50}}},
                          {{"type", "Text"}, {"text", "标题"}}}}};
    const Json content = {{"name", "Content"},
                          {"components", {{{"type", "RectTransform"}, {"sizeDelta", {400, 300}}}, {{"type", "Image"}}}},
                          {"children", {button, label}}};
    const Json root = {
        {"name", name}, {"components", {{{"type", "RectTransform"}}, behaviour}}, {"children", {content}}};
    return root.dump(2);
}

/// A test panel's binding, written as the generator writes one: a field per exported component.
template <class Self> class TestPanelBase : public BrineFramework::UIPanel {
public:
    [[nodiscard]] BrineFramework::PanelLayer Layer() const override { return m_layer; }
    void SetLayer(BrineFramework::PanelLayer layer) override { m_layer = layer; }
    [[nodiscard]] std::string ViewAssetPath() const override {
        return "Assets/GameRes/Prefabs/Test/" + BrineFramework::SimpleTypeName<Self>() + ".json";
    }

    [[nodiscard]] eng::Button* btn() const { return m_Button.Get(); }

protected:
    void OnBindCompsAndEvents() override {
        m_Button = BindComp<eng::Button>("m_Button", 0, 0);
        m_ButtonImage = BindComp<eng::Image>("m_ButtonImage", 0, 1);
        m_Label = BindComp<eng::Text>("m_Label", 1, 0);
        BindEvent(m_Button.Get());
    }
    void OnUnbindCompsAndEvents() override {
        UnbindEvent(m_Button.Get());
        m_Button = nullptr;
        m_ButtonImage = nullptr;
        m_Label = nullptr;
    }

    eng::Ref<eng::Button> m_Button;
    eng::Ref<eng::Image> m_ButtonImage;
    eng::Ref<eng::Text> m_Label;

private:
    BrineFramework::PanelLayer m_layer = BrineFramework::PanelLayer::Block;
};

/// Records every hook as "<Class>.<Hook>".
template <class Self> class RecordingPanel : public TestPanelBase<Self> {
public:
    int clicks = 0;
    int escPresses = 0;
    int visibleChanges = 0;
    std::vector<BrineFramework::UIPanelBgClickEventType> backgroundClicks;

    using BrineFramework::UIPanel::HandleEscButton;

protected:
    void Note(const std::string& hook) const {
        HookLog().push_back(BrineFramework::SimpleTypeName<Self>() + "." + hook);
    }
    void OnInternalCreating() override {
        BrineFramework::UIPanel::OnInternalCreating();
        Note("OnInternalCreating");
    }
    void OnBindCompsAndEvents() override {
        TestPanelBase<Self>::OnBindCompsAndEvents();
        Note("OnBindCompsAndEvents");
    }
    void OnCreating() override { Note("OnCreating"); }
    void OnInternalCreated() override {
        BrineFramework::UIPanel::OnInternalCreated();
        Note("OnInternalCreated");
    }
    void OnOpen() override { Note("OnOpen"); }
    void OnClicked(eng::Button* button) override {
        ++clicks;
        Note("OnClicked");
    }
    void OnVisibleChanged(bool visible) override {
        ++visibleChanges;
        Note(visible ? "Shown" : "Hidden");
    }
    bool OnEscButtonPressed() override {
        ++escPresses;
        Note("OnEscButtonPressed");
        return true;
    }
    void OnBackgroundClicked(BrineFramework::UIPanelBgClickEventType type) override {
        backgroundClicks.push_back(type);
        Note("OnBackgroundClicked");
        BrineFramework::UIPanel::OnBackgroundClicked(type);
    }
    void OnDestroying() override { Note("OnDestroying"); }
    void OnUnbindCompsAndEvents() override {
        TestPanelBase<Self>::OnUnbindCompsAndEvents();
        Note("OnUnbindCompsAndEvents");
    }
    void OnInternalDestroying() override {
        Note("OnInternalDestroying");
        BrineFramework::UIPanel::OnInternalDestroying();
    }
    void OnInternalDestroyed() override { Note("OnInternalDestroyed"); }
    void OnDestroyed() override { Note("OnDestroyed"); }
};

// Panels of the tests; each has its own asset "Prefabs/Test/<Name>.json".
class FullA : public RecordingPanel<FullA> {};
class FullB : public RecordingPanel<FullB> {};
class FullC : public RecordingPanel<FullC> {};
class PopupA : public RecordingPanel<PopupA> {};
class PopupB : public RecordingPanel<PopupB> {};
class Toast : public RecordingPanel<Toast> {};
class TipsA : public RecordingPanel<TipsA> {};
class Missing : public RecordingPanel<Missing> {};

/// Forgets the input, pointer and screen state between tests.
inline void ResetUiState() {
    eng::Input::Reset();
    eng::EventSystem::Main().Reset();
    eng::Screen::Reset();
    eng::TextMeasurer::Set(nullptr);
}

/// Screen point of a node's rectangle centre.
inline eng::Vec2 CentreOf(const eng::Node* node) {
    const eng::RectTransform* rect = node->GetComponent<eng::RectTransform>();
    const auto corners = rect->GetWorldCorners();
    const eng::Vec3 mid{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, corners[0].z};
    const eng::Camera* camera = rect->eventCamera();
    if (camera == nullptr) {
        return {mid.x, mid.y};
    }
    const eng::Vec3 screen = camera->WorldToScreenPoint(mid);
    return {screen.x, screen.y};
}

/// Down and up at p, then frames enough for the click to be routed.
inline void Tap(eng::Vec2 p) {
    eng::Input::InjectTap(p);
    engtest::StepFrames(3);
}

class UIFixture : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp(); // every registered static is back to its start
        eng::TextMeasurer::Set(nullptr);
        BrineFramework::FrameworkComponents::Register();
        HookLog().clear();
        BrineFramework::UILoadHelper::cacheAssets().Clear();
        CopyShipped("Prefabs/Main/UIRoot.json");
        InitLoader();
        m_host = BuildHost();
    }
    void TearDown() override {
        BrineFramework::UILoadHelper::cacheAssets().Clear();
        ModuleFixture::TearDown();
        eng::TextMeasurer::Set(nullptr);
    }

    /// Copies a file of the shipped assets folder into this test's assets.
    void CopyShipped(const std::string& relative) const {
        std::string error;
        const auto shipped =
            eng::AssetsLocator::Find(eng::AssetsLocator::DefaultStarts(), std::getenv("MAHJONG_ASSETS"), error);
        ASSERT_TRUE(shipped.has_value()) << error;
        std::ifstream in(*shipped / "GameRes" / relative, std::ios::binary);
        ASSERT_TRUE(in.good()) << relative;
        std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        WriteAsset(relative, contents);
    }

    /// A module host "Host" with a resource module and a UI module, in the active scene.
    static BrineFramework::GameModule* BuildHost() {
        std::unique_ptr<eng::Node> root = eng::Node::CreateDetached("Host");
        auto* host = root->AddComponent<BrineFramework::GameModule>();
        root->AddChild(eng::Node::CreateDetached("Resource"))->AddComponent<BrineFramework::ResourceModule>();
        root->AddChild(eng::Node::CreateDetached("UI"))->AddComponent<BrineFramework::UIModule>();
        eng::SceneManager::GetActiveScene().AddRoot(std::move(root));
        return host;
    }

    static BrineFramework::UIModule& UI() { return *BrineFramework::GameModule::UI(); }

    /// The UI root built; every test that opens panels starts here.
    void InitRoot() { ASSERT_TRUE(UI().InitRoot()); }

    /// Writes the asset of a test panel class.
    template <class T> void WritePanel(const PanelSpec& spec = {}) const {
        const std::string name = BrineFramework::SimpleTypeName<T>();
        WriteAsset("Prefabs/Test/" + name + ".json", PanelAsset(name, spec));
    }

    BrineFramework::GameModule* m_host = nullptr;
};

} // namespace fwtest

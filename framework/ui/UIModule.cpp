/*
 * Builds the UI root and its layers, records each layer's sorting band and derives the orders of
 * new panels from those records. InitRoot drives the setup: it finds or instantiates the root,
 * then prepares canvas and layers, whose stored references the input lock and the camera step rely
 * on. InitLayers fills layerParentMap through CreateRoot, and the layer lookups read it from then
 * on. A missing part is logged and ends the setup with false. Register separately ties the UI
 * component types to their loading and saving functions.
 */
#include "framework/ui/UIModule.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/data/ComponentFields.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/resource/UILoadHelper.h"
#include "framework/modules/resource/ViewAsset.h"
#include "framework/ui/UIBlock.h"
#include "framework/ui/UIBlocker.h"
#include "framework/ui/UIPanelBehaviour.h"
#include "framework/ui/UIWidgetBehaviour.h"
#include "framework/ui/controls/BlackBorder.h"

namespace BrineFramework {
namespace {

constexpr const char* INIT_ERROR = "初始化错误 没有找到";
constexpr const char* CLONE_SUFFIX = "(Clone)";
constexpr float CAMERA_Z = -1000.0f;
constexpr eng::Vec2 POOL_PARK_POSITION{-3500.0f, 0.0f};

// The result is false in every case, so a setup step can log and fail in one return statement.
bool InitFailed(const std::string& what) {
    eng::Log::Error(INIT_ERROR + what);
    return false;
}

/// The root named "UIRoot" in the loaded scenes, else a copy of the root view asset.
eng::Node* FindOrMakeRoot() {
    if (eng::Node* found = eng::SceneManager::FindNode(UIModule::UIRootName)) {
        return found;
    }
    std::shared_ptr<ViewAsset> asset = UILoadHelper::LoadAsset<ViewAsset>(UIModule::UIRootResPath);
    return asset != nullptr ? asset->Instantiate(nullptr) : nullptr;
}

template <class T> void LoadPanelBehaviour(T& c, const eng::fields::Json& j, eng::LoadContext& ctx) {
    eng::fields::Json plain = j;
    // The element list is taken out of a copy so that WarnUnknown does not report it; LoadElements
    // below reads it from the untouched j.
    plain.erase("m_OpElementList");
    eng::fields::LoadVisitor visitor(c, plain, ctx);
    // A type without VisitFields still compiles and loads just its element list.
    if constexpr (requires { c.VisitFields(visitor); }) {
        c.VisitFields(visitor);
    }
    if (ctx.failed()) {
        return;
    }
    visitor.WarnUnknown();
    UIViewBehaviour::LoadElements(c, j, ctx);
}

template <class T> void SavePanelBehaviour(const T& c, eng::fields::Json& j, eng::SaveContext& ctx) {
    eng::fields::SaveVisitor visitor(j, ctx);
    // The cast lets a VisitFields that is not const, as one shared with loading is, serve for
    // saving too.
    if constexpr (requires { const_cast<T&>(c).VisitFields(visitor); }) {
        const_cast<T&>(c).VisitFields(visitor);
    }
    UIViewBehaviour::SaveElements(c, j, ctx);
}

} // namespace

// The panel and widget behaviours get their own load and save functions because their element
// lists are handled apart from their plain fields.
void UIModule::Register() {
    eng::RegisterComponent<UIModule>("UIModule");
    eng::RegisterComponent<UIPanelBehaviour>("UIPanelBehaviour", &LoadPanelBehaviour<UIPanelBehaviour>,
                                             &SavePanelBehaviour<UIPanelBehaviour>);
    eng::RegisterComponent<UIWidgetBehaviour>("UIWidgetBehaviour", &LoadPanelBehaviour<UIWidgetBehaviour>,
                                              &SavePanelBehaviour<UIWidgetBehaviour>);
    eng::RegisterWithFields<UIBlock>("UIBlock");
    eng::RegisterComponent<UIBlocker>("UIBlocker");
}

UIModule* GameModule::UI() {
    // Yields nullptr when s_ui is empty or holds another type, so callers must check the result.
    return dynamic_cast<UIModule*>(s_ui.Get());
}

void UIModule::OnDestroy() {
    DestroyAllPanel();
}


bool UIModule::InitRoot() {
    eng::Node* root = FindOrMakeRoot();
    m_uiRoot = root;
    if (root == nullptr) {
        return InitFailed("UIRoot");
    }
    std::string name = root->name();
    // An instantiated "UIRoot(Clone)" becomes "UIRoot", the name FindOrMakeRoot searches for. The
    // size test keeps a name that is nothing but the suffix from becoming empty.
    if (name.size() > std::string_view(CLONE_SUFFIX).size() && name.ends_with(CLONE_SUFFIX)) {
        name.resize(name.size() - std::string_view(CLONE_SUFFIX).size());
        root->SetName(name);
    }
    // Done before the canvas and layer checks, so the root outlives scene loads even when one of
    // them fails.
    eng::DontDestroyOnLoad(root);
    if (!InitCanvas() || !InitLayers()) {
        return false;
    }
    InitAddUIBlock();
    InitCamera();
    return true;
}

bool UIModule::InitCanvas() {
    eng::Node* root = m_uiRoot.Get();
    auto* canvas = root->GetComponentInChildren<eng::Canvas>();
    m_uiCanvas = canvas;
    if (canvas == nullptr) {
        return InitFailed("Canvas");
    }
    // The node of the first canvas found becomes the canvas root; the layer root, the camera and
    // the scaler are all looked up from it.
    eng::Node* canvasRoot = canvas->node();
    m_uiCanvasRoot = canvasRoot;
    eng::Node* layerRoot = canvasRoot->Find(UILayerRootName);
    m_uiLayerRoot = layerRoot != nullptr ? layerRoot->GetComponent<eng::RectTransform>() : nullptr;
    if (m_uiLayerRoot.Get() == nullptr) {
        return InitFailed("UILayerRoot");
    }
    auto* camera = canvasRoot->GetComponentInChildren<eng::Camera>();
    m_uiCamera = camera;
    if (camera == nullptr) {
        return InitFailed("UICamera");
    }
    auto* ownCanvas = canvasRoot->GetComponent<eng::Canvas>();
    if (ownCanvas == nullptr) {
        return InitFailed("UICanvasRoot - Canvas");
    }
    ownCanvas->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    ownCanvas->SetWorldCamera(camera);
    auto* scaler = canvasRoot->GetComponent<eng::CanvasScaler>();
    if (scaler == nullptr) {
        return InitFailed("UICanvasRoot - CanvasScaler");
    }
    scaler->SetUiScaleMode(eng::ScaleMode::ScaleWithScreenSize);
    // Layouts are made in units of the 720 x 1560 design size, which the scaler fits to the real
    // screen.
    scaler->SetReferenceResolution({static_cast<float>(DesignScreenWidth), static_cast<float>(DesignScreenHeight)});
    return true;
}

bool UIModule::InitLayers() {
    // Emptied first so that InitRoot can run again; CreateRoot would refuse each slot still
    // filled.
    layerParentMap = {};
    eng::Node* layerRoot = m_uiLayerRoot->node();
    // The value falls while the band rises: Panel (6) gets 0 to 999, GM (5) 1000 to 1999, and so
    // on up to Block (0) with 6000 to 6999.
    for (int i = PANEL_LAYER_COUNT - 1, start = 0; i >= 0; --i, start += LayerDistance) {
        const auto layer = static_cast<PanelLayer>(i);
        const std::string name = PanelLayerNodeName(layer);
        eng::Node* node = layerRoot->Find(name);
        auto* rect = node != nullptr ? node->GetComponent<eng::RectTransform>() : nullptr;
        auto* canvas = node != nullptr ? node->GetComponent<eng::Canvas>() : nullptr;
        if (rect == nullptr || canvas == nullptr) {
            // The message tells which part is absent: "Layer5-GM" alone for the node, "Layer5-GM -
            // Canvas" for a node without a canvas. Layers handled earlier in the loop stay
            // recorded.
            return InitFailed(name + (node == nullptr ? "" : rect == nullptr ? " - RectTransform" : " - Canvas"));
        }
        node->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        node->transform().SetLocalRotation(eng::Quaternion());
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(start);
        canvas->SetSortingLayerName("UI");
        CreateRoot(layer, rect, start, start + LayerDistance - 1);
        // Kept apart from the records because SetPoolObectToPanel parks its rectangles under this
        // layer.
        if (layer == PanelLayer::Panel) {
            m_panelTransform = rect;
        }
    }
    return true;
}

void UIModule::InitCamera() {
    eng::Camera* camera = m_uiCamera.Get();
    eng::Node* cameraNode = camera->node();
    // A camera inside the canvas it renders would move with the canvas that is placed in front of it,
    // so it goes beside the canvas, under the root, before it is placed.
    if (cameraNode->IsChildOf(m_uiCanvasRoot.Get())) {
        cameraNode->SetParent(m_uiRoot.Get(), false);
    }
    const eng::Vec3 layerRootLocal = m_uiLayerRoot->node()->transform().localPosition();
    cameraNode->transform().SetLocalPosition({layerRootLocal.x, layerRootLocal.y, CAMERA_Z});
    camera->SetClearFlags(eng::CameraClearFlags::Depth);
    camera->SetOrthographic(true);
}

void UIModule::CreateRoot(PanelLayer layer, eng::RectTransform* rect, int startOrder, int endOrder) {
    const int index = static_cast<int>(layer);
    // PanelLayer::Count is 7 and would index one past the seven slots, so it is refused like any
    // value outside the enumeration.
    if (index < 0 || index >= PANEL_LAYER_COUNT) {
        eng::Log::Error("UIModule.CreateRoot: no layer " + std::to_string(index));
        return;
    }
    auto& slot = layerParentMap[static_cast<std::size_t>(index)];
    // The first record wins; a later call changes neither the rectangle nor the band.
    if (slot.has_value()) {
        eng::Log::Error("UIModule.CreateRoot: layer " + PanelLayerNodeName(layer) + " is recorded already");
        return;
    }
    // The full qualification is needed because the member function UILayerRoot() hides the
    // struct's name inside this class.
    slot = ::BrineFramework::UILayerRoot{rect, startOrder, endOrder};
}

// The quiet lookup: it answers nullptr for an invalid or unrecorded layer and leaves the logging
// to its callers.
const ::BrineFramework::UILayerRoot* UIModule::GetLayerRecord(PanelLayer panelLayer) const {
    const int index = static_cast<int>(panelLayer);
    if (index < 0 || index >= PANEL_LAYER_COUNT || !layerParentMap[static_cast<std::size_t>(index)].has_value()) {
        return nullptr;
    }
    return &*layerParentMap[static_cast<std::size_t>(index)];
}

eng::RectTransform* UIModule::GetLayerRect(PanelLayer panelLayer) const {
    const ::BrineFramework::UILayerRoot* record = GetLayerRecord(panelLayer);
    if (record == nullptr) {
        eng::Log::Error("UIModule: layer " + std::to_string(static_cast<int>(panelLayer)) + " not found");
        return nullptr;
    }
    return record->layerRect.Get();
}

// A new panel goes one above the span of the highest one: a panel at order 10 with thickness 4
// takes up to 14, so the next gets 15. The first panel of a layer gets the band's start, for
// example 1000 on GM.
std::optional<int> UIModule::GetIncrementedSortingOrder(PanelLayer panelLayer) const {
    const ::BrineFramework::UILayerRoot* record = GetLayerRecord(panelLayer);
    if (record == nullptr) {
        eng::Log::Error("UIModule: layer " + std::to_string(static_cast<int>(panelLayer)) + " not found");
        return std::nullopt;
    }
    if (panelLayer == PanelLayer::Panel) {
        if (panelLayerList.empty()) {
            return record->startOrder;
        }
        // The stack is in opening order, so its last entry stands for the top and no search is
        // made.
        const UIPanel& top = *panelLayerList.back();
        return top.sortingOrder() + top.thickness() + 1;
    }
    // Other layers have no stack, so the whole table is searched for the panel of this layer with
    // the greatest order; of equal orders the first one found is kept.
    const UIPanel* highest = nullptr;
    for (const auto& [id, panel] : allPanelLayerMap) {
        if (panel->Layer() == panelLayer && (highest == nullptr || panel->sortingOrder() > highest->sortingOrder())) {
            highest = panel.get();
        }
    }
    return highest != nullptr ? highest->sortingOrder() + highest->thickness() + 1 : record->startOrder;
}

void UIModule::InitAddUIBlock() {
    // Needs the Block record made by InitLayers; without it the error is logged and no lock node
    // is created.
    eng::RectTransform* blockLayer = GetLayerRect(PanelLayer::Block);
    if (blockLayer == nullptr) {
        return;
    }
    eng::Node* node = eng::Node::Create("LayerBlock", blockLayer->node());
    node->AddComponent<eng::RectTransform>()->Stretch();
    node->AddComponent<UIBlock>();
    node->SetAsLastSibling();
    // Starts off, because an active UIBlock catches every pointer, and the Block band lies above
    // all other layers.
    node->SetActive(false);
    m_layerBlock = node;
}

// InitRoot does not call this. It has to run after the layers are recorded; before that it logs an
// error and makes nothing.
void UIModule::InitBlackBorder() {
    eng::RectTransform* layer = GetLayerRect(PanelLayer::BlackBorder);
    if (layer == nullptr) {
        return;
    }
    eng::Node* node = eng::Node::Create("BlackBorder", layer->node());
    node->SetLayer(BlackBorder::UI_LAYER);
    node->AddComponent<eng::RectTransform>()->Stretch();
    node->AddComponent<BlackBorder>();
    node->SetAsLastSibling();
    m_blackBorder = node;
}

// The node is moved, not deactivated, so its components keep running while it is parked. Without a
// rectangle or a Panel layer nothing happens.
void UIModule::SetPoolObectToPanel(eng::RectTransform* tra) {
    eng::RectTransform* panelLayer = m_panelTransform.Get();
    if (tra == nullptr || panelLayer == nullptr) {
        return;
    }
    eng::Node* node = tra->node();
    node->SetParent(panelLayer->node(), false);
    node->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    node->transform().SetLocalRotation(eng::Quaternion());
    node->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Set last, because resetting the local position moves the same rectangle and would undo it.
    // 3500 units to the left is almost five times the design width of 720.
    tra->SetAnchoredPosition(POOL_PARK_POSITION);
}

} // namespace BrineFramework

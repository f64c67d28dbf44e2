// UIModule: the UI root with its seven layers, the panel table and stack, the background, back key and input lock.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/Result.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/FrameworkError.h"
#include "framework/core/TypeName.h"
#include "framework/modules/IUIRoot.h"
#include "framework/ui/IUIOpen.h"
#include "framework/ui/PanelLayer.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelTypes.h"

namespace BrineFramework {

template <class T>
concept PanelClass = std::derived_from<T, UIPanel> && std::default_initializable<T>;

/// A module under the module host, reached as GameModule::UI(). Main thread only.
///
/// Panels are opened by class: the id of a Single panel is the class's simple name, that of a
/// Multiple panel the name followed by the next NameIndex. The table holds every open panel; the
/// stack holds the open Panel-layer panels in opening order. Opening a non-Popup panel on the Panel
/// layer hides the stack; closing it shows the nearest non-Popup panel below. Operations on an id
/// that is not in the table log a not-found error and answer a failed Status (or nullptr); nothing
/// changes. An asynchronous open that cannot build its panel fails its task with a FrameworkError
/// (Cancelled when its token was cancelled) after the input lock is off.
class UIModule : public eng::Component, public IUIRoot {
public:
    static constexpr const char* UIRootName = "UIRoot";
    static constexpr const char* UILayerRootName = "UILayerRoot";
    static constexpr const char* UIRootResPath = "Assets/GameRes/Prefabs/Main/UIRoot";
    static constexpr int DesignScreenWidth = 720;
    static constexpr int DesignScreenHeight = 1560;
    static constexpr int LayerDistance = 1000;
    static constexpr std::uint32_t MaxValue = 4294967294U;

    // Root and layers.

    /// Finds or instantiates the root, keeps it across scene loads, sets up its canvas, camera and
    /// layers and the input lock. False, with the missing part logged, when something is not there.
    bool InitRoot() override;
    /// Records a layer once; a second record of the same layer is refused.
    void CreateRoot(PanelLayer layer, eng::RectTransform* rect, int startOrder, int endOrder);
    /// The layer's rectangle; nullptr with a not-found error for a layer without a record.
    [[nodiscard]] eng::RectTransform* GetLayerRect(PanelLayer panelLayer) const;
    [[nodiscard]] const ::BrineFramework::UILayerRoot* GetLayerRecord(PanelLayer panelLayer) const;
    /// The sorting order for a panel about to open on the layer; none (not-found error) without a record.
    [[nodiscard]] std::optional<int> GetIncrementedSortingOrder(PanelLayer panelLayer) const;
    /// Creates the input-lock node "LayerBlock" on the Block layer, full-screen and inactive.
    void InitAddUIBlock();
    /// Parks a rectangle out of sight under the Panel layer.
    void SetPoolObectToPanel(eng::RectTransform* tra);
    /// Makes the full-screen "BlackBorder" node, with its bars, as the last child of the BlackBorder layer.
    void InitBlackBorder();

    [[nodiscard]] eng::Node* UIRoot() const { return m_uiRoot.Get(); }
    [[nodiscard]] eng::Canvas* UICanvas() const { return m_uiCanvas.Get(); }
    [[nodiscard]] eng::Node* UICanvasRoot() const { return m_uiCanvasRoot.Get(); }
    [[nodiscard]] eng::RectTransform* UILayerRoot() const { return m_uiLayerRoot.Get(); }
    [[nodiscard]] eng::Camera* UICamera() const { return m_uiCamera.Get(); }
    [[nodiscard]] eng::RectTransform* panelTransform() const { return m_panelTransform.Get(); }
    [[nodiscard]] eng::Node* layerBlock() const { return m_layerBlock.Get(); }
    [[nodiscard]] eng::Node* blackBorder() const { return m_blackBorder.Get(); }

    // Opening.

    /// Panel layer, Single, then Open(args...). With arguments T implements IUIOpen<P...>; give the
    /// types: OpenPanel<CommonDlgTwo, std::string, std::string, std::function<void(bool)>>(a, b, c).
    template <PanelClass T, class... P> std::shared_ptr<T> OpenPanel(std::type_identity_t<P>... args);
    /// The synchronous core: no Open. nullptr (logged) when the panel cannot be built, or when a
    /// Single id is held by a panel of another class.
    template <PanelClass T> std::shared_ptr<T> OpenPanel(PanelLayer panelLayer, PanelOpenType panelOpenType);
    template <PanelClass T, class P1>
    std::shared_ptr<T> OpenPanel(PanelLayer panelLayer, PanelOpenType panelOpenType, std::type_identity_t<P1> p1);

    /// Panel layer, Single. Without arguments: the input lock is on from the start to the end, Open()
    /// runs after the core. With arguments: the core, then Open(args...).
    template <PanelClass T, class... P>
    eng::Task<std::shared_ptr<T>> OpenPanelAsync(std::type_identity_t<P>... args, eng::CancellationToken token = {});
    /// The asynchronous core: the input lock is on while the view asset loads; no Open.
    template <PanelClass T>
    eng::Task<std::shared_ptr<T>> OpenPanelAsync(PanelLayer panelLayer, PanelOpenType panelOpenType,
                                                 eng::CancellationToken token = {});

    /// The next counter value for Multiple ids: 0, 1, ... 4294967293, then 0 again.
    [[nodiscard]] std::uint32_t NameIndex();
    /// The counter step on its own: takes counter (0 from MaxValue on) and stores it plus 1.
    [[nodiscard]] static std::uint32_t TakeNameIndex(std::uint32_t& counter);

    // Closing, visibility and lookups.

    /// Out of the table and the stack, the panel below shown again, the close step and destruction,
    /// onFinish, then the background chosen again.
    eng::Status ClosePanel(const std::string& panelId, std::function<void()> onFinish = {});
    template <PanelClass T> eng::Status ClosePanel(std::function<void()> onFinish = {}) {
        return ClosePanel(SimpleTypeName<T>(), std::move(onFinish));
    }
    /// As ClosePanel without the close step and the callback.
    eng::Status DestroyPanel(const std::string& panelId);
    template <PanelClass T> eng::Status DestroyPanel() { return DestroyPanel(SimpleTypeName<T>()); }
    /// Destroys every panel of the table and empties the table and the stack; no background refresh.
    void DestroyAllPanel();
    /// Hides or shows one panel, then chooses the background again; the stack is not changed.
    eng::Status SetPanelVisible(const std::string& panelId, bool visible);
    /// nullptr with a not-found error for an id that is not in the table.
    [[nodiscard]] std::shared_ptr<UIPanel> GetPanel(const std::string& panelId) const;
    template <PanelClass T> [[nodiscard]] std::shared_ptr<T> GetPanel(const std::string& panelId) const {
        return std::dynamic_pointer_cast<T>(GetPanel(panelId));
    }
    template <PanelClass T> [[nodiscard]] std::shared_ptr<T> GetPanel() const {
        return GetPanel<T>(SimpleTypeName<T>());
    }
    [[nodiscard]] bool ExistPanel(const std::string& panelId) const { return allPanelLayerMap.Contains(panelId); }
    template <PanelClass T> [[nodiscard]] bool ExistPanel() const { return ExistPanel(SimpleTypeName<T>()); }

    /// The open panels, and the stack bottom first.
    [[nodiscard]] const eng::OrderedMap<std::string, std::shared_ptr<UIPanel>>& Panels() const {
        return allPanelLayerMap;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<UIPanel>>& PanelStack() const { return panelLayerList; }

    // Background, back key, input lock and loading indicator.

    /// Binds the shared blocker to the topmost panel that wants a background (Tips-layer panels by
    /// sorting order first, then the stack from the top), or parks it.
    void SetBackgroundAndFocus();
    /// The back key for the topmost Idle panel of the stack: true when one took it.
    bool HandleTopPanelEsc();
    /// The full-screen input lock; one switch, not a count.
    void SetBUILoadingLimitControl(bool b);
    void SetLayerBlockVisible(bool value) { SetBUILoadingLimitControl(value); }
    [[nodiscard]] bool IsInputLocked() const;
    /// Registers the loading indicator (deactivated when given).
    void SetLoadingObj(eng::Node* obj);
    /// Shows or hides the registered indicator; nothing without one.
    void SetBLoading(bool b);

    /// Registers the UI component types: "UIModule", "UIPanelBehaviour", "UIWidgetBehaviour", "UIBlock"
    /// and "UIBlocker" (the demo scene's "UIDemo" is registered by the program).
    static void Register();

protected:
    void OnDestroy() override;

private:
    /// The full-screen input lock for the life of the scope; a module gone meanwhile is left alone.
    class InputLockScope {
    public:
        explicit InputLockScope(eng::Ref<UIModule> module) : m_module(module) {
            if (UIModule* ui = m_module.Get()) {
                ui->SetBUILoadingLimitControl(true);
            }
        }
        InputLockScope(const InputLockScope&) = delete;
        InputLockScope& operator=(const InputLockScope&) = delete;
        ~InputLockScope() {
            if (UIModule* ui = m_module.Get()) {
                ui->SetBUILoadingLimitControl(false);
            }
        }

    private:
        eng::Ref<UIModule> m_module;
    };

    [[nodiscard]] bool InitCanvas();
    [[nodiscard]] bool InitLayers();
    void InitCamera();
    [[nodiscard]] std::string NextId(const std::string& className, PanelOpenType type);
    /// Layer, creation, order, table, push and background of a new panel; nullptr when not built.
    std::shared_ptr<UIPanel> OpenNew(const std::shared_ptr<UIPanel>& panel, const std::string& id, PanelLayer layer);
    /// Order, table, push and background of a built panel; the panel already in the table when the
    /// id was taken meanwhile (the new copy is destroyed).
    std::shared_ptr<UIPanel> AddOpened(const std::shared_ptr<UIPanel>& panel, const std::string& id, PanelLayer layer);
    static eng::Task<std::shared_ptr<UIPanel>> OpenNewAsync(eng::Ref<UIModule> self, std::shared_ptr<UIPanel> panel,
                                                            std::string id, PanelLayer layer,
                                                            eng::CancellationToken token);
    template <PanelClass T>
    static eng::Task<std::shared_ptr<T>> OpenCoreAsync(eng::Ref<UIModule> self, PanelLayer layer, PanelOpenType type,
                                                       eng::CancellationToken token);
    template <PanelClass T, class... P>
    static eng::Task<std::shared_ptr<T>> OpenWrappedAsync(eng::Ref<UIModule> self, eng::CancellationToken token,
                                                          P... args);
    void OpenPanelBefore(const std::shared_ptr<UIPanel>& panel);
    void RemoveUIElse(const std::shared_ptr<UIPanel>& panel);
    [[nodiscard]] std::shared_ptr<UIPanel> TakeFromTable(const std::string& panelId, const char* operation);
    [[nodiscard]] std::shared_ptr<UIPanel> Reused(const std::string& id) const;

    eng::Ref<eng::Node> m_uiRoot;
    eng::Ref<eng::Canvas> m_uiCanvas;
    eng::Ref<eng::Node> m_uiCanvasRoot;
    eng::Ref<eng::RectTransform> m_uiLayerRoot;
    eng::Ref<eng::Camera> m_uiCamera;
    std::array<std::optional<::BrineFramework::UILayerRoot>, PANEL_LAYER_COUNT> layerParentMap;
    eng::Ref<eng::RectTransform> m_panelTransform; ///< panelTransform
    eng::Ref<eng::Node> m_layerBlock;              ///< layerBlock
    eng::Ref<eng::Node> m_blackBorder;             ///< blackBorder
    eng::Ref<eng::Node> loadingObj;
    eng::OrderedMap<std::string, std::shared_ptr<UIPanel>> allPanelLayerMap;
    std::vector<std::shared_ptr<UIPanel>> panelLayerList;
    std::uint32_t nameIndex = 0;
};

// Templates.

template <PanelClass T, class... P> std::shared_ptr<T> UIModule::OpenPanel(std::type_identity_t<P>... args) {
    static_assert(sizeof...(P) == 0 || std::is_base_of_v<IUIOpen<P...>, T>,
                  "a panel opened with arguments implements IUIOpen with exactly those argument types");
    std::shared_ptr<T> panel = OpenPanel<T>(PanelLayer::Panel, PanelOpenType::Single);
    if (panel != nullptr) {
        panel->template Open<P...>(std::move(args)...);
    }
    return panel;
}

template <PanelClass T> std::shared_ptr<T> UIModule::OpenPanel(PanelLayer panelLayer, PanelOpenType panelOpenType) {
    const std::string id = NextId(SimpleTypeName<T>(), panelOpenType);
    if (panelOpenType == PanelOpenType::Single && ExistPanel(id)) {
        return std::dynamic_pointer_cast<T>(Reused(id));
    }
    return std::dynamic_pointer_cast<T>(OpenNew(std::make_shared<T>(), id, panelLayer));
}

template <PanelClass T, class P1>
std::shared_ptr<T> UIModule::OpenPanel(PanelLayer panelLayer, PanelOpenType panelOpenType,
                                       std::type_identity_t<P1> p1) {
    static_assert(std::is_base_of_v<IUIOpen<P1>, T>,
                  "a panel opened with arguments implements IUIOpen with exactly those argument types");
    std::shared_ptr<T> panel = OpenPanel<T>(panelLayer, panelOpenType);
    if (panel != nullptr) {
        panel->template Open<P1>(std::move(p1));
    }
    return panel;
}

template <PanelClass T, class... P>
eng::Task<std::shared_ptr<T>> UIModule::OpenPanelAsync(std::type_identity_t<P>... args, eng::CancellationToken token) {
    static_assert(sizeof...(P) == 0 || std::is_base_of_v<IUIOpen<P...>, T>,
                  "a panel opened with arguments implements IUIOpen with exactly those argument types");
    return OpenWrappedAsync<T, P...>(this, std::move(token), std::move(args)...);
}

template <PanelClass T>
eng::Task<std::shared_ptr<T>> UIModule::OpenPanelAsync(PanelLayer panelLayer, PanelOpenType panelOpenType,
                                                       eng::CancellationToken token) {
    return OpenCoreAsync<T>(this, panelLayer, panelOpenType, std::move(token));
}

template <PanelClass T>
eng::Task<std::shared_ptr<T>> UIModule::OpenCoreAsync(eng::Ref<UIModule> self, PanelLayer layer, PanelOpenType type,
                                                      eng::CancellationToken token) {
    UIModule* ui = self.Get();
    if (ui == nullptr) {
        throw FrameworkError("UIModule.OpenPanelAsync: the UI module is gone");
    }
    const std::string id = ui->NextId(SimpleTypeName<T>(), type);
    if (type == PanelOpenType::Single && ui->ExistPanel(id)) {
        co_return std::dynamic_pointer_cast<T>(ui->Reused(id));
    }
    std::shared_ptr<UIPanel> opened = co_await OpenNewAsync(self, std::make_shared<T>(), id, layer, std::move(token));
    co_return std::dynamic_pointer_cast<T>(opened);
}

template <PanelClass T, class... P>
eng::Task<std::shared_ptr<T>> UIModule::OpenWrappedAsync(eng::Ref<UIModule> self, eng::CancellationToken token,
                                                         P... args) {
    if constexpr (sizeof...(P) == 0) {
        // The lock covers the whole open, Open() included, and goes off on every way out.
        InputLockScope lock(self);
        std::shared_ptr<T> panel = co_await OpenCoreAsync<T>(self, PanelLayer::Panel, PanelOpenType::Single, token);
        if (panel != nullptr) {
            panel->Open();
        }
        co_return panel;
    } else {
        std::shared_ptr<T> panel = co_await OpenCoreAsync<T>(self, PanelLayer::Panel, PanelOpenType::Single, token);
        if (panel != nullptr) {
            panel->template Open<P...>(std::move(args)...);
        }
        co_return panel;
    }
}

} // namespace BrineFramework

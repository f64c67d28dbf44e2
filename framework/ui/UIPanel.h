// UIPanel: the view of a screen or dialog on a UI layer: its canvas, show and animation states, open and close.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Result.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/ui/UIPanelBehaviour.h"
#include "framework/ui/UIPanelTypes.h"
#include "framework/ui/UIView.h"

namespace BrineFramework {

class UIModule;

/// A panel's root fills its layer and carries its own canvas (override sorting, sorting layer "UI")
/// and raycaster. Popup and Tips panels with an animation node scale it from 0 to 1.05 in 0.18 s and
/// to 1 in 0.06 s on unscaled time; the animation dies with the panel. A hidden panel keeps its node
/// active, draws nothing and takes no input. Opened, stacked and closed by the UI module.
class UIPanel : public UIView {
public:
    [[nodiscard]] const std::string& panelId() const { return viewId(); }
    /// The root's behaviour as a UIPanelBehaviour, or nullptr.
    [[nodiscard]] UIPanelBehaviour* panelBehaviour() const;

    /// UIView::Create under the layer rectangle, then the open animation and sound.
    bool Create(const std::string& panelId, eng::RectTransform* layerRect);
    /// The same with a non-blocking asset load; no animation or sound when nothing was built.
    [[nodiscard]] eng::Task<bool> CreateAsync(std::string panelId, eng::Ref<eng::RectTransform> layerRect,
                                              eng::CancellationToken token = {});
    /// The close step, then Destroy, then onFinish; all within the call.
    void Close(std::function<void()> onFinish = {});
    void Destroy() { UIView::Destroy(); }

    /// Shows (alpha 1, takes input) or hides (alpha 0, lets input through) through the root's canvas
    /// group, then runs OnVisibleChanged; nothing when already in that state.
    void SetVisible(bool visible);
    void SetSortingOrder(int sortingOrder);
    [[nodiscard]] int sortingOrder() const;
    /// The behaviour's m_Thickness (0 without a behaviour).
    [[nodiscard]] int thickness() const;
    [[nodiscard]] UIPanelType panelType() const;
    void SetSiblingIndex(int index);
    void SetFocus(bool got) { OnFocusChanged(got); }
    void DoEscPress() {}

    /// Binds the shared background blocker to this panel by its settings.
    void SetBackground();
    /// Runs OnEscButtonPressed when Idle: true; otherwise false.
    bool HandleEscButton();

    /// The button sound, ClosePanel of the own id, then closeExtraAct when asked and set.
    eng::Status CloseSelf(std::function<void()> onFinish = {}, bool willExcuteExtraAct = true);
    /// DestroyPanel of the own id.
    eng::Status DestroySelf();
    /// SetPanelVisible of the own id.
    eng::Status SetSelfVisible(bool visible);

    std::function<void()> closeExtraAct;

    [[nodiscard]] UIPanelShowState showState() const { return m_showState; }
    [[nodiscard]] UIPanelAnimState animState() const { return m_animState; }
    [[nodiscard]] eng::Canvas* canvas() const { return m_canvas.Get(); }
    [[nodiscard]] eng::GraphicRaycaster* raycaster() const { return m_raycaster.Get(); }
    [[nodiscard]] eng::CanvasGroup* fadeGroup() const { return m_fadeGroup.Get(); }

protected:
    [[nodiscard]] bool AcceptsBehaviour(const UIViewBehaviour& behaviour) const override;
    void OnInternalCreating() override;
    void OnInternalCreated() override;
    void OnInternalDestroying() override;
    void OnInternalDestroyed() override {}

    virtual void PlayOpenAnim(std::function<void()> onFinish = {});
    /// The kit's button sound when its clip table is loaded.
    virtual void PlayOpenSound();
    /// No close animation: the state becomes Closed and onFinish runs at once.
    virtual void PlayCloseAnim(std::function<void()> onFinish = {});
    virtual void OnVisibleChanged(bool visible) {}
    virtual void OnFocusChanged(bool got) {}
    /// DestorySelf destroys the panel, CloseSelf closes it, other values do nothing.
    virtual void OnBackgroundClicked(UIPanelBgClickEventType type);
    /// The answer to the back key; the base does nothing. The module does not read the result.
    virtual bool OnEscButtonPressed() { return true; }

    /// The panels' button sound (open and CloseSelf).
    static void PlayButtonSound();

private:
    friend class UIModule;

    /// The module that holds the panel in its table, else GameModule::UI().
    [[nodiscard]] UIModule* OwnerModule() const;
    void SetOwner(UIModule* module) { m_owner = module; }
    void OnBlockerTapped();

    eng::Ref<eng::Canvas> m_canvas;              ///< canvas
    eng::Ref<eng::GraphicRaycaster> m_raycaster; ///< raycaster
    eng::Ref<eng::CanvasGroup> m_fadeGroup;      ///< fadeGroup
    UIPanelShowState m_showState = UIPanelShowState::Idle;
    UIPanelAnimState m_animState = UIPanelAnimState::Idle;
    eng::Sequence m_openAnim;
    eng::Ref<UIModule> m_owner;
};

} // namespace BrineFramework

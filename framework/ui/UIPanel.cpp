/*
 * Builds a panel's view, plays its opening, and switches its visibility, background and input.
 * Creation goes through UIView, with hooks here that fit the root to its layer and find or add the
 * canvas and raycaster; the animation and sound follow once the view is built. CloseSelf,
 * DestroySelf and SetSelfVisible go through the owning module, which updates its table, stack and
 * background around the call back into Close, Destroy or SetVisible. The show state decides
 * whether back key presses and background taps are answered.
 */
#include "framework/ui/UIPanel.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIBlocker.h"
#include "framework/ui/UIModule.h"
#include "kit/audio/AudioController.h"

namespace BrineFramework {
namespace {

constexpr float OPEN_OVERSHOOT = 1.05f;
constexpr float OPEN_GROW_SECONDS = 0.18f;
constexpr float OPEN_SETTLE_SECONDS = 0.06f;

} // namespace

UIPanelBehaviour* UIPanel::panelBehaviour() const {
    return dynamic_cast<UIPanelBehaviour*>(viewBehaviour());
}

bool UIPanel::AcceptsBehaviour(const UIViewBehaviour& behaviour) const {
    return dynamic_cast<const UIPanelBehaviour*>(&behaviour) != nullptr;
}

UIModule* UIPanel::OwnerModule() const {
    UIModule* owner = m_owner.Get();
    // Before AddOpened sets the owner, or once that module is gone, the global module stands in.
    return owner != nullptr ? owner : GameModule::UI();
}

// Creation.

bool UIPanel::Create(const std::string& panelId, eng::RectTransform* layerRect) {
    if (!UIView::Create(panelId, layerRect != nullptr ? layerRect->node() : nullptr)) {
        return false;
    }
    PlayOpenAnim();
    PlayOpenSound();
    return true;
}

eng::Task<bool> UIPanel::CreateAsync(std::string panelId, eng::Ref<eng::RectTransform> layerRect,
                                     eng::CancellationToken token) {
    eng::RectTransform* rect = layerRect.Get();
    eng::Ref<eng::Node> parent = rect != nullptr ? rect->node() : nullptr;
    const bool built = co_await UIView::CreateAsync(std::move(panelId), parent, std::move(token));
    if (built) {
        PlayOpenAnim();
        PlayOpenSound();
    }
    co_return built;
}

void UIPanel::OnInternalCreating() {
    UIView::OnInternalCreating();
    eng::Node* node = viewNode();
    eng::Transform& t = node->transform();
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    t.SetLocalRotation(eng::Quaternion());
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    eng::RectTransform* rect = viewRect();
    if (rect == nullptr) {
        rect = node->AddComponent<eng::RectTransform>();
    }
    // Anchors on opposite corners with a zero size delta make the root exactly as large as its
    // parent: a 1920 by 1080 layer gives a 1920 by 1080 panel.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    eng::Node* behaviourNode = viewBehaviour()->node();
    auto* canvas = behaviourNode->GetComponent<eng::Canvas>();
    // Components saved in the asset are reused and missing ones added. The canvas sits on the
    // behaviour's node, the raycaster on the view's root.
    m_canvas = canvas != nullptr ? canvas : behaviourNode->AddComponent<eng::Canvas>();
    auto* raycaster = node->GetComponent<eng::GraphicRaycaster>();
    m_raycaster = raycaster != nullptr ? raycaster : node->AddComponent<eng::GraphicRaycaster>();
    m_canvas->SetOverrideSorting(true);
    m_canvas->SetSortingLayerName("UI");
}

void UIPanel::OnInternalCreated() {
    m_showState = UIPanelShowState::Idle;
    m_animState = UIPanelAnimState::Idle;
}

// onFinish belongs to the last step of the sequence, so a panel that takes one of the early
// returns does not call it.
void UIPanel::PlayOpenAnim(std::function<void()> onFinish) {
    const UIPanelBehaviour* behaviour = panelBehaviour();
    if (behaviour == nullptr) {
        return;
    }
    const UIPanelType type = behaviour->m_PanelType;
    eng::RectTransform* animRect = behaviour->AnimNodeRt();
    if ((type != UIPanelType::Popup && type != UIPanelType::Tips) || animRect == nullptr) {
        return;
    }
    eng::Node* animNode = animRect->node();
    // Starts from zero before the sequence first updates, so the panel does not flash at full
    // size.
    animNode->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    // A sequence still running from an earlier call would fight the new one over the same scale.
    m_openAnim.Kill();
    // The last step may come after the panel is gone: it looks the panel up, and the sequence is
    // killed with the panel and with its node.
    std::weak_ptr<UIView> weak = weak_from_this();
    m_openAnim = eng::Tweens::Main().NewSequence();
    m_openAnim.Append(eng::DOScale(animNode, eng::Vec3{OPEN_OVERSHOOT, OPEN_OVERSHOOT, 1.0f}, OPEN_GROW_SECONDS))
        .Append(eng::DOScale(animNode, eng::Vec3{1.0f, 1.0f, 1.0f}, OPEN_SETTLE_SECONDS))
        .AppendCallback([weak, onFinish = std::move(onFinish)] {
            std::shared_ptr<UIView> self = weak.lock();
            if (self == nullptr || self->IsDestroyed()) {
                return;
            }
            static_cast<UIPanel&>(*self).m_animState = UIPanelAnimState::Idle;
            if (onFinish) {
                onFinish();
            }
        })
        .SetUpdate(true)
        .SetLink(animNode->LivenessGuard());
}

void UIPanel::PlayButtonSound() {
    if (kit::AudioController::HasClips()) {
        kit::AudioController::PlayButtonSound();
    }
}

void UIPanel::PlayOpenSound() {
    PlayButtonSound();
}

// Close and destroy.

// NOLINTNEXTLINE(performance-unnecessary-value-param): the signature of an overridable hook
void UIPanel::PlayCloseAnim(std::function<void()> onFinish) {
    // Close destroys the view from inside onFinish, so an override that does not call it leaves
    // the panel undestroyed.
    m_animState = UIPanelAnimState::Closed;
    if (onFinish) {
        onFinish();
    }
}

void UIPanel::Close(std::function<void()> onFinish) {
    // The module drops its table reference before calling Close, and the lambda below holds only a
    // raw this. This reference keeps the panel alive through the hooks and onFinish, but no longer
    // than the call, so PlayCloseAnim must run its callback before returning.
    const std::shared_ptr<UIView> keepAlive = weak_from_this().lock();
    PlayCloseAnim([this, onFinish = std::move(onFinish)] {
        UIView::Destroy();
        if (onFinish) {
            onFinish();
        }
    });
}

void UIPanel::OnInternalDestroying() {
    m_openAnim.Kill();
    // The blocker may be a child of this panel's node: it leaves before the node goes.
    if (UIBlocker* blocker = UIBlocker::Existing()) {
        // Unbinds even when the blocker serves another panel; the module's SetBackgroundAndFocus
        // after a close or destroy binds it again.
        blocker->Unbind();
    }
    m_fadeGroup.Reset();
    m_raycaster.Reset();
    m_canvas.Reset();
    UIView::OnInternalDestroying();
}

// Visibility, order and placement.

void UIPanel::SetVisible(bool visible) {
    const bool shown = m_showState != UIPanelShowState::Hidden;
    if (shown == visible) {
        return;
    }
    eng::Node* node = viewNode();
    if (node == nullptr) {
        // Without a node the show state stays as it was and the hook does not run.
        return;
    }
    auto* group = node->GetComponent<eng::CanvasGroup>();
    if (group == nullptr) {
        group = node->AddComponent<eng::CanvasGroup>();
    }
    m_fadeGroup = group;
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
    // Updated before the hook, so a nested SetVisible from OnVisibleChanged compares against the
    // new state.
    m_showState = visible ? UIPanelShowState::Idle : UIPanelShowState::Hidden;
    OnVisibleChanged(visible);
}

void UIPanel::SetSortingOrder(int sortingOrder) {
    if (eng::Canvas* c = canvas()) {
        c->SetSortingOrder(sortingOrder);
    }
}

int UIPanel::sortingOrder() const {
    const eng::Canvas* c = canvas();
    return c != nullptr ? c->sortingOrder() : 0;
}

int UIPanel::thickness() const {
    const UIPanelBehaviour* behaviour = panelBehaviour();
    return behaviour != nullptr ? behaviour->m_Thickness : 0;
}

UIPanelType UIPanel::panelType() const {
    const UIPanelBehaviour* behaviour = panelBehaviour();
    // Without a behaviour the panel counts as FullScreen, so opening it on the Panel layer hides
    // the stack below.
    return behaviour != nullptr ? behaviour->m_PanelType : UIPanelType::FullScreen;
}

void UIPanel::SetSiblingIndex(int index) {
    if (eng::Node* node = viewNode()) {
        node->SetSiblingIndex(index);
    }
}

// Background, back key and self operations.

void UIPanel::SetBackground() {
    const UIPanelBehaviour* behaviour = panelBehaviour();
    UIBlocker* blocker = behaviour != nullptr ? UIBlocker::Instance() : nullptr;
    if (blocker == nullptr) {
        return;
    }
    const eng::Color color = behaviour->bgColor();
    // PassThrough is the one case that binds with true as the fourth argument. It and DontRespone
    // bind no tap handler; the three cases that react to a tap share one, and the exact type is
    // read when the tap comes.
    switch (behaviour->m_BgClickEventType) {
    case UIPanelBgClickEventType::PassThrough:
        blocker->Bind(viewRect(), {}, color, true);
        break;
    case UIPanelBgClickEventType::DontRespone:
        blocker->Bind(viewRect(), {}, color, false);
        break;
    case UIPanelBgClickEventType::CloseSelf:
    case UIPanelBgClickEventType::DestorySelf:
    case UIPanelBgClickEventType::Custom: {
        // A weak reference keeps the blocker's handler from prolonging the panel's life; locking
        // it during a tap keeps the panel alive while the tap closes it.
        std::weak_ptr<UIView> weak = weak_from_this();
        blocker->Bind(viewRect(), {}, color, false, [weak] {
            if (std::shared_ptr<UIView> self = weak.lock()) {
                static_cast<UIPanel&>(*self).OnBlockerTapped();
            }
        });
        break;
    }
    default:
        break;
    }
}

void UIPanel::OnBlockerTapped() {
    const UIPanelBehaviour* behaviour = panelBehaviour();
    if (behaviour == nullptr || IsDestroyed() || m_showState != UIPanelShowState::Idle) {
        return;
    }
    OnBackgroundClicked(behaviour->m_BgClickEventType);
}

void UIPanel::OnBackgroundClicked(UIPanelBgClickEventType type) {
    // DestorySelf skips the sound, the close step and closeExtraAct, all of which CloseSelf
    // includes. Custom does nothing here and is left to overrides.
    if (type == UIPanelBgClickEventType::DestorySelf) {
        DestroySelf();
    } else if (type == UIPanelBgClickEventType::CloseSelf) {
        CloseSelf({}, true);
    }
}

bool UIPanel::HandleEscButton() {
    // UIModule::HandleTopPanelEsc makes this same check itself and calls OnEscButtonPressed
    // directly, so a change here does not reach that path.
    if (m_showState != UIPanelShowState::Idle) {
        return false;
    }
    OnEscButtonPressed();
    return true;
}

eng::Status UIPanel::CloseSelf(std::function<void()> onFinish, bool willExcuteExtraAct) {
    // ClosePanel releases the table's reference, yet closeExtraAct is read from this object
    // afterwards.
    const std::shared_ptr<UIView> keepAlive = weak_from_this().lock();
    PlayButtonSound();
    UIModule* ui = OwnerModule();
    if (ui == nullptr) {
        eng::Log::Error("UIPanel.CloseSelf: no UI module holds panel '" + panelId() + "'");
        return eng::Status::Fail("no UI module");
    }
    // With the base close step, onFinish runs inside this call, so it comes before closeExtraAct,
    // which is skipped if the close fails.
    eng::Status closed = ui->ClosePanel(panelId(), std::move(onFinish));
    if (closed.ok() && willExcuteExtraAct && closeExtraAct) {
        closeExtraAct();
    }
    return closed;
}

eng::Status UIPanel::DestroySelf() {
    const std::shared_ptr<UIView> keepAlive = weak_from_this().lock();
    UIModule* ui = OwnerModule();
    if (ui == nullptr) {
        eng::Log::Error("UIPanel.DestroySelf: no UI module holds panel '" + panelId() + "'");
        return eng::Status::Fail("no UI module");
    }
    return ui->DestroyPanel(panelId());
}

eng::Status UIPanel::SetSelfVisible(bool visible) {
    UIModule* ui = OwnerModule();
    if (ui == nullptr) {
        eng::Log::Error("UIPanel.SetSelfVisible: no UI module holds panel '" + panelId() + "'");
        return eng::Status::Fail("no UI module");
    }
    // Going through the module also chooses the background again, which a direct SetVisible would
    // not do.
    return ui->SetPanelVisible(panelId(), visible);
}

} // namespace BrineFramework

/*
 * Ties a view to its parent's widget table through creation, visibility and removal. The id is
 * checked before anything is built and again when the finished widget is added, because hooks run
 * in between. The link to the parent is weak, since the parent's table owns the widget and a
 * strong link back would form a cycle.
 */
#include "framework/ui/UIWidget.h"

namespace BrineFramework {

UIWidgetBehaviour* UIWidget::widgetBehaviour() const { return dynamic_cast<UIWidgetBehaviour*>(viewBehaviour()); }

bool UIWidget::AcceptsBehaviour(const UIViewBehaviour& behaviour) const {
    return dynamic_cast<const UIWidgetBehaviour*>(&behaviour) != nullptr;
}

bool UIWidget::Create(const std::string& widgetId, const std::shared_ptr<UIView>& parentView, eng::Node* parentTf) {
    // Set before the base builds the view, so hooks that run during creation can already reach
    // parentView; a failed build clears it again.
    m_parentView = parentView;
    if (!UIView::Create(widgetId, parentTf)) {
        m_parentView.reset();
        return false;
    }
    OnOpen();
    return true;
}

bool UIWidget::Create(const std::string& widgetId, const std::shared_ptr<UIView>& parentView, eng::Node* parentTf,
                      UIWidgetBehaviour* widgetBehaviour) {
    m_parentView = parentView;
    if (!UIView::Create(widgetId, parentTf, widgetBehaviour)) {
        m_parentView.reset();
        return false;
    }
    OnOpen();
    return true;
}

void UIWidget::DestroySelf() {
    // Locking keeps the parent alive for the call, and going through it also removes the table
    // entry.
    if (std::shared_ptr<UIView> parent = m_parentView.lock()) {
        parent->DestroyWidget(widgetId());
    } else {
        Destroy();
    }
}

void UIWidget::SetVisible(bool visible) {
    m_visible = visible;
    if (eng::Node* node = viewNode()) {
        node->SetActive(visible);
    }
}

void UIWidget::OnInternalCreated() { m_visible = true; }

void UIWidget::OnInternalDestroying() {
    m_visible = false;
    // Cleared here, so hooks that run later in the destruction, such as OnDestroyed, get nullptr
    // from parentView.
    m_parentView.reset();
    UIView::OnInternalDestroying();
}

namespace detail {

bool CanAddWidget(const UIView* parent, const std::string& widgetId) {
    if (parent == nullptr || !parent->IsCreated() || parent->IsDestroyed()) {
        eng::Log::Error("UIWidget: widget '" + widgetId + "' needs a living parent view");
        return false;
    }
    // BuildWidget calls shared_from_this on the parent, which throws when no shared_ptr holds it;
    // this turns that case into a logged refusal.
    if (parent->weak_from_this().expired()) {
        eng::Log::Error("UIWidget: widget '" + widgetId + "' needs a parent view held by a shared_ptr");
        return false;
    }
    if (parent->ExistWidget(widgetId)) {
        eng::Log::Error("UIWidget: view '" + parent->viewId() + "' already has a widget '" + widgetId +
                        "'; nothing was built");
        return false;
    }
    return true;
}

bool AddBuiltWidget(UIView& parent, const std::string& widgetId, const std::shared_ptr<UIWidget>& widget) {
    if (parent.AddWidget(widgetId, widget)) {
        return true;
    }
    // The id was taken while the widget was built (by its own hooks): nothing may stay half-owned.
    widget->Destroy();
    return false;
}

} // namespace detail

} // namespace BrineFramework

// UIWidget: a view inside another view (a cell, a row, a tab page), and the forms that create widgets.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "framework/core/TypeName.h"
#include "framework/ui/UIView.h"
#include "framework/ui/UIWidgetBehaviour.h"

namespace BrineFramework {

/// Belongs to one parent view, which keeps it in its widget table and destroys it, on request or
/// with itself. Its root is a copy of its own view asset, or a child-widget slot already inside the
/// parent's node; destroying a widget destroys that node either way. OnOpen runs once, before the
/// creating call returns.
class UIWidget : public UIView {
public:
    /// The view that holds it in its table; nullptr once destroyed (or when the parent is gone).
    [[nodiscard]] UIView* parentView() const { return m_parentView.lock().get(); }
    [[nodiscard]] const std::string& widgetId() const { return viewId(); }
    /// The root's behaviour as a widget behaviour, or nullptr.
    [[nodiscard]] UIWidgetBehaviour* widgetBehaviour() const;
    /// True from creation to destruction unless hidden with SetVisible.
    [[nodiscard]] bool Visible() const { return m_visible; }
    /// Sets Visible and shows or hides the root node; the widget keeps its table entry, timers and events.
    void SetVisible(bool visible);

    /// Builds the widget from its view asset (or the node at PoolObjPath) under parentTf, then runs OnOpen.
    bool Create(const std::string& widgetId, const std::shared_ptr<UIView>& parentView, eng::Node* parentTf);
    /// Builds the widget on a slot node, placed under parentTf, then runs OnOpen.
    bool Create(const std::string& widgetId, const std::shared_ptr<UIView>& parentView, eng::Node* parentTf,
                UIWidgetBehaviour* widgetBehaviour);
    /// Removes this widget from its parent's table and destroys it.
    void DestroySelf();

protected:
    [[nodiscard]] bool AcceptsBehaviour(const UIViewBehaviour& behaviour) const override;
    void OnInternalCreated() override;
    void OnInternalDestroying() override;

private:
    std::weak_ptr<UIView> m_parentView;
    bool m_visible = false;
};

namespace detail {

/// Refuses a parent that cannot take the id, before anything is built.
bool CanAddWidget(const UIView* parent, const std::string& widgetId);
/// Puts a built widget in the table; a widget the table refuses is destroyed again.
bool AddBuiltWidget(UIView& parent, const std::string& widgetId, const std::shared_ptr<UIWidget>& widget);

template <class T> std::shared_ptr<T> BuildWidget(UIView& parent, const std::string& widgetId, eng::Node* parentTf,
                                                  UIWidgetBehaviour* slot, bool fromSlot) {
    static_assert(std::is_base_of_v<UIWidget, T>, "widgets derive from UIWidget");
    if (!CanAddWidget(&parent, widgetId)) {
        return nullptr;
    }
    if (fromSlot && slot == nullptr) {
        eng::Log::Error("UIWidget: widget '" + widgetId + "' has no slot to be built on");
        return nullptr;
    }
    auto widget = std::make_shared<T>();
    std::shared_ptr<UIView> self = parent.shared_from_this();
    const bool built = fromSlot ? widget->Create(widgetId, self, parentTf, slot) : widget->Create(widgetId, self, parentTf);
    if (!built || !AddBuiltWidget(parent, widgetId, widget)) {
        return nullptr;
    }
    return widget;
}

} // namespace detail

/// A widget of T from its view asset under parentTf, kept under the id (by default T's simple name).
/// nullptr, logged, with nothing built, when the id is taken or the asset cannot be built.
template <class T> std::shared_ptr<T> CreateWidget(UIView& parent, const std::string& widgetId, eng::Node* parentTf) {
    return detail::BuildWidget<T>(parent, widgetId, parentTf, nullptr, false);
}
template <class T> std::shared_ptr<T> CreateWidget(UIView& parent, eng::Node* parentTf) {
    return CreateWidget<T>(parent, SimpleTypeName<T>(), parentTf);
}

/// A widget of T on a child-widget slot of the parent's node, moved under parentTf when it lies elsewhere.
template <class T>
std::shared_ptr<T> CreateWidget(UIView& parent, const std::string& widgetId, eng::Node* parentTf,
                                UIWidgetBehaviour* widgetBehaviour) {
    return detail::BuildWidget<T>(parent, widgetId, parentTf, widgetBehaviour, true);
}
template <class T>
std::shared_ptr<T> CreateWidget(UIView& parent, eng::Node* parentTf, UIWidgetBehaviour* widgetBehaviour) {
    return CreateWidget<T>(parent, SimpleTypeName<T>(), parentTf, widgetBehaviour);
}
/// The same under the slot node's current parent.
template <class T>
std::shared_ptr<T> CreateWidget(UIView& parent, const std::string& widgetId, UIWidgetBehaviour* widgetBehaviour) {
    eng::Node* slotParent = widgetBehaviour != nullptr ? widgetBehaviour->node()->parent() : nullptr;
    return CreateWidget<T>(parent, widgetId, slotParent, widgetBehaviour);
}
template <class T> std::shared_ptr<T> CreateWidget(UIView& parent, UIWidgetBehaviour* widgetBehaviour) {
    return CreateWidget<T>(parent, SimpleTypeName<T>(), widgetBehaviour);
}

/// The widget kept under T's simple name, as a T; nullptr when there is none or it is another class.
template <class T> std::shared_ptr<T> GetWidget(const UIView& parent) {
    return parent.ExistWidget(SimpleTypeName<T>()) ? parent.GetWidget<T>(SimpleTypeName<T>()) : nullptr;
}
/// Destroys the widget kept under T's simple name, when there is one.
template <class T> void DestroyWidget(UIView& parent) { parent.DestroyWidget(SimpleTypeName<T>()); }

} // namespace BrineFramework

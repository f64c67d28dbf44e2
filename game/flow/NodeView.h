// A generated view binding bound on a node that is already built: a kit page's content or a component's own node,
// neither of which the UI module opens. The binding then finds its elements as a panel's would.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "framework/ui/UIViewBehaviour.h"

namespace flow {

namespace NodeView {

/// The view bound on root (which carries the view behaviour of its asset), or nullptr, logged, when root has none.
/// The view's Destroy takes the node down with it.
template <class View, class... Args>
[[nodiscard]] std::shared_ptr<View> Bind(eng::Node* root, const std::string& viewId, Args&&... args) {
    auto* behaviour = root != nullptr ? root->GetComponent<BrineFramework::UIViewBehaviour>() : nullptr;
    auto view = std::make_shared<View>(std::forward<Args>(args)...);
    if (behaviour == nullptr || !view->BrineFramework::UIView::Create(viewId, root->parent(), behaviour)) {
        eng::Log::Error("view " + viewId + ": no view behaviour to bind on " +
                        (root != nullptr ? root->Path() : std::string("no node")));
        return nullptr;
    }
    return view;
}

} // namespace NodeView

} // namespace flow

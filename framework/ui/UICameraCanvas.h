// UICameraCanvas: draws a scene's own root canvas in the UI root's camera space, below its panel layers.
#pragma once

#include "engine/scene/Component.h"

namespace eng {
class Canvas;
}

namespace BrineFramework {

class UIModule;

/// On a root canvas's node (the page manager's canvas): the canvas renders through the UI camera,
/// so it sorts with the framework's layers by sorting order alone. With its orders (its own and
/// those of nested canvases that sort themselves) below the Panel layer's start, every panel and
/// dialog draws, and takes taps, above it. Until the UI root is up (a development run brings it up
/// after the scene starts) the canvas stays as the scene made it.
class UICameraCanvas : public eng::Component {
public:
    /// Puts the canvas into the module's camera space; false (nothing changed) without a UI root,
    /// a UI camera or a canvas on this node.
    bool Attach(const UIModule* ui);
    [[nodiscard]] bool attached() const;

    template <class V> void VisitFields(V&) {}

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    [[nodiscard]] eng::Canvas* OwnCanvas() const;
};

} // namespace BrineFramework

// Makes a background cover the whole UI canvas, keeping its aspect ratio.
#pragma once

#include "engine/scene/Component.h"

namespace app {

/// Placed on a UI rectangle of a view asset; fits once when created.
class UIRectScaler : public eng::Component {
public:
    /// Cover fit: the rectangle keeps its aspect ratio, covers the root canvas and overflows it on one
    /// axis; it is centred on its anchors.
    void UpdateBackgroundSize();

    /// Registers the component type "UIRectScaler".
    static void Register();

protected:
    void Awake() override { UpdateBackgroundSize(); }
};

} // namespace app

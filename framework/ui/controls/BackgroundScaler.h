// BackgroundScaler: sizes a background image to cover the root canvas, keeping its aspect ratio.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Image;
}

/// Runs once when it starts; UpdateBackgroundSize may be called again after the canvas changes.
class BackgroundScaler : public eng::Component {
public:
    BackgroundScaler() = default;
    BackgroundScaler(const BackgroundScaler& other) : eng::Component(other) {}

    /// With the UI module's root canvas (else the one above the image) W x H and the image's aspect A (width / height): (W, W / A) when
    /// W / H > A, else (H x A, H); anchored at (0, 0). Nothing without an image, a canvas or a size.
    void UpdateBackgroundSize();

    template <class V>
    void VisitFields(V&) {}

protected:
    void Start() override;

private:
    eng::Ref<eng::Image> m_image;
};

// UIBlock: an invisible graphic that catches every pointer over its rectangle and draws nothing.
#pragma once

#include "engine/ui/Graphic.h"

namespace BrineFramework {

/// Its raycast-target flag always reads true and cannot be switched off; every point inside it is a
/// hit. It is of the graphic kind None, so renderers draw nothing for it.
class UIBlock : public eng::Graphic {
public:
    [[nodiscard]] bool raycastTarget() const override { return true; }
    void SetRaycastTarget(bool on) override {}
    [[nodiscard]] bool IsRaycastLocationValid(eng::Vec2 screen, const eng::Camera* camera) const override {
        return true;
    }
    [[nodiscard]] eng::GraphicKind kind() const override { return eng::GraphicKind::None; }

    template <class V> void VisitFields(V& v) {}
};

} // namespace BrineFramework

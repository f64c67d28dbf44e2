// BlackBorder: two black bars that cover everything left and right of the design width.
#pragma once

#include "engine/scene/Component.h"
#include "framework/ui/UIModule.h"

namespace BrineFramework {

/// Makes the children "lBlackImage" and "rBlackImage" when created (or takes them when a copy
/// already has them): 1024 x 2048 opaque black images that catch no pointer, centred
/// (1024 + DESIGN_WIDTH) / 2 to each side.
class BlackBorder : public eng::Component {
public:
    static constexpr float DESIGN_WIDTH = static_cast<float>(UIModule::DesignScreenWidth);
    static constexpr float BAR_WIDTH = 1024.0f;
    static constexpr float BAR_HEIGHT = 2048.0f;
    static constexpr int UI_LAYER = 5; ///< the node layer of UI

    BlackBorder() = default;
    BlackBorder(const BlackBorder& other) : eng::Component(other) {}

    template <class V>
    void VisitFields(V&) {}

protected:
    void Awake() override;

private:
    void MakeBar(const char* name, float x);
};

} // namespace BrineFramework

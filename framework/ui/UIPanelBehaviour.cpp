/*
 * Picks a panel's background colour from its show type; the custom colour counts only under
 * CustomColor, and the other two types use the class constants.
 */
#include "framework/ui/UIPanelBehaviour.h"

namespace BrineFramework {

eng::Color UIPanelBehaviour::bgColor() const {
    switch (m_BgShowType) {
    case UIPanelBgShowType::Alpha:
        return sm_BgColor_Alpha;
    case UIPanelBgShowType::HalfAlphaBlack:
        return sm_BgColor_HalfAlphaBlack;
    case UIPanelBgShowType::CustomColor:
        return m_CustomBgColor;
    }
    return eng::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

} // namespace BrineFramework

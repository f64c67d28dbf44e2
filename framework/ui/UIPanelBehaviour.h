// UIPanelBehaviour: the root component of a panel asset, with the panel's settings.
#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIPanelTypes.h"
#include "framework/ui/UIViewBehaviour.h"

namespace BrineFramework {

/// The settings come from the view asset; the class gives them no values of its own. Asset fields:
/// "m_PanelType", "m_HasBg", "m_BgShowType", "m_CustomBgColor", "m_BgClickEventType", "m_Thickness",
/// "m_OpenAnimPlayMode", "m_CloseAnimPlayMode", "m_AnimNode" (a node path) and "m_OpElementList".
class UIPanelBehaviour : public UIViewBehaviour {
public:
    static constexpr int DefaultPanelThickness = 10; ///< nothing applies it by itself
    static constexpr eng::Color sm_BgColor_Alpha{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr eng::Color sm_BgColor_HalfAlphaBlack{0.0f, 0.0f, 0.0f, 0.7f};

    UIPanelType m_PanelType = UIPanelType::FullScreen;
    bool m_HasBg = false;
    UIPanelBgShowType m_BgShowType = UIPanelBgShowType::Alpha;
    eng::Color m_CustomBgColor{0.0f, 0.0f, 0.0f, 0.0f};
    UIPanelBgClickEventType m_BgClickEventType = UIPanelBgClickEventType::PassThrough;
    int m_Thickness = 0; ///< sorting orders kept free above the panel's own order
    UIPanelOpenAnimPlayMode m_OpenAnimPlayMode = UIPanelOpenAnimPlayMode::AutoPlay;
    UIPanelCloseAnimPlayMode m_CloseAnimPlayMode = UIPanelCloseAnimPlayMode::AutoPlay;
    eng::Ref<eng::RectTransform> m_AnimNode; ///< the node the open animation scales; optional

    [[nodiscard]] UIPanelType PanelType() const { return m_PanelType; }
    [[nodiscard]] bool hasBg() const { return m_HasBg; }
    [[nodiscard]] eng::RectTransform* AnimNodeRt() const { return m_AnimNode.Get(); }
    [[nodiscard]] UIPanelBgClickEventType bgClickEventType() const { return m_BgClickEventType; }
    [[nodiscard]] int thickness() const { return m_Thickness; }
    [[nodiscard]] UIPanelOpenAnimPlayMode openAnimPlayMode() const { return m_OpenAnimPlayMode; }
    [[nodiscard]] UIPanelCloseAnimPlayMode closeAnimPlayMode() const { return m_CloseAnimPlayMode; }
    /// Always none: the background has no texture.
    [[nodiscard]] const char* bgTexture() const { return nullptr; }
    /// The tint of m_BgShowType; opaque white for a value outside the enumeration.
    [[nodiscard]] eng::Color bgColor() const;
    [[nodiscard]] bool ExistValidAnimator() const { return m_AnimNode.Get() != nullptr; }

    template <class V> void VisitFields(V& v) {
        v("m_PanelType", m_PanelType);
        v("m_HasBg", m_HasBg);
        v("m_BgShowType", m_BgShowType);
        v("m_CustomBgColor", m_CustomBgColor);
        v("m_BgClickEventType", m_BgClickEventType);
        v("m_Thickness", m_Thickness);
        v("m_OpenAnimPlayMode", m_OpenAnimPlayMode);
        v("m_CloseAnimPlayMode", m_CloseAnimPlayMode);
        v("m_AnimNode", m_AnimNode);
    }
};

} // namespace BrineFramework

// UIBlocker: the one shared background behind the topmost panel that wants one; tints and catches taps.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ComponentSingleton.h"

namespace BrineFramework {

/// Either parked (inactive, a child of the UI module's UILayerRoot) or bound (active, the first child
/// of its owner panel's node, filling it). Made inactive, with a rectangle, a raw image (the tint)
/// and a button without press transition, on its first use.
class UIBlocker : public ComponentSingleton<UIBlocker> {
public:
    /// The blocker when one exists, without making one; none once the app began to quit.
    [[nodiscard]] static UIBlocker* Existing();

    /// Moves the blocker under parent as its first child, filling it, with the texture and colour;
    /// it catches taps unless passThrough, and a tap runs onClick. Nothing when parent already holds it.
    void Bind(eng::RectTransform* parent, std::string texture, const eng::Color& color, bool passThrough,
              std::function<void()> onClick = {});
    /// Parks the blocker under the UI layer root: listeners removed, node inactive. Nothing when parked.
    void Unbind();
    /// Parked: not under a panel.
    [[nodiscard]] bool IsParked() const;

    [[nodiscard]] eng::RectTransform* rectTransform() const { return m_RectTrransform.Get(); }
    [[nodiscard]] eng::RawImage* rawImage() const { return m_RawImage.Get(); }
    [[nodiscard]] eng::Button* button() const { return m_Btn.Get(); }

protected:
    void Awake() override;

private:
    void EnsureParts();

    eng::Ref<eng::RectTransform> m_RectTrransform;
    eng::Ref<eng::RawImage> m_RawImage;
    eng::Ref<eng::Button> m_Btn;

    static inline eng::Ref<UIBlocker> s_live;
};

} // namespace BrineFramework

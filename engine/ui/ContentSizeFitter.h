// Content size fitters: size a node to its own minimum or preferred size along each axis.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneChanges.h"
#include "engine/ui/RectTransform.h"

namespace eng {

enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
constexpr int EnumCount(FitMode) {
    return 3;
}

/// The sizes come from the node's own sources (a layout group, a label, an image, a LayoutElement);
/// the anchors stay, so the pivot decides which way the node grows.
class ContentSizeFitter : public Component {
public:
    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& other);
    ~ContentSizeFitter() override;

    [[nodiscard]] FitMode horizontalFit() const { return m_horizontalFit; }
    void SetHorizontalFit(FitMode mode) { SceneChanges::Assign(m_horizontalFit, mode); }
    [[nodiscard]] FitMode verticalFit() const { return m_verticalFit; }
    void SetVerticalFit(FitMode mode) { SceneChanges::Assign(m_verticalFit, mode); }

    /// Sets the size along one axis now.
    void Fit(RectAxis axis);
    /// Enabled fitters on active nodes.
    [[nodiscard]] static std::vector<ContentSizeFitter*> allFitters();
    /// Appends them to out (no allocation once out has grown).
    static void CollectEnabled(std::vector<ContentSizeFitter*>& out);

    template <class V> void VisitFields(V& v) {
        v("horizontalFit", m_horizontalFit);
        v("verticalFit", m_verticalFit);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
};

} // namespace eng

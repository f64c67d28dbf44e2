// The league's award tooltip: placed by the award mark it explains, with an arrow pointing at it.
#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/GPViewBase.h"
#include "game/meta/Fwd.h"

namespace meta {

class UIAwardTips : public BrineFramework::GPViewBase {
public:
    static constexpr int AWARD_CELLS = 4;
    static constexpr int ARROWS = 6;

    struct Placement {
        eng::Vec2 box;  ///< the box's anchored position
        int arrow = 0;  ///< 0-2-3 above the mark's upper-half cases, 1-4-5 the lower
    };
    /// Where the box goes for a mark at local point l of the parent (parent and box sizes), the mark
    /// lying in the upper half of the screen or not.
    [[nodiscard]] static Placement Place(eng::Vec2 l, bool upperHalf, eng::Vec2 parentSize, eng::Vec2 boxSize);
    /// The arrow's x in the box: the mark's x kept 40 units inside the box.
    [[nodiscard]] static float ArrowX(float markX, float boxX, float boxWidth);

    /// Shows the tooltip by the cell's award mark with the awards of the cell's place.
    void Show(const IRankCell& cell);
    void OnEmptyButtonClick();

    template <class V> void VisitFields(V& v) { v("bgRect", bgRect); }
    static void Register();

protected:
    void OnViewCreate() override;
    void Start() override;

private:
    void ShowTipsTran(const IRankCell& cell);
    void ShowAwardsData(const IRankCell& cell);

    eng::Ref<eng::RectTransform> bgRect;
    bool m_hiddenOnce = false;
};

} // namespace meta

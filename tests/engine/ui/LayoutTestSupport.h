// Helpers for layout tests: groups whose local origin is their top-left corner.
#pragma once

#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiFixture.h"

namespace engtest {

class LayoutFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    /// A rectangle of size pinned at its top-left corner (its local origin).
    eng::RectTransform* Panel(eng::Vec2 size) {
        auto* rt = MakeRect(canvas, "Panel", {}, size)->GetComponent<eng::RectTransform>();
        rt->SetPivot({0, 1});
        return rt;
    }
    static eng::RectTransform* Child(eng::RectTransform* parent, const std::string& name, eng::Vec2 size) {
        return MakeRect(parent->node(), name, {}, size)->GetComponent<eng::RectTransform>();
    }
    static eng::LayoutElement* Prefer(eng::RectTransform* rt, float w, float h, float flexW = -1, float flexH = -1) {
        auto* e = rt->node()->AddComponent<eng::LayoutElement>();
        e->SetPreferredWidth(w);
        e->SetPreferredHeight(h);
        e->SetFlexibleWidth(flexW);
        e->SetFlexibleHeight(flexH);
        return e;
    }
    /// The child's rectangle in its parent's local space.
    static eng::Rect InParent(const eng::RectTransform* rt) {
        const eng::Rect r = rt->rect();
        const eng::Vec3 p = rt->transform().localPosition();
        return {p.x + r.x, p.y + r.y, r.width, r.height};
    }
    eng::Node* canvas = nullptr;
};

} // namespace engtest

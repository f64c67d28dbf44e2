/*
 * Keeps one process-wide list of enabled fitters and resizes a node's rectangle to its minimum or
 * preferred layout size. Enabling a fitter puts it in the list, while disabling or destroying it
 * takes it out; CollectEnabled filters the list again for callers. Fit does not consult the list
 * and handles one axis per call.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutUtility.h"

namespace eng {
namespace {

std::vector<Ref<ContentSizeFitter>>& Enabled() {
    static std::vector<Ref<ContentSizeFitter>> list;
    return list;
}

// Also sweeps out refs whose fitter is already gone, so dead entries do not pile up.
void Forget(const ContentSizeFitter* f) {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [f](const Ref<ContentSizeFitter>& r) { return r.Get() == nullptr || r.Get() == f; }),
               list.end());
}

} // namespace

// The copy takes over the fit modes only; it enters the list through its own OnEnable.
ContentSizeFitter::ContentSizeFitter(const ContentSizeFitter& other)
    : Component(other), m_horizontalFit(other.m_horizontalFit), m_verticalFit(other.m_verticalFit) {}

ContentSizeFitter::~ContentSizeFitter() {
    Forget(this);
}

void ContentSizeFitter::OnEnable() {
    // Removing first keeps a single entry per fitter, even if it is enabled twice.
    Forget(this);
    Enabled().emplace_back(this);
}

void ContentSizeFitter::OnDisable() {
    Forget(this);
}

std::vector<ContentSizeFitter*> ContentSizeFitter::allFitters() {
    std::vector<ContentSizeFitter*> out;
    CollectEnabled(out);
    return out;
}

void ContentSizeFitter::CollectEnabled(std::vector<ContentSizeFitter*>& out) {
    for (const auto& ref : Enabled()) {
        if (ContentSizeFitter* f = ref.Get(); f != nullptr && f->isActiveAndEnabled()) {
            out.push_back(f);
        }
    }
}

void ContentSizeFitter::Fit(RectAxis a) {
    auto* rt = GetComponent<RectTransform>();
    const FitMode mode = a == RectAxis::Horizontal ? m_horizontalFit : m_verticalFit;
    if (rt == nullptr || mode == FitMode::Unconstrained) {
        return;
    }
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, a) : LayoutUtility::GetPreferredSize(*rt, a);
    rt->SetSizeWithCurrentAnchors(a, size);
}

} // namespace eng

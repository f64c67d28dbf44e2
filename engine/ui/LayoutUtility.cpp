/*
 * Works out how large a node wants to be along an axis by polling its enabled components. Each
 * size request scans the components once per kind: Source turns a component into a priority and a
 * value, and Property keeps the winner. A negative value means "not set" and drops out, so a
 * lower-priority source can still answer. Nothing is cached, so the result follows the components'
 * state at the call.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

enum class Kind { Min, Preferred, Flexible };

float ElementValue(const LayoutElement& e, RectAxis axis, Kind kind) {
    const bool h = axis == RectAxis::Horizontal;
    switch (kind) {
    case Kind::Min:
        return h ? e.minWidth() : e.minHeight();
    case Kind::Preferred:
        return h ? e.preferredWidth() : e.preferredHeight();
    case Kind::Flexible:
        return h ? e.flexibleWidth() : e.flexibleHeight();
    }
    return -1.0f;
}

/// Whether c is a layout source, and its priority and value.
bool Source(const Component& c, RectAxis axis, Kind kind, int& priority, float& value) {
    if (const auto* e = dynamic_cast<const LayoutElement*>(&c)) {
        priority = e->layoutPriority();
        value = ElementValue(*e, axis, kind);
        return true;
    }
    priority = 0;
    if (const auto* g = dynamic_cast<const LayoutGroup*>(&c)) {
        const LayoutSizes s = g->CalculateSizes(axis);
        value = kind == Kind::Min ? s.min : (kind == Kind::Preferred ? s.preferred : s.flexible);
        return true;
    }
    const bool text = dynamic_cast<const Text*>(&c) != nullptr;
    const auto* image = dynamic_cast<const Image*>(&c);
    // Other image types, such as a sliced one, have no natural size and report 0 as preferred.
    const bool simpleImage =
        image != nullptr && (image->type() == ImageType::Simple || image->type() == ImageType::Filled);
    if (!text && image == nullptr) {
        return false;
    }
    switch (kind) {
    case Kind::Min:
        value = 0.0f;
        break;
    case Kind::Preferred:
        value = text || simpleImage ? static_cast<const Graphic&>(c).PreferredSize(axis) : 0.0f;
        break;
    case Kind::Flexible:
        // Negative, so a graphic never competes for flexible size, whatever its priority.
        value = -1.0f;
        break;
    }
    return true;
}

// The highest priority wins even with a smaller value; equal priorities take the larger. With a
// text preferring 80 at priority 0, an element asking 50 gives 50 at priority 1, but 80 at
// priority 0. No node or no set value gives 0.
float Property(const RectTransform& rt, RectAxis axis, Kind kind) {
    const Node* n = rt.node();
    float best = 0.0f;
    int bestPriority = INT_MIN;
    for (int i = 0; n != nullptr && i < n->componentCount(); ++i) {
        const Component* c = n->GetComponentAt(i);
        int priority = 0;
        float value = 0.0f;
        if (!c->enabled() || !Source(*c, axis, kind, priority, value) || value < 0.0f) {
            continue;
        }
        if (priority > bestPriority || (priority == bestPriority && value > best)) {
            best = value;
            bestPriority = priority;
        }
    }
    return best;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rt, RectAxis axis) {
    return Property(rt, axis, Kind::Min);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, RectAxis axis) {
    // A minimum of 100 with a preferred size of 80 reads as 100.
    return std::max(GetMinSize(rt, axis), Property(rt, axis, Kind::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, RectAxis axis) {
    return Property(rt, axis, Kind::Flexible);
}

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rt, RectAxis axis) {
    // The minimum is scanned twice, as GetPreferredSize needs it too, and a layout group
    // recalculates on each scan.
    return {GetMinSize(rt, axis), GetPreferredSize(rt, axis), GetFlexibleSize(rt, axis)};
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
    const Node* n = rt.node();
    for (int i = 0; n != nullptr && i < n->componentCount(); ++i) {
        const auto* e = dynamic_cast<const LayoutElement*>(n->GetComponentAt(i));
        // One enabled element asking for it is enough; a disabled one has no say.
        if (e != nullptr && e->enabled() && e->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

} // namespace eng

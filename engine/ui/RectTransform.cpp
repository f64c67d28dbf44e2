/*
 * Keeps a node's local x and y in step with its anchored position. Sync pulls in what other code
 * did to the transform, and Apply pushes the anchored position out; the last written position and
 * parent tell the two apart. Setters therefore sync first, change their value, then apply, and
 * pass a changed rectangle on to the children. Reading a position may also write, which is why
 * this state is mutable. Sizes are not stored but derived from the parent's rectangle on demand,
 * while the screen conversions go through the node's transform and the canvas camera.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKinds.h"

namespace eng {
namespace {

ObjectId ParentId(const Node* node) {
    return node != nullptr && node->parent() != nullptr ? node->parent()->id() : ObjectId{};
}

/// The world point where the line of sight through the screen point meets the plane of t.
bool ScreenToPlane(const Transform& t, Vec2 screen, const Camera* camera, Vec3& world) {
    // Without a camera, screen pixels are world units and the line runs along z through the pixel.
    Vec3 origin{screen.x, screen.y, 0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    if (camera != nullptr) {
        const Ray ray = camera->ScreenPointToRay(screen);
        origin = ray.origin;
        direction = ray.direction;
    }
    const Vec3 normal = t.forward();
    const float denominator = direction.Dot(normal);
    // The line runs almost parallel to the plane, and dividing by this would give a huge or
    // infinite distance.
    if (std::fabs(denominator) < 1e-6f) {
        return false;
    }
    const float distance = (t.position() - origin).Dot(normal) / denominator;
    world = origin + direction * distance;
    return true;
}

} // namespace

void RectTransform::Awake() {
    // On a component that has written nothing yet, this adopts the transform's current place as
    // the anchored position.
    Sync();
    Apply();
}

void RectTransform::OnFieldsLoaded() {
    m_written = false;
    // No Sync here: it would replace the anchored position just loaded with the one derived from
    // the transform.
    Apply();
}

RectTransform* RectTransform::parentRect() const {
    const Node* n = node();
    return n != nullptr && n->parent() != nullptr ? FindUi<RectTransform>(*n->parent(), UI_RECT) : nullptr;
}

Canvas* RectTransform::canvas() const {
    return node() != nullptr ? node()->GetComponentInParent<Canvas>(true) : nullptr;
}

Camera* RectTransform::eventCamera() const {
    const Canvas* c = canvas();
    return c != nullptr ? c->eventCamera() : nullptr;
}

// Climbs through the parents on each call. Without a parent rectangle the parent size is zero, so
// the size is sizeDelta alone.
Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    return RectIn(parent != nullptr ? parent->rect().size() : Vec2{});
}

Rect RectTransform::RectIn(Vec2 parentSize) const {
    // In a parent 800 wide, anchors 0.25 to 0.75 and a sizeDelta of -20 give 800 * 0.5 - 20 = 380;
    // with pivot 0.5, x starts at -190.
    const Vec2 size{parentSize.x * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
                    parentSize.y * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

RectTransform::Within RectTransform::Parent() const {
    const RectTransform* parent = parentRect();
    return parent != nullptr ? Within{true, parent->rect()} : Within{};
}

Vec2 RectTransform::ReferencePoint(const Within& parent) const {
    if (!parent.has) {
        return {};
    }
    const Rect& p = parent.rect;
    // The pivot picks the point between the two anchors. With anchors 0.25 to 0.75, pivot 0 and a
    // parent spanning -400 to 400, x is -400 + 800 * 0.25 = -200.
    const Vec2 anchor{m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x,
                      m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y};
    return {p.x + p.width * anchor.x, p.y + p.height * anchor.y};
}

void RectTransform::Sync() const {
    const Node* n = node();
    if (n == nullptr || m_drivenByCanvas || !NeedsSync(*n)) {
        return;
    }
    Sync(Parent());
}

bool RectTransform::NeedsSync(const Node& n) const {
    const Vec3 local = n.transform().localPosition();
    // Exact float comparison works because Apply records the very values it writes. z is left out,
    // as it belongs to the transform.
    return !m_written || local.x != m_writtenLocal.x || local.y != m_writtenLocal.y || ParentId(&n) != m_writtenParent;
}

void RectTransform::Sync(const Within& parent) const {
    const Node* n = node();
    if (n == nullptr || m_drivenByCanvas) {
        return;
    }
    const Vec3 local = n->transform().localPosition();
    const bool moved = !m_written || local.x != m_writtenLocal.x || local.y != m_writtenLocal.y;
    const bool reparented = m_written && ParentId(n) != m_writtenParent;
    // A move outranks a new parent: if both happened, the node keeps its place and the anchored
    // position changes. Only when the local position stayed is the anchored position kept and the
    // place recomputed.
    if (moved) {
        // Other code placed the node (or it kept its world place under a new parent).
        m_anchoredPosition = local.xy() - ReferencePoint(parent);
        m_writtenLocal = local.xy();
        m_writtenParent = ParentId(n);
        m_written = true;
    } else if (reparented) {
        Apply(parent);
    }
}

void RectTransform::Apply() const {
    Node* n = node();
    if (n == nullptr) {
        return;
    }
    Apply(m_drivenByCanvas ? Within{} : Parent());
}

void RectTransform::Apply(const Within& parent) const {
    Node* n = node();
    if (n == nullptr) {
        return;
    }
    m_writtenParent = ParentId(n);
    m_written = true;
    if (m_drivenByCanvas) {
        // The canvas owns this position, so it is recorded as if written here and not overwritten.
        m_writtenLocal = n->transform().localPosition().xy();
        return;
    }
    const Vec2 target = ReferencePoint(parent) + m_anchoredPosition;
    const Vec3 local = n->transform().localPosition();
    // Skips the transform write when nothing changes; z is passed through.
    if (local.x != target.x || local.y != target.y) {
        n->transform().SetLocalPosition({target.x, target.y, local.z});
    }
    m_writtenLocal = target;
}

void RectTransform::ApplyChildren() const {
    ApplyChildren(rect());
}

// Recursion stops at a child without a RectTransform: rectangles below it have no parent rectangle
// and so do not depend on this one.
void RectTransform::ApplyChildren(const Rect& own) const {
    // Each level hands its rectangle down: asking every child for it would climb to the root again.
    const Node* n = node();
    if (n == nullptr) {
        return;
    }
    const Within within{true, own};
    for (int i = 0; i < n->childCount(); ++i) {
        if (auto* child = FindUi<RectTransform>(*n->GetChild(i), UI_RECT)) {
            // Must precede Apply, which would otherwise overwrite a position other code has set
            // since the last write.
            child->Sync(within);
            child->Apply(within);
            child->ApplyChildren(child->RectIn(own.size()));
        }
    }
}

void RectTransform::ApplyTree() {
    Sync();
    Apply();
    ApplyChildren();
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Sync();
    m_anchoredPosition = v;
    // Children need no update: this rectangle is measured from its own pivot, so moving it leaves
    // their reference points alone.
    Apply();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, m_anchorMax);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(m_anchorMin, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == m_anchorMin && max == m_anchorMax) {
        return;
    }
    // Before the anchors change, since an outside move has to be converted with the reference
    // point that was in force.
    Sync();
    m_anchorMin = min;
    m_anchorMax = max;
    Apply();
    ApplyChildren();
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == m_pivot) {
        return;
    }
    Sync();
    // The anchored position stays, so the rectangle shifts around its pivot instead of keeping its
    // place.
    m_pivot = v;
    Apply();
    ApplyChildren();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == m_sizeDelta) {
        return;
    }
    Sync();
    m_sizeDelta = v;
    Apply();
    ApplyChildren();
}

Vec2 RectTransform::offsetMin() const {
    const Vec2 ap = anchoredPosition();
    return {ap.x - m_sizeDelta.x * m_pivot.x, ap.y - m_sizeDelta.y * m_pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    const Vec2 ap = anchoredPosition();
    return {ap.x + m_sizeDelta.x * (1.0f - m_pivot.x), ap.y + m_sizeDelta.y * (1.0f - m_pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // offsetMin() also syncs, so no separate Sync is needed before the fields change.
    const Vec2 offset = v - offsetMin();
    // Keeps the upper-right corner still. With pivot 0.5, size 100 and position 0, raising
    // offsetMin.x from -50 to -30 moves the position to 10 and the size to 80, and offsetMax.x
    // stays 50.
    m_anchoredPosition += Vec2{offset.x * (1.0f - m_pivot.x), offset.y * (1.0f - m_pivot.y)};
    m_sizeDelta -= offset;
    Apply();
    ApplyChildren();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    // The mirror case: the position moves by the pivot's share, so the lower-left corner stays
    // still.
    m_anchoredPosition += Vec2{offset.x * m_pivot.x, offset.y * m_pivot.y};
    m_sizeDelta += offset;
    Apply();
    ApplyChildren();
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vec3{r.xMin(), r.yMin(), 0.0f}, Vec3{r.xMin(), r.yMax(), 0.0f}, Vec3{r.xMax(), r.yMax(), 0.0f},
            Vec3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    // A pending new parent may still change the local position, which TransformPoint depends on.
    Sync();
    std::array<Vec3, 4> corners = GetLocalCorners();
    const Transform& t = transform();
    for (Vec3& c : corners) {
        c = t.TransformPoint(c);
    }
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent != nullptr ? parent->rect().size() : Vec2{};
    Vec2 delta = m_sizeDelta;
    if (axis == RectAxis::Horizontal) {
        // Solves the size formula for sizeDelta: size 300 in a parent 800 wide with anchors 0 to 1
        // gives -500.
        delta.x = size - parentSize.x * (m_anchorMax.x - m_anchorMin.x);
    } else {
        delta.y = size - parentSize.y * (m_anchorMax.y - m_anchorMin.y);
    }
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const bool horizontal = edge == RectEdge::Left || edge == RectEdge::Right;
    const bool fromMax = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromMax ? 1.0f : 0.0f;
    Vec2 min = m_anchorMin;
    Vec2 max = m_anchorMax;
    Vec2 delta = m_sizeDelta;
    Vec2 position = anchoredPosition();
    if (horizontal) {
        // With both anchors on one edge the parent's size drops out, so sizeDelta is the size
        // itself.
        min.x = max.x = anchor;
        delta.x = size;
        // The position is the pivot's, not the edge's. Inset 10, size 100 and pivot 0.5 give 60
        // from the left edge, or -60 from the right.
        position.x = fromMax ? -inset - size * (1.0f - m_pivot.x) : inset + size * m_pivot.x;
    } else {
        min.y = max.y = anchor;
        delta.y = size;
        position.y = fromMax ? -inset - size * (1.0f - m_pivot.y) : inset + size * m_pivot.y;
    }
    SetAnchors(min, max);
    SetSizeDelta(delta);
    // The position goes last, once the anchors it is relative to are in place.
    SetAnchoredPosition(position);
}

void RectTransform::Stretch() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetSizeDelta({0.0f, 0.0f});
    SetAnchoredPosition({0.0f, 0.0f});
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    return ScreenPointToLocalPoint(screen, eventCamera(), local);
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, const Camera* camera, Vec2& local) const {
    Sync();
    Vec3 world;
    if (!ScreenToPlane(transform(), screen, camera, world)) {
        return false;
    }
    local = transform().InverseTransformPoint(world).xy();
    return true;
}

Vec2 RectTransform::LocalPointToScreenPoint(Vec2 local) const {
    Sync();
    const Vec3 world = transform().TransformPoint(Vec3{local.x, local.y, 0.0f});
    const Camera* camera = eventCamera();
    return camera != nullptr ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // A missed plane counts as outside, and local is read only after a hit.
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

} // namespace eng

// UI rectangles: anchors in the parent's rectangle, a pivot, a size and a position relative to the anchors.
#pragma once

#include <array>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/core/Rect.h"

namespace eng {

class Camera;
class Canvas;

enum class RectAxis : int { Horizontal = 0, Vertical = 1 };
enum class RectEdge : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

/// The node's transform keeps the local position; this component keeps the anchored position and
/// writes local x and y = anchor reference point + anchored position whenever its own values or the
/// parent's rectangle change. A local position set on the transform by other code (a tween) is
/// taken back as a new anchored position on the next read. Reparenting keeps the anchored position
/// when the local position stayed (SetParent without world position), else keeps the world place.
class RectTransform : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    [[nodiscard]] Vec2 anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vec2 v);
    [[nodiscard]] Vec2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    [[nodiscard]] Vec2 pivot() const { return m_pivot; }
    void SetPivot(Vec2 v);
    /// The size relative to the anchors' distance: size = parent size * (anchorMax - anchorMin) + sizeDelta.
    [[nodiscard]] Vec2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 v);
    /// The pivot's position relative to the anchor reference point.
    [[nodiscard]] Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    /// Lower-left corner relative to the lower-left anchor.
    [[nodiscard]] Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 v);
    /// Upper-right corner relative to the upper-right anchor.
    [[nodiscard]] Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 v);

    /// The rectangle in local space, relative to the pivot.
    [[nodiscard]] Rect rect() const;
    /// Corners in the order bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<Vec3, 4> GetLocalCorners() const;
    [[nodiscard]] std::array<Vec3, 4> GetWorldCorners() const;
    /// Sets the size along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Anchors to one edge of the parent, inset from it and sized along that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    /// Anchors (0,0)-(1,1), size delta 0, anchored position 0: fills the parent.
    void Stretch();

    /// The RectTransform of the parent node, or nullptr.
    [[nodiscard]] RectTransform* parentRect() const;
    /// The nearest canvas at or above this node (inactive ones included), or nullptr.
    [[nodiscard]] Canvas* canvas() const;
    /// The camera of this rectangle's root canvas (nullptr for an overlay canvas).
    [[nodiscard]] Camera* eventCamera() const;

    /// Screen point to a point of this rectangle's local space, on the rectangle's plane; false
    /// when the line of sight misses the plane.
    [[nodiscard]] bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
    /// The same through a given camera (nullptr: overlay, screen pixels are world units).
    [[nodiscard]] bool ScreenPointToLocalPoint(Vec2 screen, const Camera* camera, Vec2& local) const;
    [[nodiscard]] Vec2 LocalPointToScreenPoint(Vec2 local) const;
    [[nodiscard]] bool ContainsScreenPoint(Vec2 screen) const;

    /// Writes the local position from the anchored position, then does the same below (layout).
    void ApplyTree();
    /// Set by a root canvas that places its own node: the local position is no longer written.
    void SetDrivenByCanvas(bool driven) { m_drivenByCanvas = driven; }
    [[nodiscard]] bool drivenByCanvas() const { return m_drivenByCanvas; }

    template <class V>
    void VisitFields(V& v) {
        v("anchorMin", m_anchorMin);
        v("anchorMax", m_anchorMax);
        v("pivot", m_pivot);
        v("sizeDelta", m_sizeDelta);
        v("anchoredPosition", m_anchoredPosition);
    }
    void OnFieldsLoaded();

protected:
    void Awake() override;

private:
    /// The parent's rectangle, when the parent node has a RectTransform.
    struct Within {
        bool has = false;
        Rect rect;
    };
    [[nodiscard]] Within Parent() const;
    [[nodiscard]] Rect RectIn(Vec2 parentSize) const;
    /// The anchor reference point in the parent's local space.
    [[nodiscard]] Vec2 ReferencePoint(const Within& parent) const;
    /// Takes back a local position that other code set, or a new parent.
    void Sync() const;
    void Sync(const Within& parent) const;
    [[nodiscard]] bool NeedsSync(const Node& n) const;
    /// Writes the local position of this node only.
    void Apply() const;
    void Apply(const Within& parent) const;
    /// After this rectangle's size or pivot changed: children follow.
    void ApplyChildren() const;
    void ApplyChildren(const Rect& own) const;

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100.0f, 100.0f};
    mutable Vec2 m_anchoredPosition;
    mutable Vec2 m_writtenLocal;        ///< the local x, y last written
    mutable ObjectId m_writtenParent;   ///< the parent node when it was written
    mutable bool m_written = false;
    bool m_drivenByCanvas = false;
};

} // namespace eng

// The order in which canvases and their graphics draw, with what groups and masks do to each.
#pragma once

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/core/Rect.h"

namespace eng {

class Camera;
class Canvas;
class Graphic;
class Node;
class RectTransform;

/// One canvas that sorts itself (a root canvas, or a nested one with overrideSorting).
struct UIBatch {
    Canvas* canvas = nullptr;
    const Camera* camera = nullptr; ///< nullptr: overlay, screen pixels are world units
    int sortingOrder = 0;
    int rank = 0;            ///< 0 world space, 1 camera space, 2 overlay: draws in this order first
    bool raycastable = true; ///< no disabled GraphicRaycaster on the canvas's node
};

struct UIGraphicEntry {
    Graphic* graphic = nullptr;
    int batch = 0;
    GroupState group;               ///< the canvas groups above the graphic, combined
    bool clipped = false;           ///< a mask above limits it to clip
    Rect clip;                      ///< screen pixels
    bool stencil = false;           ///< under a Mask (not only rectangle masks)
    bool maskGraphicHidden = false; ///< the graphic of a Mask with showMaskGraphic off
};

/// Batches by rank, then sorting order, then hierarchy order (scenes in load order, depth first);
/// graphics within a batch in hierarchy order. Inactive nodes and disabled components are left
/// out. Entries go back to front: the last one is drawn on top. Pointers are valid for the frame.
class UIGraphicOrder {
public:
    /// Rebuilds from the loaded scenes, reusing its storage.
    void Build();
    [[nodiscard]] const std::vector<UIBatch>& batches() const { return m_batches; }
    [[nodiscard]] const std::vector<UIGraphicEntry>& entries() const { return m_entries; }

    /// The screen-space bounds of a local rectangle of rt, seen through camera.
    [[nodiscard]] static Rect ScreenBounds(const RectTransform& rt, const Rect& local, const Camera* camera);

private:
    struct WalkState {
        GroupState group;
        bool clipped = false;
        Rect clip;
        bool stencil = false;
    };
    /// An enabled canvas on an active node of a loaded scene that is a root canvas or overrides sorting.
    [[nodiscard]] static bool StartsBatch(const Canvas& canvas);
    void AddBatch(Canvas& canvas);
    void SortByHierarchy();
    void SortBatches();
    void WalkBatch(int batch);
    void Walk(Node& node, int batch, WalkState state);
    void AddGraphics(Node& node, int batch, const WalkState& state, bool maskGraphicHidden);
    /// What the ancestors of node (excluded) pass down.
    [[nodiscard]] WalkState Inherited(const Node& node, const Camera* camera) const;
    static void AddMask(const Node& node, const Camera* camera, WalkState& state);

    std::vector<UIBatch> m_batches;
    std::vector<UIGraphicEntry> m_entries;
};

} // namespace eng

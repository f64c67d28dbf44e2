/*
 * Turns the enabled canvases into sorted batches and the graphics below them into one flat list,
 * back to front. Build collects a batch per canvas that sorts itself, orders the batches by
 * hierarchy and then by rank and sorting order, and walks each batch's nodes depth first. Group
 * and mask state travels down the walk by value, so siblings do not affect each other. Entries
 * name their batch by index, so the batches must be in final order before the first walk. The
 * walks append to one shared list, which makes batch order the draw order.
 */
#include "engine/ui/UIGraphicOrder.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKinds.h"

namespace eng {
namespace {

template <typename T> T* EnabledComponent(const Node& node, unsigned kind) {
    T* c = FindUi<T>(node, kind);
    return c != nullptr && c->enabled() ? c : nullptr;
}

Canvas* EnabledCanvas(const Node& node) {
    return EnabledComponent<Canvas>(node, UI_CANVAS);
}

// The rank comes from the root canvas, so a nested canvas with its own sorting still ranks with
// its root. A camera-space root without a world camera counts as overlay and gets 2, not 1.
int RankOf(const Canvas& canvas) {
    const Canvas* root = canvas.rootCanvas();
    if (root->renderMode() == RenderMode::WorldSpace) {
        return 0;
    }
    return root->renderMode() == RenderMode::ScreenSpaceCamera && root->worldCamera() != nullptr ? 1 : 2;
}

/// The index of the loaded scene that holds node, -1 for none.
int SceneIndex(const Node& node) {
    const Node* root = &node;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    for (int s = 0; s < SceneManager::sceneCount(); ++s) {
        const Scene* scene = SceneManager::GetSceneAt(s);
        if (scene != nullptr && root->scene() == scene) {
            return s;
        }
    }
    return -1;
}

int Depth(const Node* node) {
    int depth = 0;
    for (; node->parent() != nullptr; node = node->parent()) {
        ++depth;
    }
    return depth;
}

/// Hierarchy order (scenes in load order, then depth first) of two nodes in loaded scenes.
bool ComesBefore(const Node& first, const Node& second) {
    const Node* a = &first;
    const Node* b = &second;
    int da = Depth(a);
    int db = Depth(b);
    // Lift the deeper node to the level of the other one: with depths 4 and 2, a climbs two steps
    // and b stays.
    for (; da > db; --da) {
        a = a->parent();
    }
    for (; db > da; --db) {
        b = b->parent();
    }
    // Meeting here means that one node is above the other, or both are the same node. The same
    // node gives equal depths and so false, as a strict ordering needs.
    if (a == b) {
        return Depth(&first) < Depth(&second); // an ancestor comes before its descendants
    }
    // Climb in step until both are siblings. Two roots both have a null parent, so the loop also
    // ends for nodes of different trees.
    while (a->parent() != b->parent()) {
        a = a->parent();
        b = b->parent();
    }
    // Sibling indices compare only within one scene, so roots of different scenes are decided by
    // scene index first.
    if (a->parent() == nullptr) {
        const int sa = SceneIndex(*a);
        const int sb = SceneIndex(*b);
        if (sa != sb) {
            return sa < sb;
        }
    }
    return a->GetSiblingIndex() < b->GetSiblingIndex();
}

} // namespace

// All four corners are transformed, since a rotated rectangle can have its extremes at any of
// them; the result is the axis-aligned box around them.
Rect UIGraphicOrder::ScreenBounds(const RectTransform& rt, const Rect& local, const Camera* camera) {
    const Transform& t = rt.transform();
    const Vec3 corners[4] = {{local.xMin(), local.yMin(), 0.0f},
                             {local.xMin(), local.yMax(), 0.0f},
                             {local.xMax(), local.yMax(), 0.0f},
                             {local.xMax(), local.yMin(), 0.0f}};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec3 world = t.TransformPoint(corners[i]);
        const Vec2 s = camera != nullptr ? camera->WorldToScreenPoint(world).xy() : world.xy();
        // The first corner seeds the box. Starting from the zeros would pull it to the origin:
        // corners from x 300 to 500 would give 0 to 500.
        x0 = i == 0 ? s.x : std::min(x0, s.x);
        y0 = i == 0 ? s.y : std::min(y0, s.y);
        x1 = i == 0 ? s.x : std::max(x1, s.x);
        y1 = i == 0 ? s.y : std::max(y1, s.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

void UIGraphicOrder::Build() {
    m_batches.clear();
    m_entries.clear();
    // The enabled canvases, rather than a walk over every node of the scenes (the board alone has hundreds).
    for (const Ref<Canvas>& ref : Canvas::enabledCanvases()) {
        Canvas* c = ref.Get();
        if (c != nullptr && StartsBatch(*c)) {
            AddBatch(*c);
        }
    }
    // Must run before SortBatches, which is stable and keeps this order between batches of equal
    // rank and sorting order.
    SortByHierarchy();
    SortBatches();
    for (int b = 0; b < static_cast<int>(m_batches.size()); ++b) {
        WalkBatch(b);
    }
}

// Climbs from the canvas to its root. A node being destroyed anywhere on the way rejects the
// canvas, while an enabled canvas above only marks it as nested. Disabled canvases above do not
// count, so a canvas below one of them still starts a batch.
bool UIGraphicOrder::StartsBatch(const Canvas& canvas) {
    const Node* node = canvas.node();
    if (!canvas.enabled() || canvas.IsDestroying() || node == nullptr || !node->activeInHierarchy() ||
        SceneIndex(*node) < 0) {
        return false;
    }
    bool nested = false;
    for (const Node* n = node; n != nullptr; n = n->parent()) {
        if (n->IsDestroying()) {
            return false;
        }
        nested = nested || (n != node && EnabledCanvas(*n) != nullptr);
    }
    return !nested || canvas.overrideSorting();
}

void UIGraphicOrder::AddBatch(Canvas& canvas) {
    UIBatch batch;
    batch.canvas = &canvas;
    batch.camera = canvas.eventCamera();
    batch.sortingOrder = canvas.sortingOrder();
    batch.rank = RankOf(canvas);
    auto* raycaster = FindUi<GraphicRaycaster>(*canvas.node(), UI_RAYCASTER);
    // A canvas without a raycaster stays raycastable; only a disabled one turns this off.
    batch.raycastable = raycaster == nullptr || raycaster->enabled();
    m_batches.push_back(batch);
}

void UIGraphicOrder::SortByHierarchy() {
    // Insertion sort: canvases are few and mostly enabled in hierarchy order already.
    for (std::size_t i = 1; i < m_batches.size(); ++i) {
        UIBatch item = m_batches[i];
        std::size_t j = i;
        while (j > 0 && ComesBefore(*item.canvas->node(), *m_batches[j - 1].canvas->node())) {
            m_batches[j] = m_batches[j - 1];
            --j;
        }
        m_batches[j] = item;
    }
}

void UIGraphicOrder::SortBatches() {
    // Stable insertion sort: few canvases, and hierarchy order must survive ties.
    const auto before = [](const UIBatch& a, const UIBatch& b) {
        // Rank decides before sorting order: rank 1 with order 10 goes ahead of rank 2 with order
        // 5. The comparison is strict, so an item never moves past an equal one.
        return a.rank != b.rank ? a.rank < b.rank : a.sortingOrder < b.sortingOrder;
    };
    for (std::size_t i = 1; i < m_batches.size(); ++i) {
        UIBatch item = m_batches[i];
        std::size_t j = i;
        while (j > 0 && before(item, m_batches[j - 1])) {
            m_batches[j] = m_batches[j - 1];
            --j;
        }
        m_batches[j] = item;
    }
}

// Narrows state by the masks on node, and leaves it alone when there is no enabled mask or no rect
// transform. A node with both kinds of mask adds one rectangle, the padded one.
void UIGraphicOrder::AddMask(const Node& node, const Camera* camera, WalkState& state) {
    const RectMask2D* rectMask = EnabledComponent<RectMask2D>(node, UI_RECT_MASK);
    const Mask* mask = EnabledComponent<Mask>(node, UI_MASK);
    if (rectMask == nullptr && mask == nullptr) {
        return;
    }
    const auto* rt = FindUi<RectTransform>(node, UI_RECT);
    if (rt == nullptr) {
        return;
    }
    Rect local = rt->rect();
    if (rectMask != nullptr) {
        const Vec4 p = rectMask->padding();
        // Padding is left, bottom, right, top: x from 0 to 100 with p.x 10 and p.z 20 becomes 10
        // to 80.
        local = Rect::MinMax(local.xMin() + p.x, local.yMin() + p.y, local.xMax() - p.z, local.yMax() - p.w);
        // Padding wider than the rectangle would give a negative size: a width of 100 less 70 and
        // 50 is -20, which becomes 0.
        local.width = std::max(local.width, 0.0f);
        local.height = std::max(local.height, 0.0f);
    }
    const Rect bounds = ScreenBounds(*rt, local, camera);
    // The first mask sets the clip, since the default one means nothing while clipped is false;
    // later masks intersect with it.
    state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
    state.clipped = true;
    state.stencil = state.stencil || mask != nullptr;
}

// A nested canvas that sorts itself is walked from its own node, so the groups and masks above it
// have to be gathered here. The node itself is left out because Walk applies its group and mask.
// Going from the inside out is fine, as intersecting does not depend on order.
UIGraphicOrder::WalkState UIGraphicOrder::Inherited(const Node& node, const Camera* camera) const {
    WalkState state;
    if (node.parent() == nullptr) {
        return state;
    }
    state.group = CanvasGroup::Resolve(*node.parent());
    for (const Node* n = node.parent(); n != nullptr; n = n->parent()) {
        AddMask(*n, camera, state);
    }
    return state;
}

void UIGraphicOrder::WalkBatch(int batch) {
    Node& root = *m_batches[batch].canvas->node();
    Walk(root, batch, Inherited(root, m_batches[batch].camera));
}

// An inactive or dying node cuts off its whole subtree.
void UIGraphicOrder::Walk(Node& node, int batch, WalkState state) {
    if (!node.activeInHierarchy() || node.IsDestroying()) {
        return;
    }
    // One pass over the components tells which roles this node has; most have one or two.
    unsigned kinds = 0;
    for (int i = 0; i < node.componentCount(); ++i) {
        kinds |= UiKindsOf(*node.GetComponentAt(i));
    }
    if ((kinds & UI_CANVAS) != 0) {
        const Canvas* own = EnabledCanvas(node);
        // The check against the batch's own canvas keeps the walk from stopping at its first node.
        // Nested canvases without overrideSorting are drawn as part of this batch.
        if (own != nullptr && own != m_batches[batch].canvas && own->overrideSorting()) {
            return; // draws in its own batch
        }
    }
    if ((kinds & UI_GROUP) != 0) {
        // Folded before AddGraphics, so a group also affects the graphics on its own node.
        state.group = CanvasGroup::Fold(node, state.group);
    }
    if ((kinds & UI_GRAPHIC) != 0) {
        const Mask* mask = (kinds & UI_MASK) != 0 ? EnabledComponent<Mask>(node, UI_MASK) : nullptr;
        AddGraphics(node, batch, state, mask != nullptr && !mask->showMaskGraphic());
    }
    // A mask limits the children but not the graphics on its own node, hence the separate copy.
    WalkState below = state;
    if ((kinds & (UI_MASK | UI_RECT_MASK)) != 0) {
        AddMask(node, m_batches[batch].camera, below);
    }
    for (int i = 0; i < node.childCount(); ++i) {
        Walk(*node.GetChild(i), batch, below);
    }
}

// Adds an entry for each enabled graphic on the node, in component order. A hidden mask graphic is
// still listed, only flagged, and left to the reader of the entries.
void UIGraphicOrder::AddGraphics(Node& node, int batch, const WalkState& state, bool maskGraphicHidden) {
    for (int i = 0; i < node.componentCount(); ++i) {
        Component* c = node.GetComponentAt(i);
        if ((UiKindsOf(*c) & UI_GRAPHIC) == 0 || !c->enabled() || c->IsDestroying()) {
            continue;
        }
        UIGraphicEntry e;
        e.graphic = static_cast<Graphic*>(c);
        e.batch = batch;
        e.group = state.group;
        e.clipped = state.clipped;
        e.clip = state.clip;
        e.stencil = state.stencil;
        e.maskGraphicHidden = maskGraphicHidden;
        m_entries.push_back(e);
    }
}

} // namespace eng

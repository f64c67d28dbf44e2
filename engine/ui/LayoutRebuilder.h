// Runs the layout components: content size fitters and layout groups, parents before children.
#pragma once

namespace eng {

class RectTransform;

class LayoutRebuilder {
public:
    /// Every enabled layout component on an active node (the UI phase runs this each frame).
    static void RebuildAll();
    /// The layout components of rt's subtree, now.
    static void ForceRebuildLayoutImmediate(RectTransform& rt);
};

} // namespace eng

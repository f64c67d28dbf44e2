// Hierarchy order: scenes in load order, then depth first through each tree.
#pragma once

namespace eng {

class Node;

/// Negative when a comes before b, positive after, 0 for the same node. A node comes before its
/// descendants; nodes outside the loaded scenes come after every node in them.
[[nodiscard]] int CompareHierarchyOrder(const Node* a, const Node* b);

} // namespace eng

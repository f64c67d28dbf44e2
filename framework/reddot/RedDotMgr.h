// Badge counters in a tree of "/"-separated paths; parents are recomputed one level per second.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "framework/reddot/TreeNode.h"

namespace BrineFramework {
class LoopTimer;
}

/// A leaf change notifies its listeners at once and marks its parent; each pass of the one-second
/// loop recomputes the marked nodes, so a change climbs one level per pass. Invalid paths raise a
/// BrineFramework::FrameworkError. A removed node is freed at the next pass.
class RedDotMgr {
public:
    [[nodiscard]] static RedDotMgr& Instance();

    RedDotMgr();
    ~RedDotMgr();
    RedDotMgr(const RedDotMgr&) = delete;
    RedDotMgr& operator=(const RedDotMgr&) = delete;

    eng::Event<> NodeNumChangeCallback;                 ///< a node gained or lost children
    eng::Event<TreeNode*, int> NodeValueChangeCallback; ///< a node's value changed

    [[nodiscard]] char SplitChar() const { return '/'; }
    [[nodiscard]] TreeNode& Root() { return *m_root; }

    /// The node of the path, created with every missing node on the way.
    TreeNode* GetTreeNode(std::string_view path);
    TreeNode* AddNode(std::string_view path) { return GetTreeNode(path); }
    /// Null, and no node made, for an empty callback.
    TreeNode* AddListener(std::string_view path, const TreeNode::Listener& callback);
    void RemoveListener(std::string_view path, const TreeNode::Listener& callback);
    void RemoveAllListener(std::string_view path);
    void ChangeValue(std::string_view path, int newValue);
    [[nodiscard]] int GetValue(std::string_view path);
    bool RemoveTreeNode(std::string_view path);
    void RemoveAllTreeNode();

    void MarkDirtyNode(TreeNode* node);
    /// One recompute pass; the loop runs it every second of game time.
    void Update();
    /// Stops the loop for good.
    void Dispose();
    /// Empties the tree, its listeners and the callbacks of the shared instance.
    static void ResetStatics();

private:
    friend class TreeNode;

    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    /// Takes a removed subtree out of every list and keeps it until the next pass.
    void Detach(std::unique_ptr<TreeNode> node);

    std::unordered_map<std::string, TreeNode*, PathHash, std::equal_to<>> m_AllNodes;
    std::vector<TreeNode*> m_DirtyNodes;
    std::vector<TreeNode*> m_TempDirtyNodes;
    std::vector<std::unique_ptr<TreeNode>> m_detached;
    std::unique_ptr<TreeNode> m_root;
    std::shared_ptr<BrineFramework::LoopTimer> timer;
    bool m_updating = false;
    int m_notifying = 0; ///< value-change notifications on the stack
};

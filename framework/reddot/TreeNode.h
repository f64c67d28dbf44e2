// A badge counter in the red-dot tree: a leaf holds its own value, a parent the sum of its children.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "framework/reddot/RangeString.h"

class RedDotMgr;

class TreeNode {
public:
    using Listener = eng::Delegate<void(int)>;

    TreeNode(RedDotMgr& mgr, std::string name, TreeNode* parent = nullptr);
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;
    ~TreeNode();

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] int Value() const { return m_value; }
    [[nodiscard]] TreeNode* Parent() const { return m_parent; }
    /// Computed at the first request and kept.
    [[nodiscard]] const std::string& FullPath();
    [[nodiscard]] std::string ToString() { return FullPath(); }
    /// The children in the order they were added.
    [[nodiscard]] std::vector<TreeNode*> Children() const;
    /// The number of nodes below this one, at every depth.
    [[nodiscard]] int ChildrenCount() const;

    /// The same listener may be added twice; a removal takes away the last one added.
    void AddListener(const Listener& callback);
    void RemoveListener(const Listener& callback);
    void RemoveAllListener();

    /// Sets a leaf's value; a node with children refuses and logs.
    void ChangeValue(int newValue);
    /// Takes the sum of the children's values; a node without children is left alone.
    void ChangeValue();

    [[nodiscard]] TreeNode* GetChild(const RangeString& key) const;
    /// Raises a FrameworkError when the key is already a child.
    TreeNode* AddChild(const RangeString& key);
    TreeNode* GetOrAddChild(const RangeString& key);
    bool RemoveChild(const RangeString& key);
    void RemoveAllChild();

private:
    friend class RedDotMgr;

    struct ChildMap {
        std::vector<std::unique_ptr<TreeNode>> ordered;
        std::unordered_map<RangeString, TreeNode*, RangeString::Hash> byKey; ///< keys view the child's name
    };

    void SetValue(int newValue);

    RedDotMgr* m_mgr;
    std::string m_name;
    int m_value = 0;
    TreeNode* m_parent;
    std::unique_ptr<ChildMap> m_Children; ///< absent until the first child
    eng::Event<int> m_ChangeCallback;
    std::string m_FullPath;
    bool m_hasFullPath = false;
    bool m_isDirty = false;  ///< stands in the manager's dirty set
    bool m_detached = false; ///< removed from the tree, waiting to be freed
};

/*
 * Holds one counter with its children, listeners and lazily built path. A value set on a leaf goes
 * through SetValue, which tells the listeners and has the manager mark the parent; the parent
 * later sums its direct children in ChangeValue() and goes through SetValue too. Children are
 * owned by an ordered list and indexed by a map whose keys view the children's own names, so both
 * must change together. Removed children are handed to the manager, not destroyed here.
 */
#include "framework/reddot/TreeNode.h"

#include "engine/core/Log.h"
#include "framework/core/FrameworkError.h"
#include "framework/reddot/RedDotMgr.h"

namespace {

RangeString KeyOf(const std::string& name) {
    return RangeString(name, 0, static_cast<int>(name.size()) - 1);
}

} // namespace

TreeNode::TreeNode(RedDotMgr& mgr, std::string name, TreeNode* parent)
    : m_mgr(&mgr), m_name(std::move(name)), m_parent(parent) {}

TreeNode::~TreeNode() = default;

// The root's name is left out: "B" under "A" under the root gives "A/B".
const std::string& TreeNode::FullPath() {
    if (!m_hasFullPath) {
        if (m_parent == nullptr || m_parent == &m_mgr->Root()) {
            m_FullPath = m_name;
        } else {
            m_FullPath = m_parent->FullPath() + m_mgr->SplitChar() + m_name;
        }
        m_hasFullPath = true;
    }
    return m_FullPath;
}

std::vector<TreeNode*> TreeNode::Children() const {
    std::vector<TreeNode*> children;
    if (m_Children) {
        for (const auto& child : m_Children->ordered) {
            children.push_back(child.get());
        }
    }
    return children;
}

// Two children, one of them with a child of its own, give 2 + 1 + 0 = 3.
int TreeNode::ChildrenCount() const {
    if (!m_Children) {
        return 0;
    }
    int count = static_cast<int>(m_Children->ordered.size());
    for (const auto& child : m_Children->ordered) {
        count += child->ChildrenCount();
    }
    return count;
}

void TreeNode::AddListener(const Listener& callback) {
    m_ChangeCallback.Add(callback);
}
void TreeNode::RemoveListener(const Listener& callback) {
    m_ChangeCallback.Remove(callback);
}
void TreeNode::RemoveAllListener() {
    m_ChangeCallback.Clear();
}

void TreeNode::ChangeValue(int newValue) {
    if (m_Children && !m_Children->ordered.empty()) {
        eng::Log::Error("不允许直接改变非叶子节点的值：" + FullPath());
        return;
    }
    SetValue(newValue);
}

void TreeNode::ChangeValue() {
    if (!m_Children || m_Children->ordered.empty()) {
        return;
    }
    // Only the stored values of direct children count, so a deeper change shows once the nodes
    // between have been recomputed. Children at 2 and 3 give 5.
    int sum = 0;
    for (const auto& child : m_Children->ordered) {
        sum += child->m_value;
    }
    SetValue(sum);
}

void TreeNode::SetValue(int newValue) {
    // An unchanged value ends here, so no listener runs and the parent is not marked.
    if (newValue == m_value) {
        return;
    }
    m_value = newValue;
    RedDotMgr* mgr = m_mgr;
    TreeNode* parent = m_parent;
    // While the depth is above zero Update frees no removed node, so this one can still be read
    // after its listeners return, even if one of them removed it.
    struct Notifying {
        int& depth;
        explicit Notifying(int& d) : depth(d) { ++depth; }
        ~Notifying() { --depth; }
    } notifying(mgr->m_notifying);
    m_ChangeCallback.Invoke(newValue);
    mgr->NodeValueChangeCallback.Invoke(this, newValue);
    // A listener may have removed this node: then it is detached and its parent left alone.
    if (!m_detached) {
        mgr->MarkDirtyNode(parent);
    }
}

TreeNode* TreeNode::GetChild(const RangeString& key) const {
    if (!m_Children) {
        return nullptr;
    }
    auto it = m_Children->byKey.find(key);
    return it != m_Children->byKey.end() ? it->second : nullptr;
}

TreeNode* TreeNode::AddChild(const RangeString& key) {
    if (!m_Children) {
        m_Children = std::make_unique<ChildMap>();
    }
    if (m_Children->byKey.count(key) != 0) {
        throw BrineFramework::FrameworkError("子节点添加失败，不允许重复添加：" + FullPath());
    }
    auto child = std::make_unique<TreeNode>(*m_mgr, key.ToString(), this);
    TreeNode* result = child.get();
    // The key passed in views the caller's text, which may be gone later, so the stored key is
    // built on the child's own name.
    m_Children->byKey.emplace(KeyOf(result->m_name), result);
    m_Children->ordered.push_back(std::move(child));
    m_mgr->NodeNumChangeCallback.Invoke();
    return result;
}

TreeNode* TreeNode::GetOrAddChild(const RangeString& key) {
    TreeNode* child = GetChild(key);
    return child != nullptr ? child : AddChild(key);
}

bool TreeNode::RemoveChild(const RangeString& key) {
    TreeNode* child = GetChild(key);
    if (child == nullptr) {
        return false;
    }
    m_mgr->MarkDirtyNode(this);
    m_Children->byKey.erase(key);
    auto& ordered = m_Children->ordered;
    for (auto it = ordered.begin(); it != ordered.end(); ++it) {
        if (it->get() == child) {
            // Ownership is taken out first, since erasing the slot would otherwise destroy the
            // node.
            std::unique_ptr<TreeNode> removed = std::move(*it);
            ordered.erase(it);
            m_mgr->Detach(std::move(removed));
            break;
        }
    }
    m_mgr->NodeNumChangeCallback.Invoke();
    return true;
}

void TreeNode::RemoveAllChild() {
    if (!m_Children || m_Children->ordered.empty()) {
        return;
    }
    // The child set is moved out before anything is detached, so the node already counts as
    // childless when the callback runs, once for all children.
    std::unique_ptr<ChildMap> children = std::move(m_Children);
    for (auto& child : children->ordered) {
        m_mgr->Detach(std::move(child));
    }
    m_mgr->MarkDirtyNode(this);
    m_mgr->NodeNumChangeCallback.Invoke();
}

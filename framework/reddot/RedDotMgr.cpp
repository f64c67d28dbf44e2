/*
 * Keeps the tree of counters and carries value changes upwards in timed passes. Paths resolve to
 * nodes through a lookup table, with a walk from the root when the table has no entry. A changed
 * node marks its parent through MarkDirtyNode, and Update, run by the loop timer, recomputes what
 * was marked. Removed subtrees pass through Detach, which strips them from the table and both
 * dirty lists but keeps them alive until a later Update finds no notification running.
 */
#include "framework/reddot/RedDotMgr.h"

#include <algorithm>

#include "framework/core/FrameworkError.h"
#include "framework/core/LoopTimer.h"
#include "engine/core/StaticResets.h"

using BrineFramework::FrameworkError;
using BrineFramework::Timer;

namespace {

constexpr const char* ROOT_NAME = "Root";

void CollectSubtree(TreeNode& node, std::vector<TreeNode*>& out) {
    out.push_back(&node);
    for (TreeNode* child : node.Children()) {
        CollectSubtree(*child, out);
    }
}

const eng::StaticResetEntry s_staticReset("RedDotMgr", &RedDotMgr::ResetStatics, eng::StaticResets::Layer::Framework);

} // namespace

RedDotMgr& RedDotMgr::Instance() {
    static RedDotMgr instance;
    return instance;
}

RedDotMgr::RedDotMgr() : m_root(std::make_unique<TreeNode>(*this, ROOT_NAME)) {
    timer = Timer::PersistenceLoopAction(1.0f, [this] { Update(); });
}

RedDotMgr::~RedDotMgr() {
    Dispose();
}

// The loop timer and the root node stay. NodeNumChangeCallback is cleared after the removal, so
// its listeners still hear of it.
void RedDotMgr::ResetStatics() {
    RedDotMgr& mgr = Instance();
    mgr.RemoveAllTreeNode();
    mgr.m_DirtyNodes.clear();
    mgr.m_TempDirtyNodes.clear();
    mgr.m_root->RemoveAllListener();
    mgr.NodeNumChangeCallback.Clear();
    mgr.NodeValueChangeCallback.Clear();
}

// The timer's action captures this, so it is cancelled before the manager goes; a second call
// finds no timer and does nothing.
void RedDotMgr::Dispose() {
    if (timer) {
        timer->Cancel();
        timer.reset();
    }
}

// For "A/B" the separator at index 1 gives the range 0 to 0, "A", and start moves to 2; the last
// segment, 2 to 2, is added after the loop. Only the full path asked for enters the table, not the
// nodes passed on the way.
TreeNode* RedDotMgr::GetTreeNode(std::string_view path) {
    if (path.empty()) {
        throw FrameworkError("路径不合法，不能为空");
    }
    if (auto it = m_AllNodes.find(path); it != m_AllNodes.end()) {
        return it->second;
    }
    TreeNode* node = m_root.get();
    const int length = static_cast<int>(path.size());
    int start = 0;
    for (int i = 0; i < length; ++i) {
        if (path[static_cast<std::size_t>(i)] != SplitChar()) {
            continue;
        }
        if (i == length - 1) {
            throw FrameworkError("路径不合法，不能以路径分隔符结尾：" + std::string(path));
        }
        if (i == start) {
            throw FrameworkError("路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：" + std::string(path));
        }
        node = node->GetOrAddChild(RangeString(path, start, i - 1));
        start = i + 1;
    }
    node = node->GetOrAddChild(RangeString(path, start, length - 1));
    m_AllNodes.emplace(std::string(path), node);
    return node;
}

TreeNode* RedDotMgr::AddListener(std::string_view path, const TreeNode::Listener& callback) {
    if (!callback) {
        return nullptr;
    }
    TreeNode* node = GetTreeNode(path);
    node->AddListener(callback);
    return node;
}

void RedDotMgr::RemoveListener(std::string_view path, const TreeNode::Listener& callback) {
    if (callback) {
        GetTreeNode(path)->RemoveListener(callback);
    }
}

void RedDotMgr::RemoveAllListener(std::string_view path) {
    GetTreeNode(path)->RemoveAllListener();
}

void RedDotMgr::ChangeValue(std::string_view path, int newValue) {
    GetTreeNode(path)->ChangeValue(newValue);
}

int RedDotMgr::GetValue(std::string_view path) {
    return GetTreeNode(path)->Value();
}

bool RedDotMgr::RemoveTreeNode(std::string_view path) {
    auto it = m_AllNodes.find(path);
    if (it == m_AllNodes.end()) {
        return false;
    }
    TreeNode* node = it->second;
    m_AllNodes.erase(it);
    TreeNode* parent = node->Parent();
    // The reference stays good through RemoveChild, because Detach keeps the node alive.
    const std::string& name = node->Name();
    return parent != nullptr && parent->RemoveChild(RangeString(name, 0, static_cast<int>(name.size()) - 1));
}

void RedDotMgr::RemoveAllTreeNode() {
    m_root->RemoveAllChild();
    m_AllNodes.clear();
}

// m_isDirty keeps a node from standing twice in the list. The root is left out, so sums stop at
// its children.
void RedDotMgr::MarkDirtyNode(TreeNode* node) {
    if (node == nullptr || node->m_detached || node->m_isDirty || node->Name() == ROOT_NAME) {
        return;
    }
    node->m_isDirty = true;
    m_DirtyNodes.push_back(node);
}

void RedDotMgr::Update() {
    if (m_updating) {
        return;
    }
    if (m_notifying == 0) {
        m_detached.clear(); // no listener of a removed node still runs
    }
    if (m_DirtyNodes.empty()) {
        return;
    }
    struct Updating {
        RedDotMgr& mgr;
        explicit Updating(RedDotMgr& m) : mgr(m) { mgr.m_updating = true; }
        ~Updating() {
            mgr.m_TempDirtyNodes.clear();
            mgr.m_updating = false;
        }
    } updating(*this);
    // Nodes marked during the pass land in the other list and wait for the next one.
    m_TempDirtyNodes.swap(m_DirtyNodes);
    m_DirtyNodes.clear();
    // Flags are cleared before any recompute, so a node still due in this pass can be marked again
    // when one of its children changes.
    for (TreeNode* node : m_TempDirtyNodes) {
        node->m_isDirty = false;
    }
    for (TreeNode* node : m_TempDirtyNodes) {
        if (node != nullptr) { // null once removed during this pass
            node->ChangeValue();
        }
    }
}

void RedDotMgr::Detach(std::unique_ptr<TreeNode> node) {
    std::vector<TreeNode*> subtree;
    CollectSubtree(*node, subtree);
    for (TreeNode* n : subtree) {
        n->m_detached = true;
        n->m_isDirty = false;
    }
    auto inSubtree = [&subtree](TreeNode* n) { return std::find(subtree.begin(), subtree.end(), n) != subtree.end(); };
    for (auto it = m_AllNodes.begin(); it != m_AllNodes.end();) {
        it = inSubtree(it->second) ? m_AllNodes.erase(it) : std::next(it);
    }
    m_DirtyNodes.erase(std::remove_if(m_DirtyNodes.begin(), m_DirtyNodes.end(), inSubtree), m_DirtyNodes.end());
    // Update may be looping over this list, so entries are blanked rather than erased, which would
    // upset the loop.
    std::replace_if(m_TempDirtyNodes.begin(), m_TempDirtyNodes.end(), inSubtree, nullptr);
    node->m_parent = nullptr;
    m_detached.push_back(std::move(node));
}

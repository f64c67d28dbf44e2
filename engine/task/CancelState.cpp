#include "engine/task/CancelState.h"

namespace eng::detail {

void CancelNode::UnlinkCancel() noexcept {
    if (m_state != nullptr) {
        m_state->Remove(*this);
    }
}

CancelState::~CancelState() {
    for (CancelNode* node : m_nodes) {
        node->m_state = nullptr;
    }
}

void CancelState::Cancel() {
    if (m_cancelled) {
        return;
    }
    m_cancelled = true;
    // Nodes may unlink others (or themselves) while being notified: always take the current last one.
    while (!m_nodes.empty()) {
        CancelNode* node = m_nodes.back();
        m_nodes.pop_back();
        node->m_state = nullptr;
        node->OnCancel();
    }
}

void CancelState::Add(CancelNode& node) {
    node.UnlinkCancel();
    if (m_cancelled) {
        node.OnCancel();
        return;
    }
    node.m_state = this;
    node.m_index = static_cast<std::uint32_t>(m_nodes.size());
    m_nodes.push_back(&node);
}

void CancelState::Remove(CancelNode& node) noexcept {
    if (node.m_state != this) {
        return;
    }
    // Swap with the last so the list never holds holes.
    CancelNode* last = m_nodes.back();
    m_nodes[node.m_index] = last;
    last->m_index = node.m_index;
    m_nodes.pop_back();
    node.m_state = nullptr;
}

} // namespace eng::detail

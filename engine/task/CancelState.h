// The shared state behind a cancellation token: a flag and the nodes to notify once.
#pragma once

#include <cstdint>
#include <vector>

namespace eng::detail {

class CancelState;

/// Notified once when its state is cancelled; its owner unlinks it before it dies.
class CancelNode {
public:
    CancelNode() = default;
    CancelNode(const CancelNode&) = delete;
    CancelNode& operator=(const CancelNode&) = delete;

    /// Runs inside CancellationTokenSource::Cancel, after the node was unlinked.
    virtual void OnCancel() = 0;
    void UnlinkCancel() noexcept;

protected:
    ~CancelNode() = default;

private:
    friend class CancelState;
    CancelState* m_state = nullptr;
    std::uint32_t m_index = 0;
};

class CancelState {
public:
    CancelState() = default;
    CancelState(const CancelState&) = delete;
    CancelState& operator=(const CancelState&) = delete;
    ~CancelState();

    [[nodiscard]] bool IsCancelled() const { return m_cancelled; }
    /// Sets the flag and notifies every node, the last added first; later calls do nothing.
    void Cancel();
    /// Links the node; when already cancelled, notifies it at once instead.
    void Add(CancelNode& node);
    void Remove(CancelNode& node) noexcept;
    [[nodiscard]] std::size_t NodeCount() const { return m_nodes.size(); }

private:
    std::vector<CancelNode*> m_nodes;
    bool m_cancelled = false;
};

} // namespace eng::detail

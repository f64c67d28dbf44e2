/*
 * Owns a cancellation state and passes Cancel() on to it. A linked source also owns one link per
 * cancellable parent token; each link sits in the parent's state as a node and cancels the child
 * state when notified.
 */
#include "engine/task/CancellationTokenSource.h"

namespace eng {

/// Cancels the linked source when its parent is cancelled.
struct CancellationTokenSource::Link final : detail::CancelNode {
    Link(std::shared_ptr<detail::CancelState> parent, detail::CancelState* child)
        : m_parent(std::move(parent)), m_child(child) {}
    ~Link() { UnlinkCancel(); }
    void OnCancel() override { m_child->Cancel(); }
    std::shared_ptr<detail::CancelState> m_parent; ///< kept alive so unlinking is always safe
    // Not owned: the source that holds this link also holds the child state.
    detail::CancelState* m_child;
};

CancellationTokenSource::CancellationTokenSource() : m_state(std::make_shared<detail::CancelState>()) {}

CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&&) noexcept = default;

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&&) noexcept = default;

// Members die in reverse order, so the links leave their parents before the source lets go of the
// state they point to.
CancellationTokenSource::~CancellationTokenSource() = default;

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource source;
    for (const CancellationToken& token : tokens) {
        // A default token has no state to link to.
        if (!token.CanBeCanceled()) {
            continue;
        }
        auto link = std::make_unique<Link>(token.State(), source.m_state.get());
        // When the parent is already cancelled, Add notifies the link at once, so the source is
        // returned already cancelled.
        token.State()->Add(*link);
        source.m_links.push_back(std::move(link));
    }
    return source;
}

void CancellationTokenSource::Cancel() {
    // Held here: a callback may destroy this source.
    std::shared_ptr<detail::CancelState> state = m_state;
    if (state) {
        state->Cancel();
    }
}

} // namespace eng

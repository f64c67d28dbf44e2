// The owner of a cancellation: hands out tokens and cancels them all at once.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/task/CancellationToken.h"

namespace eng {

/// Move-only (a moved-from source hands out tokens that never cancel). Destroying a source does not
/// cancel it; its tokens then simply never cancel.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    ~CancellationTokenSource();

    /// A source that is cancelled as soon as any of the given tokens is (at once when one already is).
    [[nodiscard]] static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);

    /// Requests cancellation: callbacks run now, the last registered first; waits end on the next Tick.
    /// Later calls do nothing.
    void Cancel();
    [[nodiscard]] bool IsCancellationRequested() const { return m_state && m_state->IsCancelled(); }
    [[nodiscard]] CancellationToken Token() const { return CancellationToken(m_state); }

private:
    struct Link;
    std::shared_ptr<detail::CancelState> m_state;
    std::vector<std::unique_ptr<Link>> m_links;
};

} // namespace eng

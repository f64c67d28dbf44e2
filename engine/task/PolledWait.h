// Waits the scheduler checks at each Tick (delays, frame counts, predicates), with cancellation.
#pragma once

#include <coroutine>
#include <exception>

#include "engine/task/CancelState.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Waiter.h"

namespace eng::detail {

class PolledWaiter : public Waiter {
public:
    PolledWaiter() = default;
    PolledWaiter(PolledWaiter&&) noexcept = default;
    virtual ~PolledWaiter() = default;

    /// Whether the wait is over; may throw (the error then ends the wait).
    virtual bool IsDue() = 0;
    /// IsDue with errors kept for the resume.
    bool Check() noexcept;
};

/// A polled wait that ends early, with OperationCanceled, when its token is cancelled. A token that is
/// already cancelled throws at once, without suspending.
class CancellableWait : public PolledWaiter, public CancelNode {
public:
    explicit CancellableWait(CancellationToken token) : m_token(std::move(token)) {}
    CancellableWait(CancellableWait&& other) noexcept : PolledWaiter(std::move(other)), m_token(std::move(other.m_token)) {}
    ~CancellableWait() override { UnlinkCancel(); }

    [[nodiscard]] bool await_ready() const { return m_token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume();

    void OnCancel() override;

private:
    CancellationToken m_token;
};

} // namespace eng::detail

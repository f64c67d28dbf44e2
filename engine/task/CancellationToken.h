// A read-only view of a cancellation source: polled by code, observed by waits and callbacks.
#pragma once

#include <functional>
#include <memory>

#include "engine/task/CancelState.h"
#include "engine/task/TaskState.h"

namespace eng {

/// Unregisters its callback when destroyed or disposed; move-only.
class CancellationRegistration {
public:
    CancellationRegistration();
    CancellationRegistration(CancellationRegistration&&) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    /// The callback will not run after this returns (unless it is running now).
    void Dispose() noexcept;
    [[nodiscard]] bool IsActive() const;

private:
    friend class CancellationToken;
    struct Node;
    std::shared_ptr<detail::CancelState> m_state;
    std::unique_ptr<Node> m_node;
};

/// Copyable; a default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    [[nodiscard]] static CancellationToken None() { return {}; }

    [[nodiscard]] bool IsCancellationRequested() const { return m_state && m_state->IsCancelled(); }
    /// Whether a source stands behind this token.
    [[nodiscard]] bool CanBeCanceled() const { return m_state != nullptr; }
    /// Throws OperationCanceled when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    /// Runs the callback once on cancellation, inside Cancel(); at once when already cancelled.
    /// A callback that throws is logged as an error; the others still run.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    [[nodiscard]] bool operator==(const CancellationToken& other) const { return m_state == other.m_state; }

    /// The shared state; for the task system's waits.
    [[nodiscard]] const std::shared_ptr<detail::CancelState>& State() const { return m_state; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : m_state(std::move(state)) {}
    std::shared_ptr<detail::CancelState> m_state;
};

} // namespace eng

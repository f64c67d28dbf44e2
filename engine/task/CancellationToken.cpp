/*
 * Connects callbacks to a cancellation state. Register wraps the callback in a node linked to the
 * token's state, and the registration it returns owns that node, so destroying or disposing of the
 * registration unlinks the callback.
 */
#include "engine/task/CancellationToken.h"

#include <string>

#include "engine/core/Log.h"

namespace eng {

struct CancellationRegistration::Node final : detail::CancelNode {
    explicit Node(std::function<void()> callback) : m_callback(std::move(callback)) {}
    ~Node() { UnlinkCancel(); }
    void OnCancel() override {
        // Moved out: the callback may dispose of its own registration, which frees this node.
        std::function<void()> callback = std::move(m_callback);
        // An exception must not leave here: it would break out of the loop in CancelState::Cancel
        // and leave the remaining nodes without their notice.
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("cancellation callback failed: ") + e.what());
        } catch (...) {
            Log::Error("cancellation callback failed: unknown exception");
        }
    }
    std::function<void()> m_callback;
};

CancellationRegistration::CancellationRegistration() = default;

CancellationRegistration::CancellationRegistration(CancellationRegistration&&) noexcept = default;

CancellationRegistration::~CancellationRegistration() {
    Dispose();
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // Unregisters the callback held so far before taking over the other one.
        Dispose();
        m_node = std::move(other.m_node);
        m_state = std::move(other.m_state);
    }
    return *this;
}

void CancellationRegistration::Dispose() noexcept {
    // The node's destructor unlinks it from the state, so Cancel() can no longer reach it. A
    // second call finds both pointers null and does nothing.
    m_node.reset();
    m_state.reset();
}

bool CancellationRegistration::IsActive() const {
    // After a cancellation both pointers are still set until Dispose(), so the flag has to be
    // asked too.
    return m_node && m_state && !m_state->IsCancelled();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceled();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    CancellationRegistration registration;
    if (!m_state || !callback) {
        return registration;
    }
    auto node = std::make_unique<CancellationRegistration::Node>(std::move(callback));
    if (m_state->IsCancelled()) {
        // Called on the node rather than on the bare callback, so exceptions are logged in the
        // same way. The registration returned is empty.
        node->OnCancel();
        return registration;
    }
    m_state->Add(*node);
    registration.m_state = m_state;
    // The state holds the node's address; as the node lives on the heap, moving the registration
    // leaves that address valid.
    registration.m_node = std::move(node);
    return registration;
}

} // namespace eng

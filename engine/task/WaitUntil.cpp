/*
 * Builds a wait around a predicate: the call only stores the callable and the token, and the
 * predicate runs when IsDue is asked.
 */
#include "engine/task/WaitUntil.h"

#include <stdexcept>

namespace eng {

WaitUntilAwaiter::WaitUntilAwaiter(std::function<bool()> predicate, CancellationToken token)
    : CancellableWait(std::move(token)), m_predicate(std::move(predicate)) {}

bool WaitUntilAwaiter::IsDue() {
    if (!m_predicate) {
        throw std::invalid_argument("WaitUntil without a predicate");
    }
    return m_predicate();
}

WaitUntilAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    return WaitUntilAwaiter(std::move(predicate), std::move(token));
}

} // namespace eng

/*
 * Gives each caller a distinct token, counting from 1 so that 0 can mean no token.
 */
#include "engine/core/Delegate.h"

#include <atomic>

namespace eng::detail {

std::uint64_t NextDelegateToken() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace eng::detail

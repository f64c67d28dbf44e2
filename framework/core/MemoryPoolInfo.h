// The statistics of one record type in the memory pool.
#pragma once

#include <cstdint>
#include <typeindex>

namespace BrineFramework {

// A copy of the counters at one moment; it does not follow the pool afterwards. After Add(3), one
// acquire and one release it reads unused 3, using 0, acquire 1, release 1, add 3, remove 0.
class MemoryPoolInfo {
public:
    // Six counts of the same type in a row: a swapped pair would still compile, so keep the order
    // in step with MemoryCollection::Info.
    MemoryPoolInfo(std::type_index type, std::int32_t unusedMemoryCount, std::int32_t usingMemoryCount,
                   std::int32_t acquireMemoryCount, std::int32_t releaseMemoryCount, std::int32_t addMemoryCount,
                   std::int32_t removeMemoryCount)
        : m_type(type), m_unused(unusedMemoryCount), m_using(usingMemoryCount), m_acquire(acquireMemoryCount),
          m_release(releaseMemoryCount), m_add(addMemoryCount), m_remove(removeMemoryCount) {}

    [[nodiscard]] std::type_index Type() const { return m_type; }
    [[nodiscard]] std::int32_t UnusedMemoryCount() const { return m_unused; }
    [[nodiscard]] std::int32_t UsingMemoryCount() const { return m_using; }
    [[nodiscard]] std::int32_t AcquireMemoryCount() const { return m_acquire; }
    [[nodiscard]] std::int32_t ReleaseMemoryCount() const { return m_release; }
    // Also counts records made by an acquire that found the list empty.
    [[nodiscard]] std::int32_t AddMemoryCount() const { return m_add; }
    [[nodiscard]] std::int32_t RemoveMemoryCount() const { return m_remove; }

private:
    std::type_index m_type;
    std::int32_t m_unused;
    std::int32_t m_using;
    std::int32_t m_acquire;
    std::int32_t m_release;
    std::int32_t m_add;
    std::int32_t m_remove;
};

} // namespace BrineFramework

// The free list and the counters of one record type in the memory pool.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/core/MemoryPool.h"

namespace BrineFramework {

class MemoryPool::MemoryCollection {
public:
    MemoryCollection(std::type_index memoryType, std::string typeName, IMemory* (*create)());
    ~MemoryCollection();
    MemoryCollection(const MemoryCollection&) = delete;
    MemoryCollection& operator=(const MemoryCollection&) = delete;

    [[nodiscard]] std::type_index MemoryType() const { return m_memoryType; }
    [[nodiscard]] const std::string& TypeName() const { return m_typeName; }
    [[nodiscard]] std::int32_t UnusedMemoryCount() const;
    [[nodiscard]] std::int32_t UsingMemoryCount() const;
    [[nodiscard]] std::int32_t AcquireMemoryCount() const;
    [[nodiscard]] std::int32_t ReleaseMemoryCount() const;
    [[nodiscard]] std::int32_t AddMemoryCount() const;
    [[nodiscard]] std::int32_t RemoveMemoryCount() const;
    [[nodiscard]] MemoryPoolInfo Info() const;

    /// A free record, or a new one; `expected` is the type the caller asks for.
    [[nodiscard]] IMemory* Acquire(std::type_index expected);
    /// Clears the record, then queues it; false when it already stands in the free list.
    [[nodiscard]] bool Release(IMemory* memory);
    void Add(int count);
    void Remove(int count);
    void RemoveAll();
    /// Learns how to make records when the collection was created by a release.
    void SetFactory(IMemory* (*create)());

private:
    void PushLocked(IMemory* memory);
    IMemory* PopLocked();
    void DropOldestLocked(int n);

    const std::type_index m_memoryType;
    const std::string m_typeName;
    IMemory* (*m_create)();
    mutable std::mutex m_lock;
    std::vector<IMemory*> _memories; ///< ring buffer, owned; oldest at m_head
    std::size_t m_head = 0;
    std::size_t m_size = 0;
    std::int32_t _usingMemoryCount = 0;
    std::int32_t _acquireMemoryCount = 0;
    std::int32_t _releaseMemoryCount = 0;
    std::int32_t _addMemoryCount = 0;
    std::int32_t _removeMemoryCount = 0;
};

} // namespace BrineFramework

/*
 * Keeps the free records of one type in a ring buffer, first in, first out, together with running
 * counters. Acquire pops the oldest record or makes a new one when none is free; Release clears a
 * record and pushes it. The ring, the factory and the counters are guarded by m_lock, and the
 * methods ending in Locked expect the caller to hold it. The lock is not recursive, so code run
 * under it must not come back to the same collection.
 */
#include "framework/core/MemoryCollection.h"

#include <algorithm>

#include "framework/core/FrameworkError.h"

namespace BrineFramework {

MemoryPool::MemoryCollection::MemoryCollection(std::type_index memoryType, std::string typeName, IMemory* (*create)())
    : m_memoryType(memoryType), m_typeName(std::move(typeName)), m_create(create) {}

MemoryPool::MemoryCollection::~MemoryCollection() {
    // Deletes just the free records; those in use stay with their holders.
    std::lock_guard lock(m_lock);
    DropOldestLocked(static_cast<int>(m_size));
}

std::int32_t MemoryPool::MemoryCollection::UnusedMemoryCount() const {
    std::lock_guard lock(m_lock);
    return static_cast<std::int32_t>(m_size);
}
std::int32_t MemoryPool::MemoryCollection::UsingMemoryCount() const {
    std::lock_guard lock(m_lock);
    return _usingMemoryCount;
}
std::int32_t MemoryPool::MemoryCollection::AcquireMemoryCount() const {
    std::lock_guard lock(m_lock);
    return _acquireMemoryCount;
}
std::int32_t MemoryPool::MemoryCollection::ReleaseMemoryCount() const {
    std::lock_guard lock(m_lock);
    return _releaseMemoryCount;
}
std::int32_t MemoryPool::MemoryCollection::AddMemoryCount() const {
    std::lock_guard lock(m_lock);
    return _addMemoryCount;
}
std::int32_t MemoryPool::MemoryCollection::RemoveMemoryCount() const {
    std::lock_guard lock(m_lock);
    return _removeMemoryCount;
}

MemoryPoolInfo MemoryPool::MemoryCollection::Info() const {
    // One lock for all the numbers, so they belong to the same moment; separate getter calls could
    // straddle a change.
    std::lock_guard lock(m_lock);
    return MemoryPoolInfo(m_memoryType, static_cast<std::int32_t>(m_size), _usingMemoryCount, _acquireMemoryCount,
                          _releaseMemoryCount, _addMemoryCount, _removeMemoryCount);
}

void MemoryPool::MemoryCollection::SetFactory(IMemory* (*create)()) {
    std::lock_guard lock(m_lock);
    // The first factory stays; later ones are ignored.
    if (m_create == nullptr) {
        m_create = create;
    }
}

IMemory* MemoryPool::MemoryCollection::Acquire(std::type_index expected) {
    if (expected != m_memoryType) {
        throw FrameworkError("Type is invalid.");
    }
    IMemory* (*create)() = nullptr;
    {
        std::lock_guard lock(m_lock);
        if (m_size > 0) {
            ++_usingMemoryCount;
            ++_acquireMemoryCount;
            IMemory* memory = PopLocked();
            SetInPool(*memory, false);
            return memory;
        }
        // Checked only when the list is empty: a collection opened by a release can serve its free
        // records without a factory.
        if (m_create == nullptr) {
            throw FrameworkError("Memory type '" + m_typeName + "' is invalid.");
        }
        ++_usingMemoryCount;
        ++_acquireMemoryCount;
        ++_addMemoryCount;
        create = m_create;
    }
    // Made after the lock is dropped, so the record's constructor may itself use this collection.
    return create();
}

bool MemoryPool::MemoryCollection::Release(IMemory* memory) {
    // Clear runs before the lock is taken, so a record may release others of its own type from its
    // Clear.
    memory->Clear();
    std::lock_guard lock(m_lock);
    if (InPool(*memory)) {
        return false;
    }
    SetInPool(*memory, true);
    PushLocked(memory);
    ++_releaseMemoryCount;
    --_usingMemoryCount;
    return true;
}

void MemoryPool::MemoryCollection::Add(int count) {
    if (count <= 0) {
        return;
    }
    std::lock_guard lock(m_lock);
    if (m_create == nullptr) {
        throw FrameworkError("Memory type '" + m_typeName + "' is invalid.");
    }
    _addMemoryCount += count;
    for (int i = 0; i < count; ++i) {
        // Unlike in Acquire, the constructor runs under the lock and must not reach this
        // collection.
        IMemory* memory = m_create();
        SetInPool(*memory, true);
        PushLocked(memory);
    }
}

void MemoryPool::MemoryCollection::Remove(int count) {
    std::lock_guard lock(m_lock);
    // A negative count removes nothing and one above the free records removes them all.
    int n = std::clamp(count, 0, static_cast<int>(m_size));
    _removeMemoryCount += n;
    DropOldestLocked(n);
}

void MemoryPool::MemoryCollection::RemoveAll() {
    std::lock_guard lock(m_lock);
    _removeMemoryCount += static_cast<std::int32_t>(m_size);
    DropOldestLocked(static_cast<int>(m_size));
}

void MemoryPool::MemoryCollection::PushLocked(IMemory* memory) {
    if (m_size == _memories.size()) {
        // Grow the ring, unrolling it so the oldest record comes first.
        std::vector<IMemory*> grown(std::max<std::size_t>(8, _memories.size() * 2), nullptr);
        for (std::size_t i = 0; i < m_size; ++i) {
            grown[i] = _memories[(m_head + i) % _memories.size()];
        }
        _memories.swap(grown);
        m_head = 0;
    }
    // The slot after the newest record, wrapping round: in a ring of 8 with head 6 and size 3 it
    // is (6 + 3) % 8 = 1.
    _memories[(m_head + m_size) % _memories.size()] = memory;
    ++m_size;
}

// Needs at least one free record; the callers check m_size or clamp to it first.
IMemory* MemoryPool::MemoryCollection::PopLocked() {
    IMemory* memory = _memories[m_head];
    _memories[m_head] = nullptr;
    m_head = (m_head + 1) % _memories.size();
    --m_size;
    return memory;
}

// Leaves the remove counter to the callers; n must not exceed m_size.
void MemoryPool::MemoryCollection::DropOldestLocked(int n) {
    for (int i = 0; i < n; ++i) {
        delete PopLocked();
    }
}

} // namespace BrineFramework

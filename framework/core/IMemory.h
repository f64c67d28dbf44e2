// The interface of a record that the memory pool can hand out and take back.
#pragma once

namespace BrineFramework {

class MemoryPool;

/// A reusable record. Release it to the pool instead of deleting it; the pool then owns it.
class IMemory {
public:
    IMemory() = default;
    IMemory(const IMemory&) {}
    IMemory& operator=(const IMemory&) { return *this; }
    virtual ~IMemory() = default;

    /// Back to the empty state; the pool calls it on every release.
    virtual void Clear() = 0;

private:
    friend class MemoryPool;
    bool m_inPool = false; ///< the record stands in a free list
};

} // namespace BrineFramework

// Counts the heap allocations the calling thread makes while a probe is alive (the test binary's operator new).
#pragma once

namespace engtest {

/// Only the thread that made the probe is counted; probes do not nest.
class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    /// operator new calls on this thread since the probe was made.
    [[nodiscard]] long long count() const;
};

} // namespace engtest

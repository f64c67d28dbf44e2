/*
 * Reads the machine's physical memory through sysconf and restores the shared settings to their
 * defaults.
 */
#include "engine/app/AppSettings.h"

#include <unistd.h>

namespace eng {

int AppSettings::systemMemorySize() {
    if (s_memoryOverride) {
        return *s_memoryOverride;
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    // Multiplying in 64 bits avoids overflow: 4194304 pages of 4096 bytes give 16384 megabytes.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024LL * 1024LL));
}

void AppSettings::Reset() {
    s_targetFrameRate = -1;
    s_vSyncCount = 1;
    s_sleepTimeout = SLEEP_SYSTEM_SETTING;
    s_runInBackground = false;
    s_multiTouch = true;
    s_memoryOverride.reset();
    s_refreshRate = {};
    lowMemory.Clear();
}

} // namespace eng

/*
 * Submit and WriteNow number each save under m_mutex, and both paths end in Write, which holds
 * m_fileMutex and compares numbers so that an older save does not replace a newer one. m_mutex is
 * released during disk work, so Submit does not wait for the disk.
 */
#include "kit/save/SaveWriteQueue.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Files.h"

namespace kit {

SaveWriteQueue::~SaveWriteQueue() {
    Stop();
}

void SaveWriteQueue::Submit(const std::filesystem::path& path, std::string bytes) {
    std::lock_guard lock(m_mutex);
    m_pending = Job{m_nextSequence++, path, std::move(bytes)};
    // True on first use and after Stop has joined the thread, so m_stop must be cleared before Run
    // starts.
    if (!m_thread.joinable()) {
        m_stop = false;
        m_thread = std::thread([this] { Run(); });
    }
    m_changed.notify_all();
}

bool SaveWriteQueue::WriteNow(const std::filesystem::path& path, std::string bytes) {
    Job job;
    {
        std::lock_guard lock(m_mutex);
        m_pending.reset(); // this save is newer than anything waiting
        job = Job{m_nextSequence++, path, std::move(bytes)};
    }
    const bool ok = Write(job);
    // Wakes WaitIdle, which may have been waiting on the job dropped above.
    m_changed.notify_all();
    return ok;
}

void SaveWriteQueue::WaitIdle() {
    std::unique_lock lock(m_mutex);
    // m_busy covers a job already taken from m_pending but still being written.
    m_changed.wait(lock, [this] { return !m_pending && !m_busy; });
}

void SaveWriteQueue::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_changed.notify_all();
    }
    // Joined outside the lock, because Run needs m_mutex to finish.
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void SaveWriteQueue::Run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_pending.has_value() || m_stop; });
        if (!m_pending) {
            return; // stopping with nothing left to write
        }
        Job job = std::move(*m_pending);
        m_pending.reset();
        m_busy = true;
        lock.unlock();
        (void)Write(job);
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

bool SaveWriteQueue::Write(const Job& job) {
    std::lock_guard file(m_fileMutex);
    // If save 4 got the file lock before save 3, then 3 <= 4 and save 3 is skipped as a success.
    if (job.sequence <= m_lastWritten) {
        return true; // a newer save is already on disk
    }
    if (!eng::files::WriteAtomic(job.path, job.bytes)) {
        m_failed = true;
        eng::Log::Error("[Save Controller]: the save could not be written to " + job.path.string());
        return false;
    }
    m_lastWritten = job.sequence;
    ++m_written;
    eng::Log::Info("[Save Controller]: Game is saved!");
    return true;
}

} // namespace kit

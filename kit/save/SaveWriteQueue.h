// Writes save files one at a time on one background thread; a newer save replaces one still waiting.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kit {

/// Every write goes through eng::files::WriteAtomic (a temp file renamed over the target), and
/// writes never overlap, so the file on disk is always one whole save. Thread-safe.
class SaveWriteQueue {
public:
    SaveWriteQueue() = default;
    /// Finishes the waiting write, then stops the thread.
    ~SaveWriteQueue();
    SaveWriteQueue(const SaveWriteQueue&) = delete;
    SaveWriteQueue& operator=(const SaveWriteQueue&) = delete;

    /// Queues the bytes for the background thread; a write still waiting is dropped for these.
    void Submit(const std::filesystem::path& path, std::string bytes);
    /// Writes on the calling thread, after any write in progress; drops older waiting writes.
    /// False (logged by the writer) when the file could not be written.
    bool WriteNow(const std::filesystem::path& path, std::string bytes);
    /// Blocks until every submitted write has finished.
    void WaitIdle();
    /// Whether a write failed since the last call; clears the mark.
    [[nodiscard]] bool TakeFailure() { return m_failed.exchange(false); }
    /// Writes that reached the disk (tests).
    [[nodiscard]] std::uint64_t WrittenCount() const { return m_written.load(); }
    /// Finishes waiting writes and stops the thread; a later Submit starts a new one.
    void Stop();

private:
    struct Job {
        std::uint64_t sequence = 0;
        std::filesystem::path path;
        std::string bytes;
    };

    void Run();
    /// Writes unless a newer save already reached the disk.
    bool Write(const Job& job);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Job> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    std::uint64_t m_nextSequence = 1;
    std::thread m_thread;

    std::mutex m_fileMutex;          ///< held for each write of the file
    std::uint64_t m_lastWritten = 0; ///< sequence of the newest save on disk (under m_fileMutex)
    std::atomic<bool> m_failed{false};
    std::atomic<std::uint64_t> m_written{0};
};

} // namespace kit

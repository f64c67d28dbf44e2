// Singleton<T>: the one process-wide T of a plain class, made on first use under a per-type lock.
#pragma once

#include <atomic>
#include <mutex>

#include "engine/core/Assert.h"

namespace BrineFramework {

/// T needs a parameterless constructor (it may be private with `friend class Singleton<T>`). The instance
/// lives until the process ends: it is never reset and never destroyed, so nothing runs after other
/// statics are gone.
template <typename T> class Singleton {
public:
    [[nodiscard]] static T& Instance() {
        T* instance = s_instance.load(std::memory_order_acquire);
        if (instance != nullptr) {
            return *instance;
        }
        std::lock_guard<std::mutex> lock(s_locker);
        instance = s_instance.load(std::memory_order_relaxed);
        if (instance == nullptr) {
            ENG_ASSERT(!s_creating, "a Singleton constructor asked for its own instance");
            struct CreatingScope {
                CreatingScope() { s_creating = true; }
                ~CreatingScope() { s_creating = false; }
            } creating;
            instance = new T(); // NOLINT(cppcoreguidelines-owning-memory): lives for the whole run
            s_instance.store(instance, std::memory_order_release);
        }
        return *instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline std::atomic<T*> s_instance{nullptr}; ///< instance
    static inline std::mutex s_locker;                 ///< locker
    static inline bool s_creating = false;             ///< guarded by s_locker
};

} // namespace BrineFramework

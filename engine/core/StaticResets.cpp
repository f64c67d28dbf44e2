#include "engine/core/StaticResets.h"

#include <cstring>
#include <exception>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

#include <string>

namespace eng {
namespace {

struct Entry {
    const char* name;
    StaticResets::ResetFn fn;
};

// Function-local so registrations from other files' static initialisers find it built.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::mutex& EntriesMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

void StaticResets::Register(const char* name, ResetFn fn) {
    if (fn == nullptr) {
        return;
    }
    std::lock_guard lock(EntriesMutex());
    for (const Entry& e : Entries()) {
        if (e.fn == fn) {
            return;
        }
    }
    Entries().push_back(Entry{name != nullptr ? name : "", fn});
}

void StaticResets::ResetAll() {
    std::vector<Entry> entries;
    {
        std::lock_guard lock(EntriesMutex());
        entries = Entries();
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        try {
            it->fn();
        } catch (const std::exception& ex) {
            Log::Error(std::string("static reset ") + it->name + " failed: " + ex.what());
        } catch (...) {
            Log::Error(std::string("static reset ") + it->name + " failed");
        }
    }
}

std::size_t StaticResets::Count() {
    std::lock_guard lock(EntriesMutex());
    return Entries().size();
}

bool StaticResets::IsRegistered(const char* name) {
    std::lock_guard lock(EntriesMutex());
    for (const Entry& e : Entries()) {
        if (std::strcmp(e.name, name) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace eng

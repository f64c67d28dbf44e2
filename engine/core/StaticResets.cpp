/*
 * Collects reset functions in one mutex-guarded list and runs them by layer on request.
 * Registration may happen during static initialisation, so the list and its mutex are both built
 * on first use. ResetAll works on a copy taken under the lock.
 */
#include "engine/core/StaticResets.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct Entry {
    // Only the pointer is kept, so the text must outlive the registration; a string literal does.
    const char* name;
    StaticResets::ResetFn fn;
    StaticResets::Layer layer;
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
    Register(name, fn, Layer::Game);
}

void StaticResets::Register(const char* name, ResetFn fn, Layer layer) {
    if (fn == nullptr) {
        return;
    }
    std::lock_guard lock(EntriesMutex());
    for (const Entry& e : Entries()) {
        // The function is the identity, not the name: a repeat keeps the first name and layer, and
        // several functions may share a name.
        if (e.fn == fn) {
            return;
        }
    }
    Entries().push_back(Entry{name != nullptr ? name : "", fn, layer});
}

void StaticResets::ResetAll() {
    std::vector<Entry> entries;
    {
        // The lock is released before any reset runs, so a reset may call Register without
        // deadlocking; what it adds waits for the next ResetAll.
        std::lock_guard lock(EntriesMutex());
        entries = Entries();
    }
    // Registration order within a layer is kept; reversed, the last registered runs first.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.layer < b.layer; });
    // Registering A (Game), B (Engine), C (Game) sorts to B, A, C and runs as C, A, B.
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

// name must not be null, since it goes straight to strcmp.
void StaticResets::Unregister(const char* name) {
    std::lock_guard lock(EntriesMutex());
    std::erase_if(Entries(), [name](const Entry& e) { return std::strcmp(e.name, name) == 0; });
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

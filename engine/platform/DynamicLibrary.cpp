/*
 * Tries library names in turn and keeps the first handle that loads, then looks symbols up through
 * it. Failures are gathered as text in the object, so callers test the result and read the reason.
 * Moving hands the handle over and leaves the source closed.
 */
#include "engine/platform/DynamicLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace eng {

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_name(std::move(other.m_name)),
      m_error(std::move(other.m_error)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    m_handle = std::exchange(other.m_handle, nullptr);
    m_name = std::move(other.m_name);
    m_error = std::move(other.m_error);
    return *this;
}

DynamicLibrary DynamicLibrary::Open(std::initializer_list<const char*> names) {
    DynamicLibrary library;
    for (const char* name : names) {
        // Bound at once so a missing function shows here rather than at its first call.
        if (void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
            library.m_handle = handle;
            library.m_name = name;
            // Drops the reasons gathered from earlier names, since a later one loaded.
            library.m_error.clear();
            return library;
        }
        // dlerror clears its message once read, so it is called once per failure and its result
        // kept; null falls back to the name itself.
        const char* why = ::dlerror();
        if (!library.m_error.empty()) {
            library.m_error += "; ";
        }
        library.m_error += why != nullptr ? why : std::string(name) + ": cannot be opened";
    }
    if (library.m_error.empty()) {
        library.m_error = "no library name given";
    }
    return library;
}

void* DynamicLibrary::Symbol(const char* name) {
    if (m_handle == nullptr) {
        m_error = std::string("cannot look up ") + name + ": the library is not open";
        return nullptr;
    }
    ::dlerror();
    void* address = ::dlsym(m_handle, name);
    if (address == nullptr) {
        m_error = m_name + ": no function " + name;
    }
    return address;
}

} // namespace eng

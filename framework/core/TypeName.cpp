/*
 * Turns the compiler's mangled type names into readable ones, and shortens them by scanning for
 * the last scope separator at the top level.
 */
#include "framework/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace BrineFramework {

std::string FullTypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SimpleTypeName(std::type_index type) {
    std::string full = FullTypeName(type);
    // Cut at the last "::" outside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            // "A::B<C::D>" gives "B<C::D>": the inner separator sits at depth 1.
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

} // namespace BrineFramework

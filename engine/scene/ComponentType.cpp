/*
 * Keeps one lazily made record per C++ type, looked up by type_index, and derives its readable
 * name from the demangled symbol.
 */
#include "engine/scene/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace eng::detail {
namespace {

std::string Demangle(const std::type_info& info) {
    int status = 0;
    char* name = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && name != nullptr) ? name : info.name();
    // __cxa_demangle allocates with malloc, so the text is copied first and then freed; free
    // accepts the null of a failed call.
    std::free(name);
    return out;
}

} // namespace

ComponentType& TypeRecord(const std::type_info& info) {
    // std::map keeps addresses stable; the order is never shown.
    static std::map<std::type_index, std::unique_ptr<ComponentType>> records;
    auto& slot = records[std::type_index(info)];
    if (!slot) {
        slot = std::make_unique<ComponentType>();
        std::string name = Demangle(info);
        // Show "Foo" for "eng::Foo" or "game::ui::Foo".
        const auto colon = name.rfind("::");
        // In "game::ui::Foo" the last "::" is at 8, so the short name starts at 10.
        slot->typeName = colon == std::string::npos ? name : name.substr(colon + 2);
        slot->name = slot->typeName;
    }
    return *slot;
}

} // namespace eng::detail

// Readable type names for messages and keys.
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace BrineFramework {

/// The full name of a type, namespaces included ("BrineFramework::GameEventMgr").
[[nodiscard]] std::string FullTypeName(std::type_index type);

template <typename T> [[nodiscard]] std::string FullTypeName() {
    return FullTypeName(std::type_index(typeid(T)));
}

/// The name without namespaces or enclosing classes ("GameEventMgr").
[[nodiscard]] std::string SimpleTypeName(std::type_index type);

template <typename T> [[nodiscard]] std::string SimpleTypeName() {
    return SimpleTypeName(std::type_index(typeid(T)));
}

} // namespace BrineFramework

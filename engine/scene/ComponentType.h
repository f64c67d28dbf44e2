// What the engine knows of a component type: its name and how to create, copy, load and save one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Component;
class LoadContext;
class SaveContext;

struct ComponentType {
    std::string name;                                                 ///< the registered name, else the C++ type name
    std::string typeName;                                             ///< the C++ type name, without its namespaces
    bool registered = false;                                          ///< known to ComponentRegistry by name
    std::function<std::unique_ptr<Component>()> create;               ///< empty without a default constructor
    std::function<std::unique_ptr<Component>(const Component&)> copy; ///< empty without a copy constructor
    std::function<void(Component&, const nlohmann::ordered_json&, LoadContext&)> load; ///< reads fields
    std::function<void(const Component&, nlohmann::ordered_json&, SaveContext&)> save; ///< writes fields
};

namespace detail {
/// The one record of a C++ type, created on first use.
ComponentType& TypeRecord(const std::type_info& info);

template <typename T> ComponentType& MakeTypeRecord() {
    ComponentType& t = TypeRecord(typeid(T));
    if constexpr (std::is_default_constructible_v<T>) {
        if (!t.create) {
            t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
    }
    if constexpr (std::is_copy_constructible_v<T>) {
        if (!t.copy) {
            t.copy = [](const Component& c) {
                return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
            };
        }
    }
    return t;
}
} // namespace detail

/// The record of T (stable for the whole run).
template <typename T> const ComponentType& TypeOf() {
    static const ComponentType& t = detail::MakeTypeRecord<T>();
    return t;
}

} // namespace eng

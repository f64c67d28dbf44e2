// A record type known at run time, as the memory pool's run-time forms take it.
#pragma once

#include <string>
#include <type_traits>
#include <typeindex>

#include "framework/core/IMemory.h"
#include "framework/core/TypeName.h"

namespace BrineFramework {

/// A handle to one type's description; the default value is the empty type.
class MemoryType {
public:
    struct Info {
        std::type_index index;
        std::string fullName;
        bool isClass;
        bool isAbstract;
        bool isMemory;        ///< derives from IMemory
        IMemory* (*create)(); ///< null unless a usable record type
    };

    MemoryType() = default;

    template <typename T> [[nodiscard]] static MemoryType Of() {
        static const Info info{
            typeid(T),    FullTypeName<T>(), std::is_class_v<T>, std::is_abstract_v<T>, std::is_base_of_v<IMemory, T>,
            CreateFn<T>()};
        return MemoryType(&info);
    }

    [[nodiscard]] bool IsEmpty() const { return m_info == nullptr; }
    [[nodiscard]] const Info* Get() const { return m_info; }
    [[nodiscard]] bool operator==(const MemoryType& other) const {
        return m_info == other.m_info || (m_info && other.m_info && m_info->index == other.m_info->index);
    }

private:
    explicit MemoryType(const Info* info) : m_info(info) {}

    template <typename T> static constexpr IMemory* (*CreateFn())() {
        if constexpr (std::is_class_v<T> && !std::is_abstract_v<T> && std::is_base_of_v<IMemory, T> &&
                      std::is_default_constructible_v<T>) {
            return []() -> IMemory* { return new T(); };
        } else {
            return nullptr;
        }
    }

    const Info* m_info = nullptr;
};

} // namespace BrineFramework

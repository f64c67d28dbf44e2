// The process-wide pool of small reusable records, one free list per concrete record type.
#pragma once

#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/core/IMemory.h"
#include "framework/core/MemoryPoolInfo.h"
#include "framework/core/MemoryType.h"

namespace BrineFramework {

/// Records are handed out oldest-released first and have no cap. A released record belongs to the
/// pool until it is acquired again; a record acquired and never released belongs to its holder.
/// Errors are raised as FrameworkError.
class MemoryPool {
public:
    class MemoryCollection;

    [[nodiscard]] static bool EnableStrictCheck();
    static void SetEnableStrictCheck(bool enable);
    /// The number of collections (record types seen).
    [[nodiscard]] static int Count();

    template <typename T> [[nodiscard]] static T* Acquire() {
        CheckRecordType<T>();
        return static_cast<T*>(AcquireChecked(MemoryType::Of<T>(), true));
    }
    [[nodiscard]] static IMemory* Acquire(MemoryType memoryType);

    /// Clears the record and puts it on its type's free list; a record already free is refused.
    static void Release(IMemory* memory);

    template <typename T> static void Add(int count) {
        CheckRecordType<T>();
        AddChecked(MemoryType::Of<T>(), count);
    }
    static void Add(MemoryType memoryType, int count);

    template <typename T> static void Remove(int count) {
        CheckRecordType<T>();
        RemoveChecked(MemoryType::Of<T>(), count);
    }
    static void Remove(MemoryType memoryType, int count);

    template <typename T> static void RemoveAll() {
        CheckRecordType<T>();
        RemoveAllChecked(MemoryType::Of<T>());
    }
    static void RemoveAll(MemoryType memoryType);

    /// Drops every free record and forgets every collection with its counters.
    static void ClearAll();
    [[nodiscard]] static std::vector<MemoryPoolInfo> GetAllMemoryPoolInfos();

private:
    template <typename T> static constexpr void CheckRecordType() {
        static_assert(std::is_class_v<T> && !std::is_abstract_v<T>, "a record type is a non-abstract class");
        static_assert(std::is_base_of_v<IMemory, T>, "a record type implements IMemory");
        static_assert(std::is_default_constructible_v<T>, "a record type has a constructor without arguments");
    }

    static void InternalCheckMemoryType(MemoryType memoryType);
    static MemoryCollection& GetMemoryCollection(MemoryType memoryType);
    static IMemory* AcquireChecked(MemoryType memoryType, bool typed);
    static void AddChecked(MemoryType memoryType, int count);
    static void RemoveChecked(MemoryType memoryType, int count);
    static void RemoveAllChecked(MemoryType memoryType);
    static void SetInPool(IMemory& memory, bool inPool) { memory.m_inPool = inPool; }
    [[nodiscard]] static bool InPool(const IMemory& memory) { return memory.m_inPool; }

    friend class MemoryCollection;
};

} // namespace BrineFramework

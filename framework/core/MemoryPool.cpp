/*
 * Routes each request to the collection of its record type, opening the collection on first use.
 * Requests by run-time type are checked here first, while the template forms were checked at
 * compile time and go straight to the Checked methods. The map of collections has its own lock,
 * and each collection locks itself. Where both locks are held, the map's is taken first; new code
 * must keep that order.
 */
#include "framework/core/MemoryPool.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "framework/core/FrameworkError.h"
#include "framework/core/MemoryCollection.h"
#include "engine/core/StaticResets.h"

namespace BrineFramework {
namespace {

// The vector owns the collections and the map only points at them. Holding them by unique_ptr
// keeps their addresses fixed while the vector grows.
struct PoolState {
    std::mutex mapLock;
    std::unordered_map<std::type_index, MemoryPool::MemoryCollection*> byType;
    std::vector<std::unique_ptr<MemoryPool::MemoryCollection>> inOrder; ///< the map's order: first use
    std::atomic<bool> strict{false};
};

PoolState& State() {
    static PoolState state;
    return state;
}

// Finds the type's collection or opens one. The reference is used after the map lock is released
// and stays valid until ClearAll, so ClearAll must not overlap other pool calls.
MemoryPool::MemoryCollection& FindOrCreate(std::type_index type, const std::string* name, IMemory* (*create)()) {
    PoolState& state = State();
    std::lock_guard lock(state.mapLock);
    auto it = state.byType.find(type);
    if (it != state.byType.end()) {
        // A collection opened by Release has no factory; the first request that brings one
        // supplies it.
        if (create != nullptr) {
            it->second->SetFactory(create);
        }
        return *it->second;
    }
    auto collection =
        std::make_unique<MemoryPool::MemoryCollection>(type, name != nullptr ? *name : FullTypeName(type), create);
    MemoryPool::MemoryCollection& result = *collection;
    state.byType.emplace(type, collection.get());
    state.inOrder.push_back(std::move(collection));
    return result;
}

void RequireCreatable(MemoryType memoryType) {
    // The empty type passes here; GetMemoryCollection refuses it with its own message.
    const MemoryType::Info* info = memoryType.Get();
    if (info != nullptr && info->create == nullptr) {
        // No record can be made of it, whatever the strict switch says.
        throw FrameworkError("Memory type '" + info->fullName + "' is invalid.");
    }
}

} // namespace

bool MemoryPool::EnableStrictCheck() {
    return State().strict.load();
}
void MemoryPool::SetEnableStrictCheck(bool enable) {
    State().strict.store(enable);
}

int MemoryPool::Count() {
    PoolState& state = State();
    std::lock_guard lock(state.mapLock);
    return static_cast<int>(state.inOrder.size());
}

// Does nothing unless the strict switch is on. The empty type and, for Acquire and Add, types
// without a factory are refused elsewhere in either mode.
void MemoryPool::InternalCheckMemoryType(MemoryType memoryType) {
    if (!EnableStrictCheck()) {
        return;
    }
    const MemoryType::Info* info = memoryType.Get();
    if (info == nullptr) {
        throw FrameworkError("Memory type is invalid.");
    }
    if (!info->isClass || info->isAbstract) {
        throw FrameworkError("Memory type is not a non-abstract class type.");
    }
    if (!info->isMemory) {
        throw FrameworkError("Memory type '" + info->fullName + "' is invalid.");
    }
}

MemoryPool::MemoryCollection& MemoryPool::GetMemoryCollection(MemoryType memoryType) {
    const MemoryType::Info* info = memoryType.Get();
    if (info == nullptr) {
        throw FrameworkError("MemoryType is invalid.");
    }
    return FindOrCreate(info->index, &info->fullName, info->create);
}

IMemory* MemoryPool::AcquireChecked(MemoryType memoryType, bool typed) {
    if (!typed) {
        InternalCheckMemoryType(memoryType);
        if (!memoryType.IsEmpty()) {
            RequireCreatable(memoryType);
        }
    }
    MemoryCollection& collection = GetMemoryCollection(memoryType);
    // Get() cannot be null here, because GetMemoryCollection has thrown for the empty type.
    return collection.Acquire(memoryType.Get()->index);
}

IMemory* MemoryPool::Acquire(MemoryType memoryType) {
    return AcquireChecked(memoryType, false);
}

void MemoryPool::Release(IMemory* memory) {
    if (memory == nullptr) {
        throw FrameworkError("Memory is invalid.");
    }
    // The concrete type of a record always passes the strict type check.
    std::type_index type(typeid(*memory));
    MemoryCollection& collection = FindOrCreate(type, nullptr, nullptr);
    // False means the record was already free and the list is unchanged; the strict switch decides
    // between an exception and a log entry.
    if (!collection.Release(memory)) {
        if (EnableStrictCheck()) {
            throw FrameworkError("The memory has been released.");
        }
        // Queuing it twice would hand one record to two owners later.
        eng::Log::Error("The memory has been released.");
    }
}

void MemoryPool::AddChecked(MemoryType memoryType, int count) {
    GetMemoryCollection(memoryType).Add(count);
}

void MemoryPool::Add(MemoryType memoryType, int count) {
    InternalCheckMemoryType(memoryType);
    if (!memoryType.IsEmpty()) {
        RequireCreatable(memoryType);
    }
    AddChecked(memoryType, count);
}

void MemoryPool::RemoveChecked(MemoryType memoryType, int count) {
    GetMemoryCollection(memoryType).Remove(count);
}

void MemoryPool::Remove(MemoryType memoryType, int count) {
    // No factory is needed to remove records. A type not seen before gets an empty collection,
    // which Count then includes.
    InternalCheckMemoryType(memoryType);
    RemoveChecked(memoryType, count);
}

void MemoryPool::RemoveAllChecked(MemoryType memoryType) {
    GetMemoryCollection(memoryType).RemoveAll();
}

void MemoryPool::RemoveAll(MemoryType memoryType) {
    InternalCheckMemoryType(memoryType);
    RemoveAllChecked(memoryType);
}

// Runs record destructors under the map lock, so they must not call the pool. Records in use
// survive; releasing one later opens a new collection.
void MemoryPool::ClearAll() {
    PoolState& state = State();
    std::lock_guard lock(state.mapLock);
    for (auto& collection : state.inOrder) {
        collection->RemoveAll();
    }
    state.byType.clear();
    state.inOrder.clear();
}

std::vector<MemoryPoolInfo> MemoryPool::GetAllMemoryPoolInfos() {
    PoolState& state = State();
    // The map lock keeps the set of collections fixed, but each is locked in turn, so the entries
    // may come from slightly different moments.
    std::lock_guard lock(state.mapLock);
    std::vector<MemoryPoolInfo> infos;
    infos.reserve(state.inOrder.size());
    for (const auto& collection : state.inOrder) {
        infos.push_back(collection->Info());
    }
    return infos;
}

} // namespace BrineFramework

namespace {
// Registers ClearAll as the pool's reset; it leaves the strict switch as it was set.
const eng::StaticResetEntry s_staticReset("BrineFramework::MemoryPool", &BrineFramework::MemoryPool::ClearAll, eng::StaticResets::Layer::Framework);
} // namespace

// ObjectPoolModule: the framework module that forwards each typed pool operation to ObjectPool<T>::Instance().
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "framework/core/ObjectPool.h"
#include "framework/core/TypeName.h"

namespace BrineFramework {

/// When T has no pool (no parameterless constructor) every operation logs and answers none, false or 0.
class ObjectPoolModule : public eng::Component {
public:
    // An empty result has two causes: T has no pool, or the pool had no free item and its create
    // method made none. Each is logged.
    template <typename T> [[nodiscard]] PoolItem<T> Allocate() {
        ObjectPool<T>* pool = PoolOf<T>("Allocate");
        return pool != nullptr ? pool->Allocate() : PoolItem<T>{};
    }
    // Components come back as raw pointers, other items as shared pointers, matching what the pool
    // stores for each kind. The constraint rejects a raw pointer to a plain item, which would
    // carry no ownership to share.
    template <typename T> bool Recycle(T* item) requires std::is_base_of_v<eng::Component, T> {
        ObjectPool<T>* pool = PoolOf<T>("Recycle");
        return pool != nullptr && pool->Recycle(item);
    }
    template <typename T> bool Recycle(const std::shared_ptr<T>& item) {
        ObjectPool<T>* pool = PoolOf<T>("Recycle");
        return pool != nullptr && pool->Recycle(item);
    }
    template <typename T> void Release() {
        // The pool object itself stays and can be used again at once.
        if (ObjectPool<T>* pool = PoolOf<T>("Release")) {
            pool->Release();
        }
    }
    template <typename T> void SetMaxCacheCount(int value) {
        if (ObjectPool<T>* pool = PoolOf<T>("SetMaxCacheCount")) {
            pool->SetMaxCacheCount(value);
        }
    }
    template <typename T> [[nodiscard]] int GetCurrentCacheCount() {
        ObjectPool<T>* pool = PoolOf<T>("GetCurrentCacheCount");
        // Even this query makes the pool when T is used for the first time.
        return pool != nullptr ? pool->CurrentCacheCount() : 0;
    }
    template <typename T> void CreateBy(typename ObjectPool<T>::CreateMethod createMethod) {
        // A custom create method does not replace the parameterless constructor, since without one
        // there is no pool to hold it.
        if (ObjectPool<T>* pool = PoolOf<T>("CreateBy")) {
            pool->CreateBy(std::move(createMethod));
        }
    }

private:
    template <typename T> static ObjectPool<T>* PoolOf(const char* operation) {
        // The pool is static per T, so all modules share it and this class keeps no state of its
        // own.
        ObjectPool<T>* pool = ObjectPool<T>::Instance();
        if (pool == nullptr) {
            eng::Log::Error(std::string("ObjectPoolModule.") + operation + ": there is no pool of " +
                            SimpleTypeName<T>());
        }
        return pool;
    }
};

} // namespace BrineFramework

// ObjectPool<T>: one typed pool per T of reusable IPoolable items, a stack capped at 9 free items by default.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "framework/core/IObjectPool.h"
#include "framework/core/IPoolable.h"
#include "framework/core/TypeName.h"

namespace BrineFramework {

/// Free items are taken last in, first out. A scene component T is made on a new node named after its
/// class and its node is destroyed when the pool drops it; a component destroyed elsewhere while it waits
/// in the pool is skipped. Main thread only.
template <typename T> class ObjectPool final : public IObjectPool<T> {
    static_assert(std::is_base_of_v<IPoolable, T>, "ObjectPool<T> needs an IPoolable T");

public:
    using Item = typename IObjectPool<T>::Item;
    using CreateMethod = typename IObjectPool<T>::CreateMethod;
    static constexpr int DEFAULT_MAX_CACHE_COUNT = 9;
    static constexpr bool IS_COMPONENT = std::is_base_of_v<eng::Component, T>;

    /// The pool of T, made on first use; none (logged) when T has no public parameterless constructor.
    [[nodiscard]] static ObjectPool* Instance() {
        if (!s_instance) {
            if constexpr (std::is_default_constructible_v<T>) {
                s_instance.reset(new ObjectPool());
            } else {
                eng::Log::Error("[" + SimpleTypeName<T>() + "]类型不具有无参构造函数");
                return nullptr;
            }
        }
        return s_instance.get();
    }

    [[nodiscard]] int CurrentCacheCount() const override {
        return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const Stored& s) { return Live(s); }));
    }
    [[nodiscard]] int MaxCacheCount() const override { return maxCacheCount; }

    /// Trims the free items to a new positive cap; a cap of 0 or less trims nothing and keeps no later item.
    void SetMaxCacheCount(int value) override {
        if (value == maxCacheCount) {
            return;
        }
        maxCacheCount = value;
        DropDead();
        while (value > 0 && static_cast<int>(pool.size()) > value) {
            Discard(Live(pool.back()));
            pool.pop_back();
        }
    }

    void CreateBy(CreateMethod method) override { createMethod = std::move(method); }

    /// A free item, else a new one from the create method; none (logged) when that makes none.
    [[nodiscard]] Item Allocate() override {
        DropDead();
        Item item{};
        if (!pool.empty()) {
            item = ToItem(pool.back());
            pool.pop_back();
        } else if (createMethod) {
            item = createMethod();
        }
        if (!item) {
            eng::Log::Error("ObjectPool<" + SimpleTypeName<T>() + ">: the create method made no item");
            return item;
        }
        item->SetIsRecycled(false);
        return item;
    }

    /// False for none, for an item being destroyed and for one already recycled; else true, kept when
    /// the pool has room and dropped otherwise.
    bool Recycle(const Item& item) override {
        T* raw = ToRaw(item);
        if (raw == nullptr || IsGone(*raw) || raw->IsRecycled()) {
            return false;
        }
        raw->SetIsRecycled(true);
        raw->OnRecycled();
        DropDead();
        if (static_cast<int>(pool.size()) < maxCacheCount) {
            pool.push_back(Stored(item));
        } else {
            Discard(raw);
        }
        return true;
    }

    /// Drops every free item and puts the pool back as new: cap 9 and the default create method.
    void Release() override {
        for (const Stored& s : pool) {
            Discard(Live(s));
        }
        pool.clear();
        maxCacheCount = DEFAULT_MAX_CACHE_COUNT;
        createMethod = DefaultCreateMethod();
    }

private:
    using Stored = std::conditional_t<IS_COMPONENT, eng::Ref<T>, std::shared_ptr<T>>;

    ObjectPool() : createMethod(DefaultCreateMethod()) {}

    static CreateMethod DefaultCreateMethod() {
        if constexpr (!std::is_default_constructible_v<T>) {
            return {};
        } else if constexpr (IS_COMPONENT) {
            return [] { return eng::Node::Create(SimpleTypeName<T>())->template AddComponent<T>(); };
        } else {
            return [] { return std::make_shared<T>(); };
        }
    }

    static T* ToRaw(const Item& item) {
        if constexpr (IS_COMPONENT) {
            return item;
        } else {
            return item.get();
        }
    }
    static Item ToItem(const Stored& s) {
        if constexpr (IS_COMPONENT) {
            return s.GetAlive();
        } else {
            return s;
        }
    }
    static T* Live(const Stored& s) {
        if constexpr (IS_COMPONENT) {
            T* t = s.GetAlive();
            return t != nullptr && !IsGone(*t) ? t : nullptr;
        } else {
            return s.get();
        }
    }
    static bool IsGone(const T& item) {
        if constexpr (IS_COMPONENT) {
            return item.IsDestroying() || (item.node() != nullptr && item.node()->IsDestroying());
        } else {
            return false;
        }
    }
    static void Discard(T* item) {
        if constexpr (IS_COMPONENT) {
            if (item != nullptr) {
                eng::Destroy(item->node() != nullptr ? static_cast<eng::Object*>(item->node()) : item);
            }
        }
    }
    void DropDead() {
        if constexpr (IS_COMPONENT) {
            std::erase_if(pool, [](const Stored& s) { return Live(s) == nullptr; });
        }
    }

    int maxCacheCount = DEFAULT_MAX_CACHE_COUNT;
    std::vector<Stored> pool; ///< free items; the back is the top
    CreateMethod createMethod;
    static inline std::unique_ptr<ObjectPool> s_instance;
};

} // namespace BrineFramework

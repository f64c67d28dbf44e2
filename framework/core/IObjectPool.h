// IObjectPool<T>: the typed pool contract, and the handle type a pool of T hands out.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/scene/Component.h"

namespace BrineFramework {

/// Scene components are handed out as plain pointers (the scene owns them); other items are shared.
template <typename T> using PoolItem = std::conditional_t<std::is_base_of_v<eng::Component, T>, T*, std::shared_ptr<T>>;

template <typename T> class IObjectPool {
public:
    using Item = PoolItem<T>;
    using CreateMethod = std::function<Item()>;

    virtual ~IObjectPool() = default;

    [[nodiscard]] virtual int CurrentCacheCount() const = 0;
    [[nodiscard]] virtual int MaxCacheCount() const = 0;
    virtual void SetMaxCacheCount(int value) = 0;
    virtual void CreateBy(CreateMethod createMethod) = 0;
    [[nodiscard]] virtual Item Allocate() = 0;
    virtual bool Recycle(const Item& item) = 0;
    virtual void Release() = 0;
};

} // namespace BrineFramework

// IPoolable: what an ObjectPool<T> item offers its pool.
#pragma once

namespace BrineFramework {

class IPoolable {
public:
    virtual ~IPoolable() = default;

    [[nodiscard]] virtual bool IsRecycled() const = 0;
    virtual void SetIsRecycled(bool value) = 0;
    /// Called when the item goes back to the pool.
    virtual void OnRecycled() = 0;
};

} // namespace BrineFramework

// The live instance of a one-per-scene kit component, through which the component's statics reach it.
#pragma once

#include "engine/scene/Ref.h"

namespace kit {

/// A weak ref to the instance of T that took over last; it reads as none once that instance is destroying.
template <class T> class SceneInstance {
public:
    SceneInstance() = delete;

    [[nodiscard]] static T* Get() { return Live().GetAlive(); }
    /// The instance that wakes takes over from any earlier one.
    static void Take(T* self) { Live() = self; }
    /// A destroyed instance lets go, unless a newer one has taken over.
    static void Release(const T* self) {
        if (Live() == self) {
            Live().Reset();
        }
    }

private:
    static eng::Ref<T>& Live() {
        static eng::Ref<T> ref;
        return ref;
    }
};

} // namespace kit

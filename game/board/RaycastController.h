// Tap picking: the pointer's press and release on the tile under it, the global input switch, the back key.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class RaycastController : public eng::Component {
public:
    /// The global input switch: picking happens only while it is on.
    static inline bool isActive = true;

    void Init();
    static void Disable() { isActive = false; }
    static void Enable();
};

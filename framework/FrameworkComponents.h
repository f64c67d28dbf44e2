// The framework's component types, registered by name for scenes and view assets.
#pragma once

namespace BrineFramework {

class FrameworkComponents {
public:
    /// The module host, its modules (resources, settings, audio with its controllers and listener,
    /// UI, object pools) and the starter; safe to repeat. The program calls it before its first scene.
    static void Register();
};

} // namespace BrineFramework

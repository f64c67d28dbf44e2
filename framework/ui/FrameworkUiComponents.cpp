/*
 * Runs the three registration groups one after another, so start-up needs a single call for all of
 * them.
 */
#include "framework/ui/FrameworkUiComponents.h"

#include "framework/ui/FrameworkUiRegistration.h"

namespace BrineFramework {

void RegisterFrameworkUiComponents() {
    detail::RegisterFrameworkControlComponents();
    detail::RegisterFrameworkScreenComponents();
    detail::RegisterFrameworkEffectComponents();
}

} // namespace BrineFramework

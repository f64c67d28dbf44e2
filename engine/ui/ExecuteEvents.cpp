/*
 * Logs an exception from an event handler with the component type and node path, or "?" without a
 * node.
 */
#include "engine/ui/ExecuteEvents.h"

namespace eng {

void ExecuteEvents::LogFailure(const Component& c, const char* what) {
    const Node* n = c.node();
    Log::Error("Exception in " + c.TypeName() + " event handler on node '" + (n != nullptr ? n->Path() : "?") +
               "': " + what);
}

} // namespace eng

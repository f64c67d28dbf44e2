// The game's listener lists are engine events that any thread may change; new code uses eng::SyncEvent.
#pragma once

#include "engine/core/Event.h"

namespace app {

template <typename... A>
using ListenerList = eng::SyncEvent<A...>;

} // namespace app

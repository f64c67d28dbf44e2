/*
 * Hands its node to the engine's keep-across-loads call when it starts.
 */
#include "framework/ui/DontDestroy.h"

#include "engine/scene/SceneManager.h"

namespace BrineFramework {

void DontDestroy::Start() { eng::DontDestroyOnLoad(node()); }

} // namespace BrineFramework

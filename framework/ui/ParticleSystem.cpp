/*
 * Starts play at each enable, not just the first, while playOnAwake is set.
 */
#include "framework/ui/ParticleSystem.h"

namespace BrineFramework {

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

} // namespace BrineFramework

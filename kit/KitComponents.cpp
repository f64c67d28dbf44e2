/*
 * Delegates to each component type's own Register and discards its result.
 */
#include "kit/KitComponents.h"

#include "kit/audio/MusicSource.h"
#include "kit/effects/Particle.h"

namespace kit {

void RegisterKitComponents() {
    (void)MusicSource::Register();
    (void)Particle::Register();
}

} // namespace kit

// Registration of the kit's scene components with the component registry.
#pragma once

namespace kit {

/// Registers MusicSource and Particle under their type names (safe to repeat).
void RegisterKitComponents();

} // namespace kit

// The kit's pool manager: pools by name and the kept container node where free copies wait.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Node.h"
#include "kit/pool/Pool.h"

namespace kit {

class PoolManager {
public:
    static constexpr const char* CONTAINER_NAME = "[PoolObjects]";

    /// A new pool; a name already taken answers the existing pool (logged).
    static Pool* AddPool(const PoolSettings& settings);
    [[nodiscard]] static Pool* GetPoolByName(std::string_view name);
    [[nodiscard]] static bool HasPool(std::string_view name) { return GetPoolByName(name) != nullptr; }
    /// Destroys the pool and every copy it made; the pointer is dangling afterwards.
    static void DestroyPool(Pool* pool);
    /// The node free copies wait under, made (kept across scene loads) on first use.
    [[nodiscard]] static eng::Node* Container();
    /// Drops every pool and the container (tests).
    static void Reset();
};

} // namespace kit

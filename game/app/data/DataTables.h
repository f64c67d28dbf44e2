// How the data modules reach the configuration tables: required in OnInit, optional in queries.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/app/ConfigHelper.h"

namespace app {

namespace datatables {

/// The loaded tables; raises cfg::ConfigError naming the module when they are not loaded.
[[nodiscard]] inline const cfg::Tables& Require(std::string_view module) {
    const auto& tables = ConfigHelper::Tables();
    if (tables == nullptr) {
        throw cfg::ConfigError(std::string(module) + ": the configuration tables are not loaded");
    }
    return *tables;
}

/// The loaded tables, or null with an error line naming the query.
[[nodiscard]] inline const cfg::Tables* Find(std::string_view query) {
    const auto& tables = ConfigHelper::Tables();
    if (tables == nullptr) {
        eng::Log::Error(std::string(query) + ": the configuration tables are not loaded");
    }
    return tables.get();
}

} // namespace datatables

} // namespace app

// The save file's records as plain data: the global save record and its object containers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kit {

/// One named save object as the file holds it.
struct SavedDataContainer {
    std::int32_t hash = 0;           ///< SaveNameHash of the object's name
    std::optional<std::string> json; ///< the object's JSON text; none before its first save
    bool restored = false;           ///< the live object was built from (or made for) it since the load

    bool operator==(const SavedDataContainer&) const = default;
};

/// The root of the file. The file also holds a list of the same containers; it is written from
/// `saveObjects` and rebuilt from it on load, so it has no field here.
struct SaveFileRecord {
    std::vector<SavedDataContainer> saveObjects;
    float gameTime = 0.0f;          ///< seconds
    std::int64_t lastExitTicks = 0; ///< local date and time of the last save, 100 ns ticks
    float lastFlushTime = 0.0f;     ///< store time of the last save, seconds
    float currentTime = 0.0f;       ///< store time at load, seconds

    bool operator==(const SaveFileRecord&) const = default;
};

} // namespace kit

// A quick reader for layout files in the form the layout tool writes them.
#pragma once

#include "game/board/LevelData.h"

#include <optional>
#include <string_view>

namespace board {

/// Reads a layout text straight into its record, without building a JSON tree. It takes only what it can
/// read exactly as the JSON path reads it: plain JSON with the layout's own keys, each once, of the right
/// kind, texts of printable ASCII without escapes, integers within range, known cells and a valid grid.
/// Anything else answers none, and the caller reads the text through the JSON path, which either gives
/// the same record or names the failure.
class LevelDatabaseLayoutReader {
public:
    [[nodiscard]] static std::optional<LevelData> Read(std::string_view text);
};

} // namespace board

// Integer ids for text event names, handed out from 1 in order of first use.
#pragma once

#include <string>
#include <string_view>

namespace BrineFramework {

class RuntimeId {
public:
    /// The id of the name (exact, case-sensitive), a new one for a name not seen before.
    [[nodiscard]] static int ToRuntimeId(std::string_view value);
    /// The name of an id that came from a name, else the empty text.
    [[nodiscard]] static std::string ToString(int runtimeId);
};

} // namespace BrineFramework

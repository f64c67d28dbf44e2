// A version of two to four numbers (major.minor[.build[.revision]]), compared number by number.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace BrineFramework {

/// Parts that a text leaves out read -1, so "1.2" comes before "1.2.0".
struct VersionNumber {
    int major = 0;
    int minor = 0;
    int build = -1;
    int revision = -1;

    /// "1.2", "1.2.3" or "1.2.3.4" of numbers 0 or more; nothing for any other text.
    [[nodiscard]] static std::optional<VersionNumber> Parse(std::string_view text);
    /// The parts that are set, joined by ".".
    [[nodiscard]] std::string ToString() const;

    auto operator<=>(const VersionNumber&) const = default; // NOLINT(modernize-use-nullptr): synthesized
};

} // namespace BrineFramework

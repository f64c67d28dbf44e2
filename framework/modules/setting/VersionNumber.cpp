/*
 * Converts between version text and its numbers. Parse cuts at each dot, collects up to four parts
 * and fills the struct; ToString writes them back, stopping at the first unset optional part.
 */
#include "framework/modules/setting/VersionNumber.h"

#include <vector>

#include "engine/core/Text.h"

namespace BrineFramework {

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        const std::optional<int> value = eng::text::ParseInt(part);
        // The size test runs before the push, so a fifth part as in "1.2.3.4.5" rejects the whole
        // text.
        if (!value || *value < 0 || parts.size() == 4) {
            return std::nullopt;
        }
        parts.push_back(*value);
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    // A lone "7" is no version.
    if (parts.size() < 2) {
        return std::nullopt;
    }
    VersionNumber version{parts[0], parts[1]};
    if (parts.size() > 2) {
        version.build = parts[2];
    }
    if (parts.size() > 3) {
        version.revision = parts[3];
    }
    return version;
}

std::string VersionNumber::ToString() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor);
    if (build >= 0) {
        text += "." + std::to_string(build);
        // Nested, so a revision without a build is not written.
        if (revision >= 0) {
            text += "." + std::to_string(revision);
        }
    }
    return text;
}

} // namespace BrineFramework

/*
 * Joins the three version fields with dots: 1, 4, 0 give "1.4.0".
 */
#include "framework/modules/setting/GameSettings.h"

namespace BrineFramework {

std::string GameSettings::GetVersion() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build);
}

} // namespace BrineFramework

/*
 * Answers a screenshot request with false and an error text, writing nothing.
 */
#include "engine/app/HeadlessPlatform.h"

namespace eng {

bool HeadlessPlatform::SaveScreenshot(const std::string& file, std::string& error) {
    error = "cannot write '" + file + "': this build has no offscreen renderer yet";
    return false;
}

} // namespace eng

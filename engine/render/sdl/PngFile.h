// Writing read-back pixels as a PNG file.
#pragma once

#include <string>

#include "engine/render/PixelImage.h"

namespace eng {

/// Writes the image as an RGBA PNG; false with the reason when the file cannot be written.
[[nodiscard]] bool WritePng(const PixelImage& image, const std::string& file, std::string& error);

} // namespace eng

#pragma once

#include "platform/uikit/UIImage.h"

#include <cstdint>
#include <optional>
#include <vector>

// The bytes of an image as a PNG or JPEG file. The image is rasterised at its pixel size
// (size × scale): the rectangles filled in a drawn image in their colours, the rest
// transparent (white in JPEG, which has no alpha). Nothing for an image without pixels.
std::optional<std::vector<std::uint8_t>> UIImagePNGRepresentation(const UIImage& image);
// quality from 0 to 1.
std::optional<std::vector<std::uint8_t>> UIImageJPEGRepresentation(const UIImage& image, double quality);

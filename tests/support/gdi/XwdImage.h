#pragma once
// The pictures that xwd writes of a window or the screen, read back as pixels: the 24- and 32-bit
// TrueColor pictures of a depth-24 display, in either byte order.

#include "platform/gdi/pixels/PixelImage.h"

#include <optional>
#include <span>

// Nothing for bytes that are not such a picture or are cut short. Every pixel comes out opaque.
std::optional<PixelImage> ReadXwd(std::span<const BYTE> bytes);

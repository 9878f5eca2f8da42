#pragma once
// BMP files: a BITMAPINFOHEADER (or a later, longer one) with 1, 4, 8, 16, 24 or 32 bits per pixel,
// BI_RGB or BI_BITFIELDS, rows bottom up or top down. 32-bit pixels keep their alpha only when some pixel
// has alpha other than 0: older writers leave the byte 0 in opaque pictures.

#include "platform/gdi/images/ArgbImage.h"

#include <optional>
#include <span>

inline constexpr BYTE kBmpSignature[] = {'B', 'M'};

// Nothing for bytes that are not a whole BMP file of a decodable size: every length and offset the
// file states is checked against the bytes there are.
std::optional<ArgbImage> DecodeBmp(std::span<const BYTE> bytes);

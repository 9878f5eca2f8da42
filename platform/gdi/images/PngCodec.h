#pragma once
// PNG through libpng. Every colour type, depth and palette comes out as 32-bit straight ARGB; gamma,
// colour profiles and sRGB chunks are not applied, so a picture decodes to the values it stores.

#include "platform/gdi/images/ArgbImage.h"

#include <optional>
#include <span>
#include <vector>

inline constexpr BYTE kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Nothing for bytes that are not a whole PNG of a decodable size; 16-bit channels keep their high byte.
std::optional<ArgbImage> DecodePng(std::span<const BYTE> bytes);
// 8-bit RGBA; nothing for an empty image.
std::optional<std::vector<BYTE>> EncodePng(const ArgbImage& image);

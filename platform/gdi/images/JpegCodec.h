#pragma once
// JPEG through libjpeg-turbo, baseline and progressive. Decoded pictures are opaque; written ones lose
// their alpha and are stored at one fixed quality.

#include "platform/gdi/images/ArgbImage.h"

#include <optional>
#include <span>
#include <vector>

inline constexpr BYTE kJpegSignature[] = {0xFF, 0xD8, 0xFF};
inline constexpr int kJpegQuality = 90;

// Nothing for bytes that are not a whole JPEG of a decodable size: a file that ends early or whose
// data libjpeg finds corrupt gives no picture rather than a partly grey one.
std::optional<ArgbImage> DecodeJpeg(std::span<const BYTE> bytes);
// Nothing for an empty image.
std::optional<std::vector<BYTE>> EncodeJpeg(const ArgbImage& image);

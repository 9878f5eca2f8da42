#pragma once
// Writing images as PNG files: how a headless run or a failing test shows what a window looks like.

#include "platform/gdi/pixels/PixelImage.h"

#include <filesystem>

// Writes 8-bit RGBA with straight alpha, the colours the premultiplied pixels stand for. False when
// the file cannot be written.
bool WritePngFile(const PixelImage& image, const std::filesystem::path& path);

#pragma once
// Pictures of any of the formats the layer reads, told apart by their first bytes: a file's name says
// nothing reliable about what a user picked.

#include "platform/gdi/images/ArgbImage.h"
#include "platform/win/com/Stream.h"

#include <optional>
#include <span>

enum class ImageFormat { Unknown, Png, Jpeg, Bmp };

ImageFormat DetectImageFormat(std::span<const BYTE> bytes);
// Nothing for an unknown format or a picture its decoder refuses.
std::optional<ArgbImage> DecodeImage(std::span<const BYTE> bytes);
// The picture in the stream from its position to its end; nothing when reading fails or the stream
// holds more bytes than any decodable picture needs.
std::optional<ArgbImage> DecodeImage(IStream* stream);
// The picture of the program's resource of the name and type; nothing for no such resource, and
// ERROR_INVALID_DATA for one that does not decode.
std::optional<ArgbImage> DecodeImageResource(LPCWSTR name, LPCWSTR type);

/*
 * Picks a decoder by the leading bytes of a picture and hands it all the bytes. The stream and
 * resource forms only gather bytes and then go through the same span overload, so a format added
 * there works for all three.
 */
#include "platform/gdi/images/ImageFormat.h"

#include "platform/gdi/images/BmpCodec.h"
#include "platform/gdi/images/JpegCodec.h"
#include "platform/gdi/images/PngCodec.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/Resources.h"

#include <algorithm>
#include <vector>

ImageFormat DetectImageFormat(std::span<const BYTE> bytes)
{
    const auto startsWith = [bytes](std::span<const BYTE> signature) {
        // The size is compared first, as std::equal would read past the end of an input shorter
        // than the signature.
        return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
    };
    if (startsWith(kPngSignature))
        return ImageFormat::Png;
    if (startsWith(kJpegSignature))
        return ImageFormat::Jpeg;
    if (startsWith(kBmpSignature))
        return ImageFormat::Bmp;
    return ImageFormat::Unknown;
}

std::optional<ArgbImage> DecodeImage(std::span<const BYTE> bytes)
{
    switch (DetectImageFormat(bytes)) {
    case ImageFormat::Png:
        return DecodePng(bytes);
    case ImageFormat::Jpeg:
        return DecodeJpeg(bytes);
    case ImageFormat::Bmp:
        return DecodeBmp(bytes);
    case ImageFormat::Unknown:
        break;
    }
    return std::nullopt;
}

std::optional<ArgbImage> DecodeImage(IStream* stream)
{
    if (!stream)
        return std::nullopt;
    std::vector<BYTE> bytes;
    BYTE chunk[65536];
    ULONG read = 0;
    do {
        // The limit is checked before the chunk is added, so the buffer never outgrows it. A short
        // read does not end the loop; only one of zero bytes does.
        if (FAILED(stream->Read(chunk, sizeof chunk, &read)) || bytes.size() + read > kMaxImagePixelBytes)
            return std::nullopt;
        bytes.insert(bytes.end(), chunk, chunk + read);
    } while (read > 0);
    return DecodeImage(bytes);
}

std::optional<ArgbImage> DecodeImageResource(LPCWSTR name, LPCWSTR type)
{
    const auto bytes = ResourceBytes(name, type);
    if (!bytes)
        return std::nullopt;
    auto image = DecodeImage(*bytes);
    if (!image)
        SetLastError(ERROR_INVALID_DATA);
    return image;
}

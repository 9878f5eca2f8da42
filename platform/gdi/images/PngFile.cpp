/*
 * Converts to straight alpha and encodes in memory before opening the path, so an unencodable
 * image leaves an existing file as it was.
 */
#include "platform/gdi/images/PngFile.h"

#include "platform/gdi/images/PngCodec.h"

#include <fstream>

bool WritePngFile(const PixelImage& image, const std::filesystem::path& path)
{
    const auto bytes = EncodePng(ToStraight(image));
    if (!bytes)
        return false;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    // Closing flushes, so a late write error still reaches the result.
    file.close();
    return static_cast<bool>(file);
}

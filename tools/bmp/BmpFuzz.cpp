// libFuzzer target of the BMP reader (tools/fuzz bmp): any bytes are read as a BMP file, and a picture
// that comes out must be of a decodable size with a pixel for each point; every other outcome is a
// refusal.

#include "platform/gdi/images/BmpCodec.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto decoded = DecodeBmp(std::span(data, size));
    if (!decoded)
        return 0;
    const auto width = static_cast<std::uint64_t>(decoded->width);
    const auto height = static_cast<std::uint64_t>(decoded->height);
    if (!IsDecodableSize(width, height) || decoded->pixels.size() != width * height)
        std::abort();
    return 0;
}

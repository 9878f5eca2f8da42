// libFuzzer target of the picture decoders as the program reaches them (tools/fuzz picture): any bytes
// are a picture handed over in a memory stream, as the image lists load their strips, and in a file, as
// a user imports one. Both ways must agree, and a picture that comes out must be of a decodable size
// with a pixel for each point; every other outcome is a refusal.

#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/com/Stream.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

// The fuzzer runs in a scratch folder of its own.
constexpr const char* kPictureFile = "picture";
constexpr const WCHAR* kWidePictureFile = L"picture";

std::unique_ptr<Gdiplus::Bitmap> FromStream(const std::uint8_t* data, std::size_t size)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        std::abort();
    if (size > 0)
        std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(block, TRUE, &stream) != S_OK)
        std::abort();
    std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream));
    stream->Release();
    return bitmap;
}

std::unique_ptr<Gdiplus::Bitmap> FromFile(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(kPictureFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            std::abort();
    }
    return std::unique_ptr<Gdiplus::Bitmap>(Gdiplus::Bitmap::FromFile(kWidePictureFile));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto streamed = FromStream(data, size);
    const auto filed = FromFile(data, size);
    if (streamed->HasPixels() != filed->HasPixels())
        std::abort();
    if (!streamed->HasPixels())
        return 0;
    const ArgbImage& pixels = streamed->Pixels();
    const auto width = static_cast<std::uint64_t>(pixels.width);
    const auto height = static_cast<std::uint64_t>(pixels.height);
    if (!IsDecodableSize(width, height) || pixels.pixels.size() != width * height
        || filed->Pixels().pixels != pixels.pixels)
        std::abort();
    return 0;
}

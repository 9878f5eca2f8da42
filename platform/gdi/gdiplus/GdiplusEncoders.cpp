/*
 * Lists the built-in PNG and JPEG encoders and encodes an image with the one whose class id is
 * given. A caller asks for the count and byte size, allocates a buffer, has the one static table
 * copied into it, then passes the chosen entry's Clsid to EncodeImage.
 */
#include "platform/gdi/gdiplus/GdiplusEncoders.h"

#include "platform/gdi/images/JpegCodec.h"
#include "platform/gdi/images/PngCodec.h"

#include <algorithm>
#include <array>

namespace Gdiplus {

namespace {

constexpr DWORD kImageCodecEncoder = 0x00000001;
constexpr DWORD kImageCodecBuiltin = 0x00010000;

const std::array<ImageCodecInfo, 2>& ImageEncoderTable()
{
    // The names point to string literals, so copied entries stay valid for the life of the
    // program.
    static const std::array<ImageCodecInfo, 2> table{{
        {kPngEncoderClsid, kPngEncoderClsid, L"Built-in PNG Codec", nullptr, L"PNG", L"*.PNG", L"image/png",
            kImageCodecEncoder | kImageCodecBuiltin, 1},
        {kJpegEncoderClsid, kJpegEncoderClsid, L"Built-in JPEG Codec", nullptr, L"JPEG", L"*.JPG;*.JPEG;*.JPE;*.JFIF",
            L"image/jpeg", kImageCodecEncoder | kImageCodecBuiltin, 1},
    }};
    return table;
}

}  // namespace

Status GetImageEncodersSize(UINT* count, UINT* size)
{
    if (!count || !size)
        return InvalidParameter;
    *count = static_cast<UINT>(ImageEncoderTable().size());
    *size = static_cast<UINT>(sizeof(ImageEncoderTable()));
    return Ok;
}

Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders)
{
    const auto& table = ImageEncoderTable();
    // The count must match exactly, while a larger buffer is accepted; sizeof on the reference
    // gives the whole array's bytes.
    if (!encoders || count != table.size() || size < sizeof(table))
        return InvalidParameter;
    std::copy(table.begin(), table.end(), encoders);
    return Ok;
}

std::optional<std::vector<BYTE>> EncodeImage(const CLSID& encoder, const ArgbImage& image)
{
    if (encoder == kPngEncoderClsid)
        return EncodePng(image);
    if (encoder == kJpegEncoderClsid)
        return EncodeJpeg(image);
    return std::nullopt;
}

}  // namespace Gdiplus

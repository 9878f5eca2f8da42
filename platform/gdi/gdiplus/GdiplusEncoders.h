#pragma once
// The image encoders that images are saved through: PNG and JPEG, each known by a fixed class id and
// its MIME type.

#include "platform/gdi/images/ArgbImage.h"
#include "platform/gdi/gdiplus/GdiplusTypes.h"
#include "platform/win/com/ComTypes.h"

#include <optional>
#include <vector>

namespace Gdiplus {

inline constexpr CLSID kPngEncoderClsid = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr CLSID kJpegEncoderClsid = {0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

struct ImageCodecInfo {
    CLSID Clsid;
    GUID FormatID;
    const WCHAR* CodecName = nullptr;
    const WCHAR* DllName = nullptr;
    const WCHAR* FormatDescription = nullptr;
    const WCHAR* FilenameExtension = nullptr;
    const WCHAR* MimeType = nullptr;
    DWORD Flags = 0;
    DWORD Version = 0;
    DWORD SigCount = 0;
    DWORD SigSize = 0;
    const BYTE* SigPattern = nullptr;
    const BYTE* SigMask = nullptr;
};

struct EncoderParameter {
    GUID Guid;
    ULONG NumberOfValues = 0;
    ULONG Type = 0;
    void* Value = nullptr;
};

struct EncoderParameters {
    UINT Count = 0;
    EncoderParameter Parameter[1];
};

// How many encoders there are and the bytes that GetImageEncoders needs for them.
Status GetImageEncodersSize(UINT* count, UINT* size);
// The encoders into a buffer of the size GetImageEncodersSize gave; InvalidParameter for another count or a smaller size.
Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);

// The file's bytes by the encoder of the class id; nothing for an unknown class id or an empty image.
std::optional<std::vector<BYTE>> EncodeImage(const CLSID& encoder, const ArgbImage& image);

}  // namespace Gdiplus

#include "platform/gdi/EnhMetaFile.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/MulDiv.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// The whole device in 0.01 mm.
RECT DeviceFrame(const DcDevice& device)
{
    const SIZE pixels = device.Pixels();
    return RECT{0, 0, MulDiv(pixels.cx, 2540, device.dotsPerInchX), MulDiv(pixels.cy, 2540, device.dotsPerInchY)};
}

// Up to its first zero: a description of two texts, "program\0title\0\0", keeps its first, since
// nothing says how long the memory after a plain text is.
std::wstring_view DescriptionOf(LPCWSTR description)
{
    return description ? std::wstring_view(description) : std::wstring_view();
}

BOOL RefuseMetafileCall(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

}  // namespace

HDC CreateEnhMetaFileW(HDC reference, LPCWSTR fileName, const RECT* frame, LPCWSTR description)
{
    if (fileName) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    const auto referenceContext = reference ? DeviceContext::Of(reference) : nullptr;
    if (reference && !referenceContext)
        return nullptr;
    const DcDevice device = referenceContext ? referenceContext->Device() : DcDevice();
    auto recorder = std::make_unique<MetafileRecorder>(
        device, frame ? *frame : DeviceFrame(device), DescriptionOf(description));
    return static_cast<HDC>(GdiHandleTable::Open(DeviceContext::MakeRecording(device, std::move(recorder))));
}

HENHMETAFILE CloseEnhMetaFile(HDC dc)
{
    MetafileRecorder* const recorder = RecorderOf(dc);
    if (!recorder) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto metafile = recorder->Finish();
    GdiHandleTable::Close(dc);
    return static_cast<HENHMETAFILE>(GdiHandleTable::Open(std::move(metafile)));
}

UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header)
{
    const auto found = Metafile::Of(metafile);
    if (!found)
        return 0;
    if (!header)
        return sizeof(ENHMETAHEADER);
    const UINT copied = std::min<UINT>(size, sizeof(ENHMETAHEADER));
    std::memcpy(header, &found->Header(), copied);
    return copied;
}

BOOL EnumEnhMetaFile(HDC dc, HENHMETAFILE metafile, ENHMFENUMPROC procedure, LPVOID data, const RECT* rect)
{
    const auto found = Metafile::Of(metafile);
    if (!found)
        return FALSE;
    if (!procedure || (dc && !rect))
        return RefuseMetafileCall(ERROR_INVALID_PARAMETER);
    const auto context = dc ? DeviceContext::Of(dc) : nullptr;
    if (dc && !context)
        return FALSE;
    if (dc && (rect->right == rect->left || rect->bottom == rect->top))
        return RefuseMetafileCall(ERROR_INVALID_PARAMETER);
    // Without a context there is nothing to play into: the procedure gets a table of no objects.
    std::unique_ptr<MetafilePlayer> player =
        context ? std::make_unique<MetafilePlayer>(dc, context, found, *rect) : nullptr;
    std::vector<HGDIOBJ> noObjects(found->Header().nHandles, nullptr);
    HANDLETABLE* const handles = player ? player->Handles() : reinterpret_cast<HANDLETABLE*>(noObjects.data());
    const int handleCount = player ? player->HandleCount() : static_cast<int>(noObjects.size());
    for (const ENHMETARECORD* record : found->Records()) {
        if (procedure(dc, handles, record, handleCount, reinterpret_cast<LPARAM>(data)) == 0)
            return FALSE;
    }
    return TRUE;
}

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect)
{
    return EnumEnhMetaFile(
        dc, metafile,
        [](HDC target, HANDLETABLE* handles, const ENHMETARECORD* record, int handleCount, LPARAM) {
            // A record that cannot be played leaves the others to play.
            PlayEnhMetaFileRecord(target, handles, record, static_cast<UINT>(handleCount));
            return 1;
        },
        nullptr, rect);
}

BOOL PlayEnhMetaFileRecord(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, UINT handleCount)
{
    MetafilePlayer* const player = MetafilePlayer::Running(dc);
    if (!player || !handles || !record)
        return RefuseMetafileCall(ERROR_INVALID_PARAMETER);
    return player->Play(*record, handles, handleCount) ? TRUE : FALSE;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile)
{
    if (!Metafile::Of(metafile))
        return FALSE;
    GdiHandleTable::Close(metafile);
    return TRUE;
}

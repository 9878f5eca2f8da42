#include "platform/gdi/Clipping.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/MetafileRecords.h"
#include "platform/gdi/Paths.h"
#include "platform/gdi/Region.h"
#include "platform/win/ErrorCodes.h"

#include <utility>

namespace {

int CombineClip(DeviceContext& context, const PixelRegion& device, int mode)
{
    PixelRegion current = context.DeviceClip();
    auto combined = CombinedRegion(current, device, mode);
    if (!combined) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    context.SetClip(std::move(*combined));
    return RegionKind(context.DeviceClip());
}

int CombineClipRect(HDC dc, int left, int top, int right, int bottom, int mode)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return ERROR;
    if (MetafileRecorder* const recorder = context->Recorder(); recorder && mode == RGN_AND)
        recorder->Rect(EMR_INTERSECTCLIPRECT, RECT{left, top, right, bottom});
    const RECT page = context->ToPage(RECT{left, top, right, bottom});
    return CombineClip(*context, context->ToDevice(PixelRegion(page)), mode);
}

}  // namespace

int SelectClipRgn(HDC dc, HRGN region)
{
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return ERROR;
    MetafileRecorder* const recorder = context->Recorder();
    if (!region && mode == RGN_COPY) {
        if (recorder)
            recorder->ClipRegion(mode, nullptr);
        context->SetClip(std::nullopt);
        return RegionKind(context->DeviceClip());
    }
    const auto found = Region::Of(region);
    if (!found)
        return ERROR;
    if (recorder)
        recorder->ClipRegion(mode, &found->Pixels());
    return CombineClip(*context, context->ToDevice(found->Pixels()), mode);
}

BOOL SelectClipPath(HDC dc, int mode)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || mode < RGN_AND || mode > RGN_COPY)
        return FALSE;
    const HRGN path = PathToRegion(dc);
    if (!path)
        return FALSE;
    const PixelRegion page = Region::Of(path)->Pixels();
    DeleteObject(path);
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Value(EMR_SELECTCLIPPATH, static_cast<DWORD>(mode));
    return CombineClip(*context, context->ToDevice(page), mode) != ERROR;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    return CombineClipRect(dc, left, top, right, bottom, RGN_AND);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    return CombineClipRect(dc, left, top, right, bottom, RGN_DIFF);
}

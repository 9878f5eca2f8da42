/*
 * Reads and changes how a device context maps logical coordinates to device ones: its mode,
 * origins, extents and layout. The public origin and extent functions name a field of the mapping
 * by member pointer and leave the work to shared helpers, which find the context, change the field
 * and pass the new value to a recorder if there is one. LPtoDP and DPtoLP convert points with that
 * state, taking its steps in opposite order.
 */
#include "platform/gdi/Mapping.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/MetafileRecords.h"
#include "platform/win/ErrorCodes.h"

#include <utility>

namespace {

// What a metafile context records of a mapping's origin or extent as it is now.
DWORD MappingRecordKind(POINT DcMapping::*field)
{
    // Any point other than the window origin counts as the viewport origin; a further POINT field
    // in the mapping would need a case of its own. The same holds for the extents below.
    return field == &DcMapping::windowOrigin ? EMR_SETWINDOWORGEX : EMR_SETVIEWPORTORGEX;
}

DWORD MappingRecordKind(SIZE DcMapping::*field)
{
    return field == &DcMapping::windowExtent ? EMR_SETWINDOWEXTEX : EMR_SETVIEWPORTEXTEX;
}

void RecordMapping(const DeviceContext& context, POINT DcMapping::*field)
{
    // Reads the value back from the context, so callers must change the field first. An offset is
    // therefore recorded as the origin it leads to.
    if (MetafileRecorder* const recorder = context.Recorder())
        recorder->Point(MappingRecordKind(field), context.State().mapping.*field);
}

void RecordMapping(const DeviceContext& context, SIZE DcMapping::*field)
{
    const SIZE extent = context.State().mapping.*field;
    // The recorder takes extents as points, with cx as x and cy as y.
    if (MetafileRecorder* const recorder = context.Recorder())
        recorder->Point(MappingRecordKind(field), POINT{extent.cx, extent.cy});
}

// Sets a point or size of the mapping, handing back the one before.
template <class Value>
BOOL ExchangeMappingValue(HDC dc, Value DcMapping::*field, Value value, Value* previous)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    const Value old = std::exchange(context->State().mapping.*field, value);
    RecordMapping(*context, field);
    if (previous)
        *previous = old;
    return TRUE;
}

template <class Value>
BOOL ReadMappingValue(HDC dc, Value DcMapping::*field, Value* out)
{
    const auto context = DeviceContext::Of(dc);
    // On failure the caller's value is left untouched.
    if (!context || !out)
        return FALSE;
    *out = context->State().mapping.*field;
    return TRUE;
}

BOOL OffsetMappingOrigin(HDC dc, POINT DcMapping::*field, int dx, int dy, LPPOINT previous)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    POINT& origin = context->State().mapping.*field;
    // The reference below this copy changes in place, so the old origin has to be saved first.
    // From (10,5), an offset of (3,-2) hands back (10,5) and records (13,3).
    if (previous)
        *previous = origin;
    origin.x += dx;
    origin.y += dy;
    RecordMapping(*context, field);
    return TRUE;
}

BOOL SetMappingExtent(HDC dc, SIZE DcMapping::*field, int x, int y, LPSIZE previous)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    SIZE& extent = context->State().mapping.*field;
    if (previous)
        *previous = extent;
    // In MM_TEXT the extents stay as they are: the call succeeds, hands back the current extent
    // and records nothing. Callers must therefore choose MM_ANISOTROPIC before setting extents.
    if (context->State().mapping.mode != MM_ANISOTROPIC)
        return TRUE;
    // Extents are divisors when points are converted, one in each direction, so 0 is refused; a
    // negative extent passes. The previous extent has been handed back even when this fails.
    if (x == 0 || y == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    extent = SIZE{x, y};
    RecordMapping(*context, field);
    return TRUE;
}

// The mirror of a device x in the context's layout: its own inverse.
LONG MirroredDeviceX(const DeviceContext& context, LONG x)
{
    // Counts pixels, hence the 1: in a width of 100, pixel 0 becomes 99 and 99 becomes 0.
    return context.State().mapping.Mirrored() ? context.MirrorWidth() - 1 - x : x;
}

}  // namespace

int SetMapMode(HDC dc, int mode)
{
    const auto context = DeviceContext::Of(dc);
    // Only these two modes are taken; 0 is no mode and so can tell of failure.
    if (!context || (mode != MM_TEXT && mode != MM_ANISOTROPIC))
        return 0;
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Value(EMR_SETMAPMODE, static_cast<DWORD>(mode));
    DcMapping& mapping = context->State().mapping;
    // Returns to one unit per pixel but keeps the origins. A switch to MM_ANISOTROPIC leaves the
    // extents alone, so after MM_TEXT they stay 1 by 1 until they are set.
    if (mode == MM_TEXT) {
        mapping.windowExtent = SIZE{1, 1};
        mapping.viewportExtent = SIZE{1, 1};
    }
    return std::exchange(mapping.mode, mode);
}

int GetMapMode(HDC dc)
{
    const auto context = DeviceContext::Of(dc);
    return context ? context->State().mapping.mode : 0;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return ExchangeMappingValue(dc, &DcMapping::windowOrigin, POINT{x, y}, previous);
}

BOOL GetWindowOrgEx(HDC dc, LPPOINT origin)
{
    return ReadMappingValue(dc, &DcMapping::windowOrigin, origin);
}

BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous)
{
    return OffsetMappingOrigin(dc, &DcMapping::windowOrigin, dx, dy, previous);
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return ExchangeMappingValue(dc, &DcMapping::viewportOrigin, POINT{x, y}, previous);
}

BOOL GetViewportOrgEx(HDC dc, LPPOINT origin)
{
    return ReadMappingValue(dc, &DcMapping::viewportOrigin, origin);
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous)
{
    return OffsetMappingOrigin(dc, &DcMapping::viewportOrigin, dx, dy, previous);
}

BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous)
{
    return SetMappingExtent(dc, &DcMapping::windowExtent, x, y, previous);
}

BOOL GetWindowExtEx(HDC dc, LPSIZE extent)
{
    return ReadMappingValue(dc, &DcMapping::windowExtent, extent);
}

BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous)
{
    return SetMappingExtent(dc, &DcMapping::viewportExtent, x, y, previous);
}

BOOL GetViewportExtEx(HDC dc, LPSIZE extent)
{
    return ReadMappingValue(dc, &DcMapping::viewportExtent, extent);
}

BOOL LPtoDP(HDC dc, LPPOINT points, int count)
{
    const auto context = DeviceContext::Of(dc);
    // A null array is accepted when there is nothing to convert; a count of 0 or less succeeds
    // without touching the points.
    if (!context || (!points && count > 0))
        return FALSE;
    for (int index = 0; index < count; ++index) {
        // Points are converted in place. The mirroring comes second because it works on pixels
        // across the device's width, not on logical units.
        points[index] = context->ToPage(points[index]);
        points[index].x = MirroredDeviceX(*context, points[index].x);
    }
    return TRUE;
}

BOOL DPtoLP(HDC dc, LPPOINT points, int count)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || (!points && count > 0))
        return FALSE;
    for (int index = 0; index < count; ++index) {
        // Undoes LPtoDP from its last step back: mirroring first, then the mapping. In a mirrored
        // context 100 wide, device x 99 becomes page x 0 before FromPage sees it. Swapping the
        // steps would mirror a logical value as if it were a pixel.
        points[index].x = MirroredDeviceX(*context, points[index].x);
        points[index] = context->State().mapping.FromPage(points[index]);
    }
    return TRUE;
}

DWORD SetLayout(HDC dc, DWORD layout)
{
    const auto context = DeviceContext::Of(dc);
    // Unknown bits are refused before anything is recorded or changed. A layout of 0 is valid, so
    // failure is told by GDI_ERROR instead.
    if (!context || (layout & ~(LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED)) != 0)
        return GDI_ERROR;
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Value(EMR_SETLAYOUT, layout);
    return std::exchange(context->State().mapping.layout, layout);
}

DWORD GetLayout(HDC dc)
{
    const auto context = DeviceContext::Of(dc);
    return context ? context->State().mapping.layout : GDI_ERROR;
}

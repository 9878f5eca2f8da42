#include "platform/gdi/DcAttributes.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/MetafileRecords.h"
#include "platform/win/ErrorCodes.h"

#include <utility>

namespace {

// Sets a value of the state and answers the one before; `failed` without a context.
template <class Value>
Value ExchangeDcValue(HDC dc, Value DcState::*field, Value value, Value failed)
{
    const auto context = DeviceContext::Of(dc);
    return context ? std::exchange(context->State().*field, value) : failed;
}

// As ExchangeDcValue, the new value recorded as the record type first when the context records; one
// look-up of the handle, as solid fills set their colour band by band.
template <class Value>
Value ExchangeRecordedDcValue(HDC dc, DWORD record, Value DcState::*field, Value value, Value failed)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return failed;
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Value(record, static_cast<DWORD>(value));
    return std::exchange(context->State().*field, value);
}

template <class Value>
Value ReadDcValue(HDC dc, Value DcState::*field, Value failed)
{
    const auto context = DeviceContext::Of(dc);
    return context ? context->State().*field : failed;
}

}  // namespace

HDC CreateCompatibleDC(HDC dc)
{
    const auto reference = dc ? DeviceContext::Of(dc) : nullptr;
    if (dc && !reference)
        return nullptr;
    return static_cast<HDC>(
        GdiHandleTable::Open(DeviceContext::MakeMemory(reference ? reference->Device() : DcDevice())));
}

HDC CreatePrinterResolutionDC(int dotsPerInchX, int dotsPerInchY, int pageWidth, int pageHeight)
{
    if (dotsPerInchX <= 0 || dotsPerInchY <= 0 || pageWidth <= 0 || pageHeight <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const DcDevice printer{dotsPerInchX, dotsPerInchY, SIZE{pageWidth, pageHeight}};
    return static_cast<HDC>(GdiHandleTable::Open(DeviceContext::MakePage(printer)));
}

BOOL DeleteDC(HDC dc)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !context->IsMade()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    GdiHandleTable::Close(dc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    const auto context = DeviceContext::Of(dc);
    const auto found = GdiHandleTable::FindAny(object);
    if (!context || !found || found->Kind() == GdiObjectKind::Palette) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const HGDIOBJ previous = context->Select(object);
    if (MetafileRecorder* const recorder = context->Recorder(); recorder && previous)
        recorder->Select(object, found);
    return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return nullptr;
    const DcState& state = context->State();
    switch (type) {
    case OBJ_PEN: return state.pen.Handle();
    case OBJ_BRUSH: return state.brush.Handle();
    case OBJ_PAL: return state.palette.Handle();
    case OBJ_FONT: return state.font.Handle();
    case OBJ_BITMAP: return state.bitmap.Handle();
    default: return nullptr;
    }
}

int SaveDC(HDC dc)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return 0;
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Mark(EMR_SAVEDC);
    return context->Save();
}

BOOL RestoreDC(HDC dc, int level)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !context->Restore(level))
        return FALSE;
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Value(EMR_RESTOREDC, static_cast<DWORD>(level));
    return TRUE;
}

COLORREF SetBkColor(HDC dc, COLORREF colour)
{
    return ExchangeRecordedDcValue(dc, EMR_SETBKCOLOR, &DcState::background, colour, CLR_INVALID);
}

COLORREF GetBkColor(HDC dc)
{
    return ReadDcValue(dc, &DcState::background, CLR_INVALID);
}

COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    return ExchangeRecordedDcValue(dc, EMR_SETTEXTCOLOR, &DcState::text, colour, CLR_INVALID);
}

COLORREF GetTextColor(HDC dc)
{
    return ReadDcValue(dc, &DcState::text, CLR_INVALID);
}

int SetBkMode(HDC dc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return ExchangeRecordedDcValue(dc, EMR_SETBKMODE, &DcState::backgroundMode, mode, 0);
}

int GetBkMode(HDC dc)
{
    return ReadDcValue(dc, &DcState::backgroundMode, 0);
}

int SetPolyFillMode(HDC dc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return ExchangeRecordedDcValue(dc, EMR_SETPOLYFILLMODE, &DcState::fillMode, mode, 0);
}

int GetPolyFillMode(HDC dc)
{
    return ReadDcValue(dc, &DcState::fillMode, 0);
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    const POINT old = std::exchange(context->State().position, POINT{x, y});
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Point(EMR_MOVETOEX, POINT{x, y});
    if (auto& path = context->State().path; path && path->IsOpen())
        path->MoveTo(context->ToPage(POINT{x, y}));
    if (previous)
        *previous = old;
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !position)
        return FALSE;
    *position = context->State().position;
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return 0;
    const DcDevice& device = context->Device();
    switch (index) {
    case TECHNOLOGY: return device.page ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZSIZE: return device.Millimetres().cx;
    case VERTSIZE: return device.Millimetres().cy;
    case HORZRES: return device.Pixels().cx;
    case VERTRES: return device.Pixels().cy;
    case PHYSICALWIDTH: return device.page ? device.page->cx : 0;
    case PHYSICALHEIGHT: return device.page ? device.page->cy : 0;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX: return device.dotsPerInchX;
    case LOGPIXELSY: return device.dotsPerInchY;
    default: return 0;
    }
}

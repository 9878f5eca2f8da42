#include "platform/gdi/DcAttributes.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/ui/Monitors.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/MulDiv.h"

#include <utility>

namespace {

// The screen that the layer's contexts stand for is the primary monitor, at 96 dots per inch.
constexpr int kDotsPerInch = 96;

SIZE ScreenPixels()
{
    const RECT screen = PrimaryMonitor().screen;
    return SIZE{screen.right - screen.left, screen.bottom - screen.top};
}

int Millimetres(int pixels)
{
    return MulDiv(pixels, 254, kDotsPerInch * 10);
}

// Sets a value of the state and answers the one before; `failed` without a context.
template <class Value>
Value ExchangeDcValue(HDC dc, Value DcState::*field, Value value, Value failed)
{
    const auto context = DeviceContext::Of(dc);
    return context ? std::exchange(context->State().*field, value) : failed;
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
    if (dc && !DeviceContext::Of(dc))
        return nullptr;
    return static_cast<HDC>(GdiHandleTable::Open(DeviceContext::MakeMemory()));
}

BOOL DeleteDC(HDC dc)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !context->IsMemory()) {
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
    return context->Select(object);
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
    return context ? context->Save() : 0;
}

BOOL RestoreDC(HDC dc, int level)
{
    const auto context = DeviceContext::Of(dc);
    return context && context->Restore(level) ? TRUE : FALSE;
}

COLORREF SetBkColor(HDC dc, COLORREF colour)
{
    return ExchangeDcValue(dc, &DcState::background, colour, CLR_INVALID);
}

COLORREF GetBkColor(HDC dc)
{
    return ReadDcValue(dc, &DcState::background, CLR_INVALID);
}

COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    return ExchangeDcValue(dc, &DcState::text, colour, CLR_INVALID);
}

COLORREF GetTextColor(HDC dc)
{
    return ReadDcValue(dc, &DcState::text, CLR_INVALID);
}

int SetBkMode(HDC dc, int mode)
{
    return mode == TRANSPARENT || mode == OPAQUE ? ExchangeDcValue(dc, &DcState::backgroundMode, mode, 0) : 0;
}

int GetBkMode(HDC dc)
{
    return ReadDcValue(dc, &DcState::backgroundMode, 0);
}

int SetPolyFillMode(HDC dc, int mode)
{
    return mode == ALTERNATE || mode == WINDING ? ExchangeDcValue(dc, &DcState::fillMode, mode, 0) : 0;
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
    if (!DeviceContext::Of(dc))
        return 0;
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return Millimetres(ScreenPixels().cx);
    case VERTSIZE: return Millimetres(ScreenPixels().cy);
    case HORZRES: return ScreenPixels().cx;
    case VERTRES: return ScreenPixels().cy;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY: return kDotsPerInch;
    default: return 0;
    }
}

#pragma once
// Making memory device contexts, and what every context keeps: its selected objects, colours,
// modes and current position, saved and restored together, and the capabilities of its device.
// Each call fails (0, null, FALSE or CLR_INVALID) for a handle that is not a context.

#include "platform/gdi/DcState.h"
#include "platform/gdi/handles/GdiTypes.h"

// A memory context that draws into the one-pixel default bitmap until a bitmap is selected, for the
// device of the context given, which may be null for the screen.
HDC CreateCompatibleDC(HDC dc);
// The context of a printer's page: its resolution and its page in pixels, which it draws into, white
// to start with. Null for a resolution or page that is not positive (ERROR_INVALID_PARAMETER).
HDC CreatePrinterResolutionDC(int dotsPerInchX, int dotsPerInchY, int pageWidth, int pageHeight);
// Memory, printer and metafile contexts: windows' contexts are released.
BOOL DeleteDC(HDC dc);

// A pen, a brush, a font or, into a memory context, a bitmap; the handle of the object of its kind that
// was selected before, or null when the object cannot be selected (a bitmap that another context
// holds, a palette, which SelectPalette selects).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

inline constexpr UINT OBJ_PEN = 1;
inline constexpr UINT OBJ_BRUSH = 2;
inline constexpr UINT OBJ_PAL = 5;
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;

HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// The level of the saved state, from 1; 0 on failure.
int SaveDC(HDC dc);
// A level from SaveDC, or -1 for the latest; a level that is not saved fails and changes nothing.
BOOL RestoreDC(HDC dc, int level);

// Each answers the value before.
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
// TRANSPARENT or OPAQUE; 0 for another mode.
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
// ALTERNATE or WINDING; 0 for another mode.
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);

inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int PHYSICALWIDTH = 110;
inline constexpr int PHYSICALHEIGHT = 111;

inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int DT_RASPRINTER = 2;

inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_BITMAP64 = 0x0008;
inline constexpr int RC_DI_BITMAP = 0x0080;
inline constexpr int RC_PALETTE = 0x0100;
inline constexpr int RC_DIBTODEV = 0x0200;
inline constexpr int RC_STRETCHBLT = 0x0800;
inline constexpr int RC_STRETCHDIB = 0x2000;

// The screen's: 96 dots per inch over the primary monitor; or a printer's page, all of which is
// printable. 32 bits per pixel, no palette; 0 for another index.
int GetDeviceCaps(HDC dc, int index);

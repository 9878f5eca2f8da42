#pragma once
// Mouse cursors behind HCURSOR handles. A cursor is one of the system's shapes, which a back end
// draws as its display does, or a picture of the program's: a PNG with its hot spot, whose bytes
// the back end decodes. The cursor in use is the process's, as there is one mouse.
//
// A cursor resource is the PNG under RT_CURSOR and, under RT_GROUP_CURSOR and the same id, its hot
// spot as the text "x,y".

#include "platform/ui/WindowTypes.h"

#include <memory>
#include <span>

inline const LPCWSTR IDC_ARROW = reinterpret_cast<LPCWSTR>(ULONG_PTR{32512});
inline const LPCWSTR IDC_IBEAM = reinterpret_cast<LPCWSTR>(ULONG_PTR{32513});
inline const LPCWSTR IDC_WAIT = reinterpret_cast<LPCWSTR>(ULONG_PTR{32514});
inline const LPCWSTR IDC_SIZENWSE = reinterpret_cast<LPCWSTR>(ULONG_PTR{32642});
inline const LPCWSTR IDC_SIZENESW = reinterpret_cast<LPCWSTR>(ULONG_PTR{32643});
inline const LPCWSTR IDC_SIZEWE = reinterpret_cast<LPCWSTR>(ULONG_PTR{32644});
inline const LPCWSTR IDC_SIZENS = reinterpret_cast<LPCWSTR>(ULONG_PTR{32645});
inline const LPCWSTR IDC_SIZEALL = reinterpret_cast<LPCWSTR>(ULONG_PTR{32646});
inline const LPCWSTR IDC_NO = reinterpret_cast<LPCWSTR>(ULONG_PTR{32648});

class Cursor {
public:
    // A system shape: its IDC_ id.
    explicit Cursor(WORD systemShape);
    // A picture: the PNG's bytes stay the program's, so copies share them.
    Cursor(std::span<const BYTE> png, POINT hotSpot);

    // Null with ERROR_INVALID_HANDLE for a handle that is not a cursor.
    static std::shared_ptr<const Cursor> Find(HCURSOR cursor);
    // The one handle of each system shape, made on first use; null for an id that names none.
    static HCURSOR SystemCursor(LPCWSTR id);

    // 0 for a picture.
    WORD SystemShape() const { return m_systemShape; }
    std::span<const BYTE> Png() const { return m_png; }
    POINT HotSpot() const { return m_hotSpot; }

private:
    const WORD m_systemShape;
    const std::span<const BYTE> m_png;
    const POINT m_hotSpot;
};

// A system shape (IDC_), or the program's cursor resource of that id or name; the instance is not
// looked at, the program being one module. Null with FindResource's error when there is none,
// ERROR_INVALID_DATA when it is no PNG or has no hot spot.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
// A new handle of the same picture and hot spot; null with ERROR_INVALID_HANDLE.
HCURSOR CopyCursor(HCURSOR cursor);
// A system shape's handle stays; FALSE with ERROR_INVALID_HANDLE for a handle that is no cursor.
BOOL DestroyCursor(HCURSOR cursor);

// Returns the cursor before; null hides the cursor. The back end shows the new one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Counts showings up and down and returns the count: the cursor shows while it is 0 or more.
int ShowCursor(BOOL show);

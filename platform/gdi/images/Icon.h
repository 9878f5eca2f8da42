#pragma once
// Icons: premultiplied pictures behind HICON handles, drawn over what a context shows. The program's
// icons are its RT_ICON resources (PNG); IDI_APPLICATION and the message boxes' signs are the layer's
// own neutral pictures. Every
// LoadIconW makes an icon of its own, which DestroyIcon ends.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/gdi/pixels/PixelImage.h"
#include "platform/ui/WindowTypes.h"

#include <memory>

inline const LPCWSTR IDI_APPLICATION = reinterpret_cast<LPCWSTR>(ULONG_PTR{32512});
inline const LPCWSTR IDI_HAND = reinterpret_cast<LPCWSTR>(ULONG_PTR{32513});
inline const LPCWSTR IDI_QUESTION = reinterpret_cast<LPCWSTR>(ULONG_PTR{32514});
inline const LPCWSTR IDI_EXCLAMATION = reinterpret_cast<LPCWSTR>(ULONG_PTR{32515});
inline const LPCWSTR IDI_ASTERISK = reinterpret_cast<LPCWSTR>(ULONG_PTR{32516});

inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = DI_MASK | DI_IMAGE;
inline constexpr UINT DI_DEFAULTSIZE = 0x0008;

class Icon {
public:
    explicit Icon(PixelImage pixels)
        : m_pixels(std::move(pixels))
    {
    }

    // Null with ERROR_NOT_ENOUGH_MEMORY when every handle is taken.
    static HICON Open(PixelImage pixels);
    // Null with ERROR_INVALID_HANDLE for a handle that is not an icon.
    static std::shared_ptr<const Icon> Find(HICON icon);

    const PixelImage& Pixels() const { return m_pixels; }

private:
    const PixelImage m_pixels;
};

// The instance is not looked at: the program is one module. One of the layer's IDI_ pictures, or the program's icon
// resource of that id or name; null with FindResource's error when there is none, ERROR_INVALID_DATA
// when its bytes are no picture.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// FALSE with ERROR_INVALID_HANDLE for a handle that is not an icon.
BOOL DestroyIcon(HICON icon);
// A new icon of the same picture; null with ERROR_INVALID_HANDLE.
HICON CopyIcon(HICON icon);
// DI_NORMAL (DI_IMAGE and DI_MASK draw the same: the picture's alpha is its mask) at a size, 0 for the
// icon's own or, with DI_DEFAULTSIZE, the system's icon size. The frame of animated cursors is
// ignored; a flicker-free brush is not supported and must be null (ERROR_INVALID_PARAMETER).
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flickerFree, UINT flags);
// At the system's icon size, SM_CXICON x SM_CYICON.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

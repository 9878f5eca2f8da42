#pragma once
// The image that a button or a static is given (BM_SETIMAGE, STM_SETIMAGE): a bitmap, an icon or a
// cursor, kept with its kind. The control never owns it.

#include "platform/win/BaseTypes.h"

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;

class ControlImage {
public:
    // The image before, whatever its kind; null for a kind this layer does not know, which changes
    // nothing.
    HANDLE Set(UINT type, HANDLE image)
    {
        if (type > IMAGE_CURSOR)
            return nullptr;
        const HANDLE before = m_image;
        m_type = type;
        m_image = image;
        return before;
    }
    // The image when it is of the kind, else null.
    HANDLE Get(UINT type) const { return type == m_type ? m_image : nullptr; }

private:
    UINT m_type = IMAGE_BITMAP;
    HANDLE m_image = nullptr;
};

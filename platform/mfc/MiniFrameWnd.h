#pragma once
// The framework's small frame: a popup tool window, with the small caption, owned by the window it
// belongs to. MFS_THICKFRAME gives it sizing edges.

#include "platform/mfc/FrameWnd.h"

inline constexpr DWORD MFS_THICKFRAME = 0x0400;

class CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniFrameWnd)

public:
    CMiniFrameWnd() = default;

    // A popup owned by the parent; the style's MFS_THICKFRAME becomes WS_THICKFRAME.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0,
        CCreateContext* context = nullptr) override;

    // The client rectangle grown to the window rectangle of a small frame of the style.
    static void CalcBorders(LPRECT rect, DWORD style = WS_THICKFRAME | WS_CAPTION);
};

#pragma once
// The framework's static control: a window of the system class "Static"
// (platform/ui/controls/Static.h) subclassed by the object, whose members send its messages.

#include "platform/mfc/Wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)

public:
    CStatic() = default;

    // Not hidden by the one below: CWnd's, for windows of the framework's own classes.
    using CWnd::Create;
    // A child of the parent with the text, the static styles (SS_) and the control id.
    virtual BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

    // For SS_ICON and SS_BITMAP statics; each answers the image before.
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
};

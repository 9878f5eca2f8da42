#pragma once
// The framework's button: a window of the system class "Button" (platform/ui/controls/Button.h)
// subclassed by the object, whose members send the button's messages. An owner-drawn button's
// WM_DRAWITEM comes back to its own object as DrawItem, which a class derived from it overrides to
// paint it; what it reports to its parent (BN_CLICKED ...) comes back as reflected notifications.

#include "platform/mfc/Wnd.h"
#include "platform/ui/OwnerDraw.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)

public:
    CButton() = default;

    // Not hidden by the one below: CWnd's, for windows of the framework's own classes.
    using CWnd::Create;
    // A child of the parent with the caption, the button styles (BS_) and the control id.
    virtual BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int check);
    // The check with BST_PUSHED and BST_FOCUS.
    UINT GetState() const;
    // TRUE shows the button pressed.
    void SetState(BOOL highlight);
    // The button's styles, the low word of the window's style.
    UINT GetButtonStyle() const;
    // The type bits of the style.
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    // The image of the kind (IMAGE_BITMAP, IMAGE_ICON, IMAGE_CURSOR); the one before, of any kind.
    HANDLE SetImage(UINT type, HANDLE image);
    HANDLE GetImage(UINT type) const;
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HCURSOR SetCursor(HCURSOR cursor);
    HCURSOR GetCursor() const;

    // Paints an owner-drawn button; the base paints nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

protected:
    DECLARE_MESSAGE_MAP()
};

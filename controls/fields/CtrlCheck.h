#pragma once
// The themed check box and radio button: a button control, subclassed from a dialog template or made
// by code, that keeps its own checked flag, toggles on every press (a radio button too, so that a
// second press unchecks it) and paints the state's image of the check strip (CheckImageList.h) beside
// its caption, wrapped and centred as a block, in the theme's colours; mirrored in a right-to-left UI.
// A radio button is any whose style has BS_RADIOBUTTON's bit; it paints itself, as its type with the
// owner-draw bits is none the button class draws.

#include "platform/mfc/controls/Button.h"

class CCtrlCheck : public CButton {
    DECLARE_DYNAMIC(CCtrlCheck)

public:
    CCtrlCheck();

    void DrawItem(LPDRAWITEMSTRUCT item) override;

    COLORREF backgroundColor;
    COLORREF textColor;
    COLORREF checkedTextColor;

protected:
    // The owner-draw bits OR-ed into the type.
    void PreSubclassWindow() override;

    LRESULT OnGetCheck(WPARAM, LPARAM);
    // Only BST_CHECKED checks.
    LRESULT OnSetCheck(WPARAM state, LPARAM);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    bool IsRadio() const;
    // Toggles and tells the parent BN_CLICKED, posted.
    void Toggle();

    bool m_checked = false;
};

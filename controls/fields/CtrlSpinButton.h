#pragma once
// The program's up-down control, drawn flat in theme colours. It writes its buddy's text itself
// instead of letting the common control put a plain integer there, so that the buddy may hold a
// fixed-point number in a format, a time of day, a duration, or "∞" for zero or negative values.
// The value is a signed 32-bit number: the fixed-point number scaled by 10 to its decimals, or minutes.

#include "platform/mfc/controls/SpinButtonCtrl.h"
#include "platform/ui/controls/UpDown.h"

class CCtrlSpinButton : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CCtrlSpinButton)

public:
    CCtrlSpinButton() = default;

    // The format and decimals of the buddy's texts, and the control's range.
    void SetRange(int minimum, int maximum, const CString& format, int decimals);
    // Of a buddy text that is no number, what the decimal reading makes of it.
    int ParseValue(const CString& text) const;
    CString FormatValue(int value) const;

    // Owners set these as they set the range.
    bool m_bTimeOfDay = false;  // minutes since midnight
    bool m_bDuration = false;   // a length in minutes
    CString m_strFormat;        // of the integer and the fraction part; empty for the plain decimal
    int m_nDecimals = 0;
    bool m_bZeroIsInfinite = false;
    bool m_bZeroIsEmpty = false;
    bool m_bNegativeIsInfinite = false;
    int m_nTheme = 0;  // 0: the current theme

protected:
    // One step of the arrows: the buddy's value moved by the step, kept within the range, written
    // back. The result is left at 0, so the control steps its own position as well.
    virtual void OnDeltaPos(NMUPDOWN* change, LRESULT* result);

    // The common control never writes the buddy itself, and has no sunken edge.
    void PreSubclassWindow() override;

    void OnDeltaPosReflect(NMHDR* header, LRESULT* result);
    void OnPaint();
    // Each repaints after the control's own handling, as the pressed half follows the button.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void PaintHalf(CDC& dc, const CRect& half, bool up, bool pressed, COLORREF arrow) const;
};

#pragma once
// The parts of the grid kit's month calendar: panels that the calendar lays out and paints itself,
// none a window. A panel has a rectangle, a style, its copy of the calendar's behaviour flags, its
// colours and font, and a default paint; a day box adds its date and its flags, and a week box is a
// day box that stands for the row of the first day box beside it.

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

// Panel styles. Other bits are kept and mean nothing to the kit.
inline constexpr DWORD SECPANEL_FILL = 0x0001;            // fills the rectangle with the background colour
inline constexpr DWORD SECPANEL_BORDER = 0x0002;          // frames the rectangle in the second colour
inline constexpr DWORD SECPANEL_CENTER = 0x0080;          // centres the text; else it starts at the leading edge
inline constexpr DWORD SECPANEL_MARK_SELECTED = 0x0100;   // a selected day box is filled in the selection colours

class SECCalendarPanel {
public:
    SECCalendarPanel() = default;
    virtual ~SECCalendarPanel() = default;
    SECCalendarPanel(const SECCalendarPanel&) = delete;
    SECCalendarPanel& operator=(const SECCalendarPanel&) = delete;

    // Takes the rectangle, and shows the panel when the style has WS_VISIBLE.
    void Create(DWORD style, const RECT& rect);
    // The background, the frame and the text, as the style says; nothing while hidden.
    virtual void Paint(CDC& dc, const CString& text) const;

    CRect m_rect;
    DWORD m_dwStyle = 0;
    DWORD m_dwBehavior = 0;
    BOOL m_bVisible = FALSE;
    COLORREF m_crText = 0;
    // The frame, and the text of a day box that is disabled or not of the page.
    COLORREF m_crSecond = 0;
    COLORREF m_crBackground = 0xFFFFFF;
    COLORREF m_crSelectedText = 0xFFFFFF;
    COLORREF m_crSelectedBackground = 0;
    // The calendar's, not the panel's.
    CFont* m_pFont = nullptr;

protected:
    void PaintText(CDC& dc, const CString& text, COLORREF colour) const;
};

class SECDayBox : public SECCalendarPanel {
public:
    // The day's number; in the second colour unless of the page and enabled, and in the selection
    // colours when selected and the style marks selected boxes.
    void Paint(CDC& dc, const CString& text) const override;

    COleDateTime m_date;
    BOOL m_bSelected = FALSE;
    BOOL m_bThisPage = FALSE;
    BOOL m_bEnabled = TRUE;
};

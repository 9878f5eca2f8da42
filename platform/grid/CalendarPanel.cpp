/*
 * Draws panels and day boxes onto a DC that the caller passes in, using colours, style and font
 * set beforehand in their public fields. Both kinds of Paint fill first and end in PaintText, so
 * the text lies on top.
 */
#include "platform/grid/CalendarPanel.h"

#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/grid/GridText.h"
#include "platform/ui/windows/WindowStyles.h"

void SECCalendarPanel::Create(DWORD style, const RECT& rect)
{
    m_rect = rect;
    m_bVisible = (style & WS_VISIBLE) != 0;
}

void SECCalendarPanel::Paint(CDC& dc, const CString& text) const
{
    if (!m_bVisible)
        return;
    if ((m_dwStyle & SECPANEL_FILL) != 0)
        dc.FillSolidRect(&m_rect, m_crBackground);
    if ((m_dwStyle & SECPANEL_BORDER) != 0) {
        CBrush frame;
        frame.CreateSolidBrush(m_crSecond);
        dc.FrameRect(&m_rect, &frame);
    }
    PaintText(dc, text, m_crText);
}

void SECCalendarPanel::PaintText(CDC& dc, const CString& text, COLORREF colour) const
{
    // Without a font of its own, the panel writes in the one already selected in the DC.
    CFont* const before = m_pFont != nullptr ? dc.SelectObject(m_pFont) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    CRect rect = m_rect;
    const UINT alignment = (m_dwStyle & SECPANEL_CENTER) != 0 ? DT_CENTER : DT_LEFT;
    GridDrawText(dc.GetSafeHdc(), text, -1, rect, alignment | DT_VCENTER | DT_NOPREFIX);
    if (before != nullptr)
        dc.SelectObject(before);
}

void SECDayBox::Paint(CDC& dc, const CString& text) const
{
    if (!m_bVisible)
        return;
    const bool marked = m_bSelected && (m_dwStyle & SECPANEL_MARK_SELECTED) != 0;
    if (marked)
        dc.FillSolidRect(&m_rect, m_crSelectedBackground);
    else if ((m_dwStyle & SECPANEL_FILL) != 0)
        dc.FillSolidRect(&m_rect, m_crBackground);
    COLORREF colour = m_crText;
    // Being off the page or disabled outranks the selection: such a day, when selected, gets the
    // selection background but keeps the second colour for its text.
    if (!m_bThisPage || !m_bEnabled)
        colour = m_crSecond;
    else if (marked)
        colour = m_crSelectedText;
    PaintText(dc, text, colour);
}

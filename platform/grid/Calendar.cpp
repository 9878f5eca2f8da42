/*
 * Keeps the selected days as a set of whole day numbers and shows one month of them in the boxes
 * of a single window. The set decides what is selected; a box's m_bSelected is a copy for
 * painting, which ResetDayBoxes renews when the page changes. Create loads colours and fonts,
 * makes the window and copies both into the panels, which do not follow later changes by
 * themselves. After that, mouse messages change the selection, a size change lays the boxes out
 * again, and OnPaint draws from the boxes. Notifications are posted, so they arrive after the
 * change is complete.
 */
#include "platform/grid/Calendar.h"

#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/grid/GridText.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>
#include <string>

namespace {

// The 1st of the month that lies the given number of months after the date's.
COleDateTime CalendarMonthStart(const COleDateTime& date, int months = 0)
{
    // Months are counted through with January as 0, so a step over the year's end carries by
    // itself: December 2023 plus 1 gives 24288, which is year 2024 and month 0, January; January
    // 2024 minus 1 gives 24287, December 2023.
    const int total = date.GetYear() * 12 + date.GetMonth() - 1 + months;
    return COleDateTime(total / 12, total % 12 + 1, 1, 0, 0, 0);
}

// The day of a valid date, whatever its time; before 1900 the fraction of a DATE counts forward
// from the day's midnight, so the day cannot be read off the value by rounding.
long CalendarDayKey(const COleDateTime& date)
{
    // Rebuilding the date at midnight leaves a DATE without a fraction. Neighbouring days then
    // differ by exactly 1, on which ResetDayBoxes and SelectRange build.
    return static_cast<long>(COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0).m_dt);
}

COleDateTime CalendarDayOf(long key)
{
    return COleDateTime(static_cast<DATE>(key));
}

COleDateTime CalendarToday()
{
    // The clock is read once, so that year, month and day belong to the same instant even around
    // midnight.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

CSize CalendarTextSize(CWnd& window, CFont& font, const wchar_t* text)
{
    CClientDC dc(&window);
    CFont* const before = dc.SelectObject(&font);
    const SIZE size = dc.GetTextExtent(CString(text));
    // The font leaves the DC again because GDI does not delete a font that is still selected, and
    // InitFonts deletes and remakes these fonts.
    dc.SelectObject(before);
    return CSize(size);
}

int CalendarTextHeight(CWnd& window, CFont& font)
{
    return static_cast<int>(CalendarTextSize(window, font, L"W").cy);
}

// Sunday is at index 0, as in m_nFirstDayOfWeek; OnPaint rotates the list by that value.
const wchar_t* const kCalendarDayNames[7] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};

// Around a day's number or name in its box.
constexpr int kCalendarBoxMarginX = 8;
// Both margins count the two sides together: GetContentSize adds each once to the text's width or
// height.
constexpr int kCalendarBoxMarginY = 6;

}  // namespace

IMPLEMENT_DYNCREATE(SECCalendar, CWnd)

BEGIN_MESSAGE_MAP(SECCalendar, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

SECCalendar::SECCalendar()
{
    // A null current date makes Create fall back on today, and a null anchor makes a Shift press
    // act as a plain one.
    m_current.SetStatus(COleDateTime::null);
    m_anchor.SetStatus(COleDateTime::null);
    m_page = CalendarMonthStart(CalendarToday());
    // A box starts without flags, and OnLButtonDown asks the box, not the calendar; without this
    // copy a press would do nothing.
    ApplyBehaviorToBoxes();
}

BOOL SECCalendar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context)
{
    // Colours and fonts come before the window, since a WM_SIZE that arrives during creation
    // already measures text with these fonts.
    InitColors();
    InitFonts();
    static const LPCTSTR calendarClass = AfxRegisterWndClass(CS_DBLCLKS, Cursor::SystemCursor(IDC_ARROW));
    if (!CWnd::Create(calendarClass, L"SECCalendar", style | WS_CHILD | WS_CLIPCHILDREN, rect, parent, id, context))
        return FALSE;
    // WS_VISIBLE is the bit that the panels read: without it they neither paint nor take a press.
    // The rectangle only holds until RecalcLayout below.
    const DWORD panelStyle = WS_CHILD | WS_VISIBLE;
    m_title.Create(panelStyle, rect);
    m_dayBar.Create(panelStyle, rect);
    for (SECDayBox& box : m_dayBoxes)
        box.Create(panelStyle, rect);
    for (SECDayBox& box : m_weekBoxes)
        box.Create(panelStyle, rect);
    ApplyColorsAndFonts();
    // A date given to SetDate before the window existed is kept.
    if (m_current.GetStatus() != COleDateTime::valid)
        m_current = CalendarToday();
    ShowMonth(m_current);
    RecalcLayout();
    return TRUE;
}

void SECCalendar::ShowMonth(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    m_page = CalendarMonthStart(date);
    ResetDayBoxes();
}

void SECCalendar::NextMonth()
{
    // The four navigation steps go through the virtual ShowMonth and leave the current date and
    // the selection as they are.
    ShowMonth(CalendarMonthStart(m_page, 1));
}

void SECCalendar::PrevMonth()
{
    ShowMonth(CalendarMonthStart(m_page, -1));
}

void SECCalendar::NextYear()
{
    ShowMonth(CalendarMonthStart(m_page, 12));
}

void SECCalendar::PrevYear()
{
    ShowMonth(CalendarMonthStart(m_page, -12));
}

BOOL SECCalendar::SetDateSelected(const COleDateTime& date, BOOL select)
{
    if (date.GetStatus() != COleDateTime::valid)
        return FALSE;
    const long key = CalendarDayKey(date);
    if (select)
        m_selected.insert(key);
    else
        m_selected.erase(key);
    // A date outside the page has no box and is only remembered in the set; ResetDayBoxes marks it
    // once its month is shown. Nothing is posted here; callers that notify do so themselves.
    if (SECDayBox* const box = BoxOf(date)) {
        box->m_bSelected = select;
        if (m_hWnd != nullptr)
            InvalidateRect(&box->m_rect, FALSE);
    }
    return TRUE;
}

void SECCalendar::InitColors()
{
    // Both lists are matched to the enums by position alone: the fourth entry here,
    // COLOR_HIGHLIGHT, lands in SECCAL_SELECTED_BACKGROUND. A reordered enum needs the same change
    // here.
    const int calendar[SECCAL_COLOR_COUNT] = {COLOR_WINDOWTEXT, COLOR_HIGHLIGHTTEXT, COLOR_WINDOWTEXT,
        COLOR_HIGHLIGHT, COLOR_BTNTEXT, COLOR_BTNSHADOW, COLOR_GRAYTEXT};
    const int panel[SECPNL_COLOR_COUNT] = {COLOR_BTNFACE, COLOR_3DLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW,
        COLOR_WINDOWFRAME, COLOR_BTNHIGHLIGHT, COLOR_BTNTEXT, COLOR_WINDOW, COLOR_BTNSHADOW, COLOR_BTNTEXT};
    std::transform(std::begin(calendar), std::end(calendar), m_crCalendar, GetSysColor);
    std::transform(std::begin(panel), std::end(panel), m_crPanel, GetSysColor);
    m_crWindow[0] = GetSysColor(COLOR_WINDOW);
    m_crWindow[1] = GetSysColor(COLOR_WINDOWTEXT);
}

void SECCalendar::LayoutTitle()
{
    CRect client;
    GetClientRect(&client);
    const int height = CalendarTextHeight(*this, m_fontTitle) + 8;
    m_title.m_rect = CRect(client.left, client.top, client.right, client.top + height);
}

void SECCalendar::LayoutDayBar()
{
    CRect client;
    GetClientRect(&client);
    const int top = m_title.m_rect.bottom;
    m_dayBar.m_rect = CRect(client.left, top, client.right, top + CalendarTextHeight(*this, m_fontDayNames) + 4);
}

void SECCalendar::LayoutDayBoxes()
{
    CRect grid;
    GetClientRect(&grid);
    // In a window too short for the title and the bar, the grid shrinks to height 0 instead of
    // turning negative.
    grid.top = std::min<LONG>(m_dayBar.m_rect.bottom, grid.bottom);
    const bool mirrored = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    for (int index = 0; index < kDayBoxCount; ++index) {
        const int row = index / 7;
        const int column = index % 7;
        // Multiplying before dividing spreads the remainder and lets neighbours share an edge: a
        // width of 100 gives the edges 0, 14, 28, 42, 57, 71, 85 and 100, with no gap at the
        // right.
        const int left = column * grid.Width() / 7;
        const int right = (column + 1) * grid.Width() / 7;
        CRect& box = m_dayBoxes[index].m_rect;
        box.top = grid.top + row * grid.Height() / 6;
        box.bottom = grid.top + (row + 1) * grid.Height() / 6;
        box.left = mirrored ? grid.right - right : grid.left + left;
        box.right = mirrored ? grid.right - left : grid.left + right;
    }
    for (SECDayBox& week : m_weekBoxes)
        week.m_rect.SetRectEmpty();
}

void SECCalendar::InitFonts()
{
    LOGFONT description{};
    ::GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    // A CFont must be empty before a new font is created in it, so a repeated call deletes first.
    // The panels point to the CFont objects and so see the new fonts.
    for (CFont* font : {&m_fontTitle, &m_fontDayNames, &m_fontDays})
        font->DeleteObject();
    // The day font is made before the shared description turns bold.
    m_fontDays.CreateFontIndirect(&description);
    description.lfWeight = FW_BOLD;
    m_fontTitle.CreateFontIndirect(&description);
    m_fontDayNames.CreateFontIndirect(&description);
}

void SECCalendar::ResetDayBoxes()
{
    // GetDayOfWeek counts Sunday as 1, and adding 7 keeps the remainder from going negative. With
    // weeks from Monday (1) and a 1st on a Sunday, (1 - 1 - 1 + 7) % 7 is 6, so the grid starts
    // six days earlier. At most 6 + 31 = 37 boxes are needed, which fits in 42.
    const int back = (m_page.GetDayOfWeek() - 1 - m_nFirstDayOfWeek + 7) % 7;
    const long first = CalendarDayKey(m_page) - back;
    for (int index = 0; index < kDayBoxCount; ++index) {
        SECDayBox& box = m_dayBoxes[index];
        box.m_date = CalendarDayOf(first + index);
        // Comparing months without the year is enough, as 42 days cannot reach the same month of
        // another year.
        box.m_bThisPage = box.m_date.GetMonth() == m_page.GetMonth();
        box.m_bSelected = m_selected.contains(first + index);
        // A box that a caller has disabled is enabled again by each refill.
        box.m_bEnabled = TRUE;
    }
    for (int row = 0; row < kWeekBoxCount; ++row)
        m_weekBoxes[row].m_date = m_dayBoxes[row * 7].m_date;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void SECCalendar::RecalcLayout()
{
    // The order matters: the bar starts at the title's bottom edge, and the boxes start at the
    // bar's.
    LayoutTitle();
    LayoutDayBar();
    LayoutDayBoxes();
    Invalidate(FALSE);
}

CSize SECCalendar::GetContentSize()
{
    // The two digits of "30" stand for a day's number; the widest of it and the seven names sets
    // the width of all columns.
    LONG width = CalendarTextSize(*this, m_fontDays, L"30").cx;
    for (const wchar_t* name : kCalendarDayNames)
        width = std::max(width, CalendarTextSize(*this, m_fontDayNames, name).cx);
    const int rowHeight = CalendarTextHeight(*this, m_fontDays) + kCalendarBoxMarginY;
    // The title and bar heights come from the last layout, so they count as 0 before one has run.
    // With a text width of 26, the columns take 7 * (26 + 8) = 238.
    return CSize(7 * (width + kCalendarBoxMarginX), m_title.m_rect.Height() + m_dayBar.m_rect.Height() + 6 * rowHeight);
}

void SECCalendar::SetDate(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    m_current = date;
    // The page has to change before the post below, which dereferences the box of this date. The
    // anchor stays, so a later Shift press still extends from the day pressed before.
    ShowMonth(date);
    ClearSelection();
    SetDateSelected(date, TRUE);
    if (m_hWnd != nullptr)
        Post(SECCM_SELECTED, TRUE, *BoxOf(date));
}

void SECCalendar::SelectDate(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    const long key = CalendarDayKey(date);
    for (SECDayBox& box : m_dayBoxes) {
        // Only boxes whose state differs are changed and reported: with the 3rd and 5th selected,
        // choosing the 5th posts one message, the deselection of the 3rd. The page does not move.
        const BOOL wanted = CalendarDayKey(box.m_date) == key;
        if (box.m_bSelected != wanted) {
            SetDateSelected(box.m_date, wanted);
            Post(SECCM_DATE_CHANGED, wanted, box);
        }
    }
    // Selected days outside the page have no box, so they go without a message.
    std::erase_if(m_selected, [key](long selected) { return selected != key; });
    // The loop above has not added the date when it lies outside the page.
    if (!m_selected.contains(key))
        SetDateSelected(date, TRUE);
}

void SECCalendar::ClearSelection()
{
    // The set and the marks are cleared together to stay in step; no message is posted.
    m_selected.clear();
    for (SECDayBox& box : m_dayBoxes)
        box.m_bSelected = FALSE;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

int SECCalendar::GetSelectedCount() const
{
    return static_cast<int>(m_selected.size());
}

void SECCalendar::GetSelectedDates(CArray<COleDateTime>& dates) const
{
    dates.RemoveAll();
    for (const long key : m_selected)
        dates.Add(CalendarDayOf(key));
}

BOOL SECCalendar::IsDateSelected(const COleDateTime& date) const
{
    return date.GetStatus() == COleDateTime::valid && m_selected.contains(CalendarDayKey(date));
}

void SECCalendar::SetFirstDayOfWeek(int day)
{
    if (day < 0 || day > 6 || day == m_nFirstDayOfWeek)
        return;
    m_nFirstDayOfWeek = day;
    ResetDayBoxes();
}

void SECCalendar::SetNotifyWnd(CWnd* window)
{
    // The handle is kept rather than the CWnd, since a wrapper object may go away before its
    // window does.
    m_notify = window != nullptr ? window->GetSafeHwnd() : nullptr;
}

CWnd* SECCalendar::GetNotifyWnd() const
{
    if (m_notify != nullptr)
        return CWnd::FromHandle(m_notify);
    return m_hWnd != nullptr ? GetOwner() : nullptr;
}

void SECCalendar::SetBehavior(DWORD flags)
{
    // Without SECBM_APPLY_TO_BOXES the boxes keep their earlier flags and presses go on following
    // those, while OnLButtonUp reads the calendar's own.
    m_dwBehavior = flags;
    if ((flags & SECBM_APPLY_TO_BOXES) != 0)
        ApplyBehaviorToBoxes();
}

void SECCalendar::ApplyBehaviorToBoxes()
{
    for (SECDayBox& box : m_dayBoxes)
        box.m_dwBehavior = m_dwBehavior;
    for (SECDayBox& box : m_weekBoxes)
        box.m_dwBehavior = m_dwBehavior;
}

SECDayBox* SECCalendar::DayBoxFromPoint(CPoint point)
{
    // PtInRect leaves out the right and bottom edges, so a point on a shared edge belongs to the
    // next box.
    for (SECDayBox& box : m_dayBoxes)
        if (box.m_bVisible && box.m_bEnabled && box.m_rect.PtInRect(point))
            return &box;
    return nullptr;
}

void SECCalendar::OnLButtonDown(UINT flags, CPoint point)
{
    SECDayBox* const box = DayBoxFromPoint(point);
    if (box == nullptr || (box->m_dwBehavior & SECBM_SELECT_ON_CLICK) == 0)
        return;
    // Ctrl is tested first and wins when Shift is held as well.
    const bool toggle = (flags & MK_CONTROL) != 0 && (box->m_dwBehavior & SECBM_CTRL_TOGGLES) != 0;
    const bool extend = (flags & MK_SHIFT) != 0 && (box->m_dwBehavior & SECBM_SHIFT_RANGE) != 0
                        && m_anchor.GetStatus() == COleDateTime::valid;
    const COleDateTime date = box->m_date;
    if (toggle) {
        SetDateSelected(date, !box->m_bSelected);
        m_anchor = date;
    } else if (extend) {
        // The anchor is left alone, so repeated Shift presses pivot on it: from the 10th, Shift on
        // the 14th selects 10 to 14, and then Shift on the 7th selects 7 to 10.
        ClearSelection();
        SelectRange(m_anchor, date);
    } else {
        ClearSelection();
        SetDateSelected(date, TRUE);
        m_anchor = date;
    }
    m_pPressedBox = box;
    m_bMouseSelecting = TRUE;
    // With the mouse captured, the release arrives even when the button comes up outside the
    // window.
    SetCapture();
}

void SECCalendar::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_bMouseSelecting || (flags & MK_LBUTTON) == 0 || m_anchor.GetStatus() != COleDateTime::valid)
        return;
    SECDayBox* const box = DayBoxFromPoint(point);
    // A point outside the boxes leaves the selection as it was. SECBM_DRAG_SELECTS is not among
    // the default flags.
    if (box == nullptr || (box->m_dwBehavior & SECBM_DRAG_SELECTS) == 0)
        return;
    // Starting afresh lets the range shrink: from the 10th out to the 14th and back to the 12th
    // leaves 10 to 12. With Ctrl the days already selected stay, so dragging only adds.
    if ((flags & MK_CONTROL) == 0)
        ClearSelection();
    SelectRange(m_anchor, box->m_date);
}

void SECCalendar::OnLButtonUp(UINT, CPoint)
{
    if (!m_bMouseSelecting)
        return;
    m_bMouseSelecting = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
    // The state sent is that of the pressed box, not of the one under the release: a Ctrl press
    // that deselects one of several days posts FALSE.
    if (!m_selected.empty() && (m_dwBehavior & SECBM_NOTIFY_SELECTED) != 0 && m_pPressedBox != nullptr)
        Post(SECCM_SELECTED, m_pPressedBox->m_bSelected, *m_pPressedBox);
}

void SECCalendar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The whole client is filled because the invalidations here ask for no erasing and unselected
    // day boxes have no fill of their own.
    dc.FillSolidRect(&client, m_crWindow[0]);
    m_title.Paint(dc, m_page.Format(L"%B %Y"));
    // The empty text makes the bar draw its background only; the names follow one by one.
    m_dayBar.Paint(dc, CString());
    CFont* const before = dc.SelectObject(&m_fontDayNames);
    dc.SetTextColor(m_dayBar.m_crText);
    for (int column = 0; column < 7; ++column) {
        // Taking the sides from the first row of boxes keeps each name over its column, whatever
        // the rounding or direction.
        CRect name = m_dayBoxes[column].m_rect;
        name.top = m_dayBar.m_rect.top;
        name.bottom = m_dayBar.m_rect.bottom;
        // With weeks from Monday (1), column 0 takes index 1, Mon, and column 6 takes 7 % 7 = 0,
        // Sun.
        GridDrawText(dc.GetSafeHdc(), kCalendarDayNames[(column + m_nFirstDayOfWeek) % 7], -1, name,
            DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    }
    dc.SelectObject(before);
    for (const SECDayBox& box : m_dayBoxes)
        box.Paint(dc, CString(std::to_wstring(box.m_date.GetDay()).c_str()));
}

void SECCalendar::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

BOOL SECCalendar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only the identifier in the low word counts; the notification code in the high word is not
    // looked at.
    switch (LOWORD(wParam)) {
    case SECID_NEXT_MONTH:
        NextMonth();
        return TRUE;
    case SECID_PREV_MONTH:
        PrevMonth();
        return TRUE;
    case SECID_NEXT_YEAR:
        NextYear();
        return TRUE;
    case SECID_PREV_YEAR:
        PrevYear();
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

void SECCalendar::ApplyColorsAndFonts()
{
    // Colours are copied and the font is passed by address, so after a change of m_crCalendar or
    // m_crPanel this has to run again before the panels show it.
    const auto apply = [this](SECCalendarPanel& panel, DWORD style, COLORREF text, COLORREF background, CFont& font) {
        panel.m_dwStyle = style;
        panel.m_crText = text;
        panel.m_crSecond = m_crCalendar[SECCAL_DISABLED_TEXT];
        panel.m_crBackground = background;
        panel.m_crSelectedText = m_crCalendar[SECCAL_SELECTED_TEXT];
        panel.m_crSelectedBackground = m_crCalendar[SECCAL_SELECTED_BACKGROUND];
        panel.m_pFont = &font;
    };
    apply(m_title, m_dwTitleStyle, m_crCalendar[SECCAL_TITLE_TEXT], m_crPanel[SECPNL_FACE], m_fontTitle);
    apply(m_dayBar, m_dwTitleStyle, m_crCalendar[SECCAL_DAY_NAME_TEXT], m_crPanel[SECPNL_BACKGROUND], m_fontDayNames);
    // The default day box style has no SECPANEL_FILL, so the fill from OnPaint shows behind
    // unselected days.
    for (SECDayBox& box : m_dayBoxes)
        apply(box, m_dwDayBoxStyle, m_crCalendar[SECCAL_DAY_TEXT], m_crPanel[SECPNL_BACKGROUND], m_fontDays);
    for (SECDayBox& box : m_weekBoxes)
        apply(box, m_dwDayBoxStyle, m_crCalendar[SECCAL_WEEK_TEXT], m_crPanel[SECPNL_BACKGROUND], m_fontDayNames);
}

void SECCalendar::SelectRange(const COleDateTime& from, const COleDateTime& to)
{
    // The ends may come in either order and both are included, also where the range leaves the
    // page.
    const long first = std::min(CalendarDayKey(from), CalendarDayKey(to));
    const long last = std::max(CalendarDayKey(from), CalendarDayKey(to));
    for (long key = first; key <= last; ++key)
        SetDateSelected(CalendarDayOf(key), TRUE);
}

void SECCalendar::Post(UINT message, WPARAM wParam, const SECDayBox& box) const
{
    // The message carries the address of a box inside this calendar, which must still exist when
    // it is handled. The receiver sees the box as it is then: a page change in between gives it
    // another date.
    if (CWnd* const target = GetNotifyWnd())
        ::PostMessage(target->GetSafeHwnd(), message, wParam, reinterpret_cast<LPARAM>(&box));
}

SECDayBox* SECCalendar::BoxOf(const COleDateTime& date)
{
    // Unlike DayBoxFromPoint, this also finds hidden and disabled boxes; null means that the date
    // is outside the page.
    const long key = CalendarDayKey(date);
    for (SECDayBox& box : m_dayBoxes)
        if (CalendarDayKey(box.m_date) == key)
            return &box;
    return nullptr;
}

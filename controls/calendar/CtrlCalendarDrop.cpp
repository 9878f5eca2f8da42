/*
 * Ties a month calendar to the drop field that shows it. Selections made by the program pass
 * through the Select overrides, while those made with the mouse arrive as the kit's notices; both
 * lead to a refresh of the field's text, but only the notices set m_bChanged, which is reported to
 * the owner when the popup closes. While the popup is open the capture stays on the calendar, so a
 * press or release over a navigation button is handed to that button and the capture is taken back
 * afterwards.
 */
#include "controls/calendar/CtrlCalendarDrop.h"

#include "controls/drop/CtrlDrop.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/ObjProperty.h"
#include "model/Objs.h"
#include "model/dates/CalendarDates.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "schedule/SchedDaysRange.h"

#include <algorithm>

namespace {

constexpr int kWidth = 280;
constexpr int kTallWidth = 500;

// A document is open and its institution has holidays, whose names the cells then show.
bool HolidaysShown()
{
    // Without an open document or an institution in it the chain ends in null and the answer is
    // false.
    CVantorDoc* const document = GetCurrentDoc();
    CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    const CObjs* const holidays = school != nullptr ? school->GetObjs(kKindHoliday) : nullptr;
    return holidays != nullptr && holidays->m_list.GetCount() > 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCtrlCalendarDrop, CCtrlCalendar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_APP_CALENDAR_SELECTED, &CCtrlCalendarDrop::OnSelected)
    ON_MESSAGE(SECCM_DATE_CHANGED, &CCtrlCalendarDrop::OnDateChanged)
END_MESSAGE_MAP()

CCtrlCalendarDrop::CCtrlCalendarDrop(int id) : CCtrlDropCtrl(id)
{
    hotTracking = false;
    headerLines = true;
    selectionOutline = true;
}

BOOL CCtrlCalendarDrop::Create(CWnd* popup)
{
    // Without WS_VISIBLE and one pixel large, the calendar still needs a size and a show after
    // this.
    return CCtrlCalendar::Create(WS_CHILD, CRect(0, 0, 1, 1), popup, static_cast<UINT>(m_nID), nullptr);
}

void CCtrlCalendarDrop::SetFont(const CString& faceNames, int size)
{
    CGrfxFont* const font = GetGrfxFont(size, faceNames, false, false, false, false, 0);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->screenFont.GetSafeHandle()), TRUE);
}

void CCtrlCalendarDrop::OnDropDown(bool show)
{
    if (show) {
        // Each opening forgets earlier changes, so closing the popup without a new choice reports
        // nothing.
        m_bChanged = false;
        SetCaption(DaysText());
    } else if (m_bChanged) {
        m_pOwner->SetChanged();
    }
}

CSize CCtrlCalendarDrop::GetIdealSize(int)
{
    CSize size = GetContentSize();
    const bool tall = HolidaysShown();
    const int caption = GetCaption().IsEmpty() ? 0 : UiTextHeight;
    // With a text height of 20 and neither holidays nor a caption this asks for 7 * 20 + 10 = 150
    // pixels; with both, 14 * 20 + 20 + 10 = 310. The content's own size wins when it is larger.
    size.cy = std::max<LONG>(size.cy, (tall ? 14 : 7) * UiTextHeight + caption + 10);
    size.cx = std::max<LONG>(size.cx, tall ? kTallWidth : kWidth);
    return size;
}

// Positive steps go back in time. A selection within one day moves by days and passes over
// weekdays that are not allowed; a longer one moves by whole weeks, which keeps its weekdays.
void CCtrlCalendarDrop::Apply(int steps)
{
    std::vector<COleDateTime> dates;
    int kind = 0;
    if (!GetSelectedDates(dates, kind))
        return;
    if (DaysBetween(dates.back(), dates.front()) != 0) {
        const COleDateTimeSpan shift(-7.0 * steps);
        const COleDateTime minimum = GetMinDate();
        const COleDateTime maximum = GetMaxDate();
        // A shift by weeks is refused as a whole when it would take the first day below the
        // minimum or, the other way, the last above the maximum; the selection is never cut.
        if (steps > 0 && IsValidDate(minimum) && dates.front() + shift < minimum)
            return;
        if (steps < 0 && IsValidDate(maximum) && dates.back() + shift > maximum)
            return;
        for (COleDateTime& date : dates)
            date += shift;
    } else if (steps != 0) {
        const COleDateTimeSpan shift(-1.0 * steps);
        // The selected day's own weekday is allowed, so a week's steps at most.
        for (COleDateTime& date : dates) {
            // With Monday to Friday allowed, one step back from a Monday passes Sunday and
            // Saturday and ends on Friday.
            do
                date += shift;
            while (!IsWeekdayAllowed(date));
        }
    }
    // AnyDateAllowed comes first because SelectDates empties the selection when no date is
    // allowed; a step out of range thus leaves the old days selected.
    if (!AnyDateAllowed(dates) || !SelectDates(dates))
        return;
    // Notification code 1 equals CBN_SELCHANGE, so a step looks like a new choice in a combo box.
    if (CWnd* const parent = m_pOwner->GetField().GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, 1), reinterpret_cast<LPARAM>(m_hWnd));
}

bool CCtrlCalendarDrop::SelectDatesAs(const std::vector<COleDateTime>& dates, int kind)
{
    const bool done = CCtrlCalendar::SelectDatesAs(dates, kind);
    if (done)
        UpdateFieldText();
    return done;
}

bool CCtrlCalendarDrop::SelectDates(const std::vector<COleDateTime>& dates)
{
    const bool done = CCtrlCalendar::SelectDates(dates);
    if (done)
        UpdateFieldText();
    return done;
}

bool CCtrlCalendarDrop::SelectSingleDate(const COleDateTime& date)
{
    const bool done = CCtrlCalendar::SelectSingleDate(date);
    if (done)
        UpdateFieldText();
    return done;
}

void CCtrlCalendarDrop::SetSelectedDays(const CDataObjs& days)
{
    m_days = days;
    if (m_days.IsEmpty()) {
        captionFrom = captionTo = NoDate();
        SetDateRange(NoDate(), NoDate(), CDataEnums());
        SetCaption(CString());
        return;
    }
    COleDateTime first;
    COleDateTime last;
    CDataEnums weekdays;
    GetDaysRange(m_days, first, last, weekdays);
    captionFrom = first;
    captionTo = last;
    // The range is widened to whole weeks while the caption keeps the exact days: days from a
    // Wednesday to the next Tuesday open both weeks in full, but the caption still stands for
    // Wednesday to Tuesday.
    SetDateRange(GetWeekStart(first), GetWeekEnd(last), weekdays);
    SetCaption(DaysText());
}

CString CCtrlCalendarDrop::DaysText() const
{
    return m_days.IsEmpty() ? CString() : m_days.Format(CObjTextFormat());
}

void CCtrlCalendarDrop::UpdateFieldText()
{
    // A selection may be set while the page has no owner, and then there is no field to refresh.
    if (m_pOwner != nullptr)
        m_pOwner->UpdateText();
}

CWnd* CCtrlCalendarDrop::ChildUnderCursor()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    for (int index = 0; index < kButtonCount; ++index) {
        CCtrlButton& button = GetNavigationButton(index);
        CRect rect;
        button.GetWindowRect(&rect);
        // The cursor and the window rectangle are both in screen coordinates, so no mapping is
        // needed.
        if (button.IsWindowVisible() && rect.PtInRect(cursor))
            return &button;
    }
    return nullptr;
}

void CCtrlCalendarDrop::SendToChild(CWnd& child, UINT message, UINT flags)
{
    SendAtCursor(child, message, flags);
    SetCapture();
}

void CCtrlCalendarDrop::KeepCapture()
{
    // Asked after the event is handled, since that may have closed the popup; a capture held by
    // another window is left alone.
    if (m_pOwner != nullptr && m_pOwner->IsDropped())
        SetCapture();
    else if (GetCapture() == this)
        ReleaseCapture();
}

void CCtrlCalendarDrop::OnLButtonDown(UINT flags, CPoint point)
{
    // When ForwardLButtonDown takes the press, neither a button nor the calendar sees it.
    if (ForwardLButtonDown())
        return;
    if (CWnd* const child = ChildUnderCursor()) {
        SendToChild(*child, WM_LBUTTONDOWN, flags);
        return;
    }
    CCtrlCalendar::OnLButtonDown(flags, point);
    KeepCapture();
}

void CCtrlCalendarDrop::OnLButtonDblClk(UINT flags, CPoint point)
{
    OnLButtonDown(flags, point);
}

void CCtrlCalendarDrop::OnMouseMove(UINT flags, CPoint point)
{
    ForwardMouseMove();
    // The capture keeps mouse moves from reaching the buttons, so each is told in its own
    // coordinates, even with the cursor outside it; a button can then notice that the mouse has
    // left.
    for (int index = 0; index < kButtonCount; ++index) {
        CCtrlButton& button = GetNavigationButton(index);
        CPoint inButton = point;
        MapWindowPoints(&button, &inButton, 1);
        button.SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(inButton.x, inButton.y));
    }
    SetCapture();
    CCtrlCalendar::OnMouseMove(flags, point);
    KeepCapture();
}

void CCtrlCalendarDrop::OnLButtonUp(UINT flags, CPoint point)
{
    if (CWnd* const child = ChildUnderCursor()) {
        SendToChild(*child, WM_LBUTTONUP, flags);
        return;
    }
    CCtrlCalendar::OnLButtonUp(flags, point);
    // The calendar finishes its own press before the release is offered on; a release taken there
    // leaves the capture as it is.
    if (ForwardLButtonUp())
        return;
    KeepCapture();
}

void CCtrlCalendarDrop::OnKeyDown(UINT key, UINT, UINT)
{
    // Other keys end here, as the base handler is not called.
    if (key == VK_RETURN || key == VK_ESCAPE)
        m_pOwner->ShowDropDown(false, 0, 0, 0, 0, false);
}

LRESULT CCtrlCalendarDrop::OnSelected(WPARAM, LPARAM)
{
    // A press or a drag that selected days is the user's change, as the kit's own notices are.
    m_bChanged = true;
    UpdateFieldText();
    return 0;
}

LRESULT CCtrlCalendarDrop::OnDateChanged(WPARAM, LPARAM)
{
    m_bChanged = true;
    // With days selected, the text waits for the notice that ends the press. An emptied selection
    // brings no such notice, so the text is refreshed here.
    if (GetSelectedCount() == 0)
        UpdateFieldText();
    return 0;
}

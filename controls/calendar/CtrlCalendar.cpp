/*
 * Shows a month as a grid of days with week numbers, day names, a title and an optional caption,
 * and turns clicks, drags and quick-select commands into a set of selected dates. The layout
 * methods fill the rectangles that hit-testing and painting both read, so they must run first. The
 * selection methods add days through SetDateSelected, which checks the date range and the allowed
 * weekdays. Painting asks the owner for a day's colours and note once, until ResetDayInfo forgets
 * the answer. The end of a mouse selection is posted to the notify window.
 */
#include "controls/calendar/CtrlCalendar.h"

#include "controls/CalendarDates.h"
#include "controls/ControlMessages.h"
#include "controls/paint/GradientFills.h"
#include "controls/scroll/WheelSteps.h"
#include "graphics/theme/ThemeColors.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "graphics/GrfxSetRedraw.h"
#include "graphics/GrfxStatusBadge.h"
#include "graphics/GrfxTextWithNote.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/collections/ObjsHolidays.h"
#include "model/dates/CalendarDates.h"
#include "model/dates/DateSpanTexts.h"
#include "model/dates/DateTexts.h"
#include "model/institution/ObjSchool.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <string>

namespace {

constexpr DWORD kBehavior = 0x39C300 | 0x20000;
constexpr DWORD kTitleStyle = 0x83;
constexpr DWORD kDayBoxStyle = 0x181;
// The rows' tops as fractions of the grid's height.
constexpr double kRowTops[SECCalendar::kWeekBoxCount + 1] = {0, 0.166, 0.332, 0.499, 0.666, 0.832, 1};
constexpr UINT kWeekPhrase = 3671;
constexpr UINT kFirstDayNamePhrase = 213;
constexpr UINT kPleaseChoosePhrase = 3748;
constexpr UINT kQuickSelectStripId = 100;
constexpr int kQuickSelectWidth = 66;
constexpr int kQuickSelectHeight = 24;
// The navigation buttons from left to right: their icons, and their commands in each layout.
constexpr UINT kButtonIcons[CCtrlCalendar::kButtonCount] = {5868, 5870, 5871, 5869};
constexpr UINT kButtonCommands[CCtrlCalendar::kButtonCount] = {
    SECID_PREV_YEAR, SECID_PREV_MONTH, SECID_NEXT_MONTH, SECID_NEXT_YEAR};
// Taken off the start of the next week or month to get a last moment that still lies inside the
// span.
const COleDateTimeSpan kOneMinute(0, 0, 1, 0);
const COleDateTimeSpan kOneDay(1.0);
const COleDateTimeSpan kOneWeek(7.0);

COleDateTime Today()
{
    // The time of day is dropped, so that today compares as a whole day with the limits and the
    // day boxes.
    const SYSTEMTIME now = MessageClock::LocalNow();
    return COleDateTime(now.wYear, now.wMonth, now.wDay, 0, 0, 0);
}

COleDateTime MonthStart(const COleDateTime& date, int months = 0)
{
    // Counting in months lets a shift cross the year by plain division. December 2024 plus one
    // month is 2024 * 12 + 11 + 1 = 24300, which gives year 2025 and month 1.
    const int total = date.GetYear() * 12 + date.GetMonth() - 1 + months;
    return COleDateTime(total / 12, total % 12 + 1, 1, 0, 0, 0);
}

// The rectangle at the same distance from the content's right edge as it is from its left.
CRect Mirrored(const CRect& rect, const CRect& content)
{
    // In a content from 0 to 100, a rectangle from 10 to 30 moves to 70 to 90.
    return CRect(content.right - (rect.right - content.left), rect.top, content.right - (rect.left - content.left),
                 rect.bottom);
}

UINT TextFlags(UINT flags)
{
    return g_bRightToLeft ? flags | DT_RTLREADING : flags;
}

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlCalendar, SECCalendar)

BEGIN_MESSAGE_MAP(CCtrlCalendar, SECCalendar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    MESSAGE_MAP_MESSAGES(WM_APP_QUICK_SELECT_TODAY, WM_APP_QUICK_SELECT_NEXT_MONTH, self.OnQuickSelect(call.message))
END_MESSAGE_MAP()

CCtrlCalendar::CCtrlCalendar()
{
    // An invalid status means "not set". Unset limits leave the range open at that end, and a
    // caption without its dates selects nothing when clicked.
    captionFrom.SetStatus(COleDateTime::invalid);
    captionTo.SetStatus(COleDateTime::invalid);
    m_minDate.SetStatus(COleDateTime::invalid);
    m_maxDate.SetStatus(COleDateTime::invalid);
}

CCtrlCalendar::~CCtrlCalendar() = default;

BOOL CCtrlCalendar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context)
{
    SetBehavior(kBehavior);
    m_dwTitleStyle = kTitleStyle;
    m_dwDayBoxStyle = kDayBoxStyle;
    if (!SECCalendar::Create(style, rect, parent, id, context))
        return FALSE;
    const auto colour = [](SECCalendarPanel& panel, int textSlot) {
        panel.m_crText = GetThemeColor(textSlot);
        panel.m_crSecond = GetThemeColor(THEME_TEXT_ACCENT);
    };
    colour(m_title, THEME_TEXT);
    colour(m_dayBar, THEME_EDIT_TEXT);
    for (SECDayBox& box : m_dayBoxes)
        colour(box, THEME_EDIT_TEXT);
    for (SECDayBox& box : m_weekBoxes)
        colour(box, THEME_EDIT_TEXT);
    m_crWindow[0] = GetThemeColor(THEME_LIST_BACK);
    m_crCalendar[SECCAL_WEEK_TEXT] = GetThemeColor(THEME_TEXT);
    ShowMonth(Today());
    CreateButtons();
    CreateQuickSelectStrips();
    // Until another target is set, the calendar notifies itself.
    SetNotifyWnd(this);
    // The program's setting counts the days from 1, the base class from 0.
    SetFirstDayOfWeek(g_nFirstDayOfWeek - 1);
    // Comes last because it needs the buttons and the strips. Sizing during the window's creation
    // finds no strips yet and only lays out the rest.
    LayoutQuickSelect();
    return TRUE;
}

void CCtrlCalendar::CreateButtons()
{
    for (int index = 0; index < kButtonCount; ++index) {
        CCtrlButton& button = m_buttons[index];
        button.faceColor = GetThemeColor(THEME_LIST_BACK);
        button.painter.m_verticalLayout = true;
        button.painter.m_captionGlow = false;
        button.painter.m_reflectionHeight = 0;
        button.SetImage(GetPhraseImage(kButtonIcons[index], 0), 0);
        // In a right-to-left layout the icons keep their places and only the commands swap ends:
        // the leftmost button, index 0, then gets command 3, the next year.
        const int command = g_bRightToLeft ? kButtonCommands[kButtonCount - 1 - index] : kButtonCommands[index];
        // The empty rectangle is provisional; LayoutTitle moves the button to its place.
        button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, command);
    }
}

void CCtrlCalendar::CreateQuickSelectStrips()
{
    const auto make = [this](bool next) {
        auto strip = std::make_unique<CCtrlTabs>(FALSE);
        strip->m_crBackground = GetThemeColor(THEME_LIST_BACK);
        strip->m_bThisPeriodButtons = !next;
        strip->m_bNextPeriodButtons = next;
        // Created without WS_VISIBLE: LayoutQuickSelect alone decides when a strip shows.
        strip->Create(WS_CHILD, CRect(), this, kQuickSelectStripId);
        strip->m_bRightToLeft = g_bRightToLeft;
        return strip;
    };
    m_thisStrip = make(false);
    m_nextStrip = make(true);
}

BOOL CCtrlCalendar::PreTranslateMessage(MSG* message)
{
    // A strip's tooltip learns of the mouse only through relayed messages, so they are passed on
    // before normal dispatch. The check for null matters while the strips are not made yet.
    if (message->message >= WM_MOUSEFIRST && message->message <= WM_MOUSELAST)
        for (CCtrlTabs* const strip : {m_thisStrip.get(), m_nextStrip.get()})
            if (strip != nullptr && strip->Tip().m_hWnd != nullptr)
                strip->Tip().RelayEvent(message, false);
    return SECCalendar::PreTranslateMessage(message);
}

void CCtrlCalendar::OnSize(UINT type, int cx, int cy)
{
    SECCalendar::OnSize(type, cx, cy);
    LayoutQuickSelect();
}

void CCtrlCalendar::NavigateTo(const COleDateTime& target)
{
    // With weekdays ignored only the two limits can refuse the target. If it is not past a valid
    // maximum it must lie before the minimum, so the last branch has a valid date to show.
    if (IsDateAllowed(target, true))
        ShowMonth(target);
    else if (m_maxDate.GetStatus() == COleDateTime::valid && target > m_maxDate)
        ShowMonth(m_maxDate);
    else
        ShowMonth(m_minDate);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CCtrlCalendar::NextMonth()
{
    NavigateTo(MonthStart(m_page, 1));
}

void CCtrlCalendar::PrevMonth()
{
    // One day before the first of the month is the last day of the month before. With a minimum of
    // 15 February, going back from March aims at the end of February, which is allowed, while 1
    // February would be refused.
    NavigateTo(m_page - kOneDay);
}

void CCtrlCalendar::NextYear()
{
    NavigateTo(MonthStart(m_page, 12));
}

void CCtrlCalendar::PrevYear()
{
    NavigateTo(MonthStart(m_page, -12));
}

BOOL CCtrlCalendar::SetDateSelected(const COleDateTime& date, BOOL select)
{
    // Only adding is checked; a date that is no longer allowed can still be deselected.
    if (select && !IsDateAllowed(date, false))
        return FALSE;
    // A change by hand means the selection is no longer "this week" or the like, so the kind is
    // forgotten. Callers that select on behalf of a kind raise the flag to keep it.
    if (!m_bProgrammatic)
        m_nSelectionKind = 0;
    if (!weekMode)
        return SECCalendar::SetDateSelected(date, select);
    // In week mode one date stands for the seven days of its week, both when selecting and when
    // deselecting.
    std::vector<COleDateTime> week;
    AddWeekDates(date, nullptr, week, 0, 6);
    for (const COleDateTime& day : week)
        SECCalendar::SetDateSelected(day, select);
    return TRUE;
}

void CCtrlCalendar::InitColors()
{
    // The position in each table is the base class's colour index and the value is a theme slot.
    // If a colour count grew without a new entry here, the added colour would read slot 0.
    const int calendar[SECCAL_COLOR_COUNT] = {16, 8, 16, 15, 8, 16, 9};
    const int panel[SECPNL_COLOR_COUNT] = {1, 4, 2, 5, 2, 4, 16, 15, 2, 8};
    std::transform(std::begin(calendar), std::end(calendar), m_crCalendar, [](int slot) { return GetThemeColor(slot); });
    std::transform(std::begin(panel), std::end(panel), m_crPanel, [](int slot) { return GetThemeColor(slot); });
    m_crWindow[0] = GetThemeColor(THEME_WINDOW);
    m_crWindow[1] = GetThemeColor(THEME_TEXT);
}

CRect CCtrlCalendar::ContentRect() const
{
    CRect client;
    GetClientRect(&client);
    if (dropShadow) {
        // The shadow's strip is taken off here once, so layout and painting both leave it free.
        // The maximum keeps a very small window from giving an inverted rectangle.
        client.right = std::max(client.left, client.right - kShadow);
        client.bottom = std::max(client.top, client.bottom - kShadow);
    }
    return client;
}

int CCtrlCalendar::CaptionHeight() const
{
    return m_strCaption.IsEmpty() ? 0 : UiTextHeight;
}

int CCtrlCalendar::GridTop() const
{
    // The caption row, the title of text height plus 10, and the day bar. LayoutTitle and
    // LayoutDayBar repeat parts of this sum, so a new title height has to be changed in all three.
    return ContentRect().top + CaptionHeight() + UiTextHeight + 10 + kDayBarHeight;
}

void CCtrlCalendar::LayoutTitle()
{
    const CRect content = ContentRect();
    const int top = content.top + CaptionHeight();
    // Without a caption the cell is empty and contains no point, so HeaderCellAt cannot return it.
    m_headerCells[kCaptionCell] =
        m_strCaption.IsEmpty() ? CRect() : CRect(content.left, content.top, content.right, content.top + UiTextHeight);
    m_title.m_rect = CRect(content.left, top, content.right - 1, top + UiTextHeight + 10);
    const int side = m_title.m_rect.Height();
    // The buttons are squares of the title's height, two at each end. For a content 300 wide and a
    // title 30 high they start at 0, 30, 240 and 270, which leaves 60 to 240 for the title text.
    const int lefts[kButtonCount] = {
        content.left, content.left + side, content.right - 2 * side, content.right - side};
    for (int index = 0; index < kButtonCount; ++index) {
        if (m_buttons[index].m_hWnd != nullptr)
            m_buttons[index].MoveWindow(lefts[index], top, side, side, FALSE);
    }
    m_headerCells[kTitleCell] = CRect(lefts[1] + side, top, lefts[2], m_title.m_rect.bottom);
}

void CCtrlCalendar::LayoutDayBar()
{
    const CRect content = ContentRect();
    const int top = content.top + CaptionHeight() + UiTextHeight + 10;
    m_dayBar.m_rect = CRect(content.left, top, content.right, top + kDayBarHeight);
    const int width = content.Width() - 1;
    for (int column = 0; column <= 7; ++column) {
        // Column 0 is for the week numbers and 1 to 7 are the days. Multiplying before dividing
        // keeps rounding from adding up: a width of 100 gives edges at 0, 12, 25, 37 and so on,
        // and the last one at exactly 100.
        const CRect cell(content.left + column * width / 8, top, content.left + (column + 1) * width / 8,
                         top + kDayBarHeight);
        m_headerCells[column] = g_bRightToLeft ? Mirrored(cell, content) : cell;
    }
}

void CCtrlCalendar::LayoutDayBoxes()
{
    const CRect content = ContentRect();
    const int top = GridTop();
    // A window too low for the header gives a grid of no height, not a negative one.
    const int height = std::max(0, static_cast<int>(content.bottom) - top);
    const int width = content.Width();
    const auto columnX = [&](int column) { return column * width / 8; };
    const auto rowY = [&](int row) { return top + static_cast<int>(kRowTops[row] * height); };
    const auto place = [&](CRect& rect, int column, int row, bool throughRowEnd) {
        // A cell stops one pixel short of the next, and PaintDayLines draws the grid line in that
        // gap. With a width of 800, column 1 runs from 100 to 199 and column 2 starts at 200. The
        // week number boxes leave no gap at the row's end.
        const CRect cell(content.left + columnX(column), rowY(row), content.left + columnX(column + 1) - 1,
                         rowY(row + 1) - (throughRowEnd ? 0 : 1));
        rect = g_bRightToLeft ? Mirrored(cell, content) : cell;
    };
    for (int row = 0; row < kWeekBoxCount; ++row) {
        place(m_weekBoxes[row].m_rect, 0, row, true);
        for (int column = 0; column < 7; ++column)
            place(m_dayBoxes[BoxAt(row, column)].m_rect, column + 1, row, false);
    }
}

void CCtrlCalendar::InitFonts()
{
    LOGFONT description{};
    GetUIFont(false)->screenFont.GetLogFont(&description);
    // The old fonts are deleted before new ones are attached to the same objects, so this can run
    // more than once.
    for (CFont* font : {&m_fontTitle, &m_fontDayNames, &m_fontDays})
        font->DeleteObject();
    m_fontDays.CreateFontIndirect(&description);
    description.lfWeight = 800;
    m_fontTitle.CreateFontIndirect(&description);
    m_fontDayNames.CreateFontIndirect(&description);
}

void CCtrlCalendar::ResetDayBoxes()
{
    SECCalendar::ResetDayBoxes();
    // The boxes may now hold other dates, so what the owner said about the old ones must go.
    ResetDayInfo();
}

bool CCtrlCalendar::SelectDatesAs(const std::vector<COleDateTime>& dates, int kind)
{
    m_nSelectionKind = (kind & kKindMask) != 0 ? kind : 0;
    // SelectDates ends in SetDateSelected, which would clear the kind just stored. The flag
    // prevents that, and restoring its earlier value, not false, keeps nested calls working.
    const bool before = m_bProgrammatic;
    m_bProgrammatic = true;
    const bool done = SelectDates(dates);
    m_bProgrammatic = before;
    return done;
}

bool CCtrlCalendar::SelectDates(const std::vector<COleDateTime>& dates)
{
    // Cleared before any check, so a list with no allowed date returns false and leaves nothing
    // selected. An empty list is a plain clear and succeeds.
    ClearSelection();
    if (dates.empty())
        return true;
    if (!AnyDateAllowed(dates))
        return false;
    // The first date in the caller's order decides the month shown. Single dates that are not
    // allowed are then dropped by SetDateSelected.
    ShowMonth(dates.front());
    for (const COleDateTime& date : dates)
        SetDateSelected(date, TRUE);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    return true;
}

bool CCtrlCalendar::SelectSingleDate(const COleDateTime& date)
{
    const bool given = IsDateGiven(date);
    // The month is shown even if the weekday then rules the date out. In that case the method
    // fails and, unlike SelectDates, leaves the old selection as it was.
    if (given && IsDateAllowed(date, true))
        ShowMonth(date);
    if (given && !IsDateAllowed(date, false))
        return false;
    ClearSelection();
    if (given) {
        ShowMonth(date);
        SetDateSelected(date, TRUE);
    } else {
        // No date given is a valid request: it clears the selection and goes back to the current
        // month.
        ShowMonth(Today());
    }
    return true;
}

bool CCtrlCalendar::SelectWeekDays(const COleDateTime& date, int first, int last)
{
    std::vector<COleDateTime> dates;
    AddWeekDates(date, nullptr, dates, first, last);
    return SelectDates(dates);
}

bool CCtrlCalendar::SelectMonth(const COleDateTime& date)
{
    std::vector<COleDateTime> dates;
    AddMonthDates(date, nullptr, dates);
    return SelectDates(dates);
}

bool CCtrlCalendar::GetSelectedDates(std::vector<COleDateTime>& dates, int& kind) const
{
    CArray<COleDateTime> selected;
    SECCalendar::GetSelectedDates(selected);
    dates.assign(selected.GetData(), selected.GetData() + selected.GetSize());
    kind = m_nSelectionKind;
    return !dates.empty();
}

CString CCtrlCalendar::GetSelectionText() const
{
    std::vector<COleDateTime> dates;
    int kind = 0;
    if (!GetSelectedDates(dates, kind))
        return GetPhrase(kPleaseChoosePhrase);
    if (dates.size() == 1 && m_nMaxSelCount == 1)
        return FormatDate(dates.front(), false, true, false, nullptr);
    return FormatDates(kind, dates, false, false, kDateStyleDefault);
}

bool CCtrlCalendar::DropDisallowedDates()
{
    std::vector<COleDateTime> dates;
    int kind = 0;
    if (!GetSelectedDates(dates, kind))
        return false;
    const auto disallowed = [this](const COleDateTime& date) { return !IsDateAllowed(date, false); };
    // Leaving early matters, because selecting the same dates again would change the month shown
    // and forget the selection's kind.
    if (std::ranges::none_of(dates, disallowed))
        return true;
    std::erase_if(dates, disallowed);
    if (!SelectDates(dates))
        ClearSelection();
    // The answer is whether anything is still selected, so it is false too when nothing was
    // selected before.
    return GetSelectedCount() > 0;
}

bool CCtrlCalendar::IsWeekdayAllowed(const COleDateTime& date) const
{
    // GetDayOfWeek counts from 1 for Sunday, the list of allowed weekdays from 0.
    return IsWeekdayNumberAllowed(date.GetDayOfWeek() - 1);
}

bool CCtrlCalendar::IsWeekdayNumberAllowed(int weekday) const
{
    // An empty list allows all weekdays.
    return m_allowedWeekdays.IsEmpty() || m_allowedWeekdays.Find(weekday) >= 0;
}

bool CCtrlCalendar::IsDateAllowed(const COleDateTime& date, bool ignoreWeekdays) const
{
    if (!ignoreWeekdays && !IsWeekdayAllowed(date))
        return false;
    // Both limits are inclusive and are compared with their time of day: a maximum at midnight
    // admits that day's midnight but not its noon.
    if (m_minDate.GetStatus() == COleDateTime::valid && date < m_minDate)
        return false;
    if (m_maxDate.GetStatus() != COleDateTime::valid)
        return true;
    return date <= m_maxDate;
}

bool CCtrlCalendar::AnyDateAllowed(const std::vector<COleDateTime>& dates) const
{
    return std::ranges::any_of(dates, [this](const COleDateTime& date) { return IsDateAllowed(date, false); });
}

void CCtrlCalendar::SetDateRange(const COleDateTime& minimum, const COleDateTime& maximum, const CDataEnums& weekdays)
{
    // Whether today lies in the range is one of the conditions for the quick-select strips, so the
    // new limits can show or hide them.
    const bool quickSelectBefore = HasQuickSelect();
    m_minDate = minimum;
    m_maxDate = maximum;
    m_allowedWeekdays = weekdays;
    // When no selection is left to show, the calendar opens at the earliest allowed month.
    if (!DropDisallowedDates() && m_minDate.GetStatus() == COleDateTime::valid)
        ShowMonth(m_minDate);
    if (HasQuickSelect() != quickSelectBefore)
        LayoutQuickSelect();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CCtrlCalendar::SetCaption(const CString& text)
{
    const bool emptyBefore = m_strCaption.IsEmpty();
    m_strCaption = text;
    // Only gaining or losing the caption row moves the rest; another text of the same row needs
    // just a repaint.
    if (m_strCaption.IsEmpty() != emptyBefore)
        LayoutQuickSelect();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CCtrlCalendar::ResetDayInfo()
{
    // The colours go too: the boxes may show other dates once the owner is asked again.
    for (CDayInfo& info : m_dayInfos) {
        info.note.Empty();
        // The next painting of the box asks the owner again.
        info.asked = false;
        info.textColor = CDataColor(kNoColor);
        info.background.SetSingle(CDataColor(kNoColor));
    }
    if ((m_dwBehavior & SECBM_APPLY_TO_BOXES) != 0)
        ApplyBehaviorToBoxes();
}

CCtrlCalendar& CCtrlCalendar::SetMaxSelCount(int count)
{
    m_nMaxSelCount = count;
    return *this;
}

bool CCtrlCalendar::HasQuickSelect() const
{
    // The strips lie in the caption row, so there are none without a caption. They also need a
    // calendar that takes several days and a range that includes today, whatever weekday it is.
    return quickSelect && m_nMaxSelCount > 1 && !m_strCaption.IsEmpty() && IsDateAllowed(Today(), true);
}

void CCtrlCalendar::LayoutQuickSelect()
{
    // The setters can be called before the window exists; Create does the layout then.
    if (m_hWnd == nullptr)
        return;
    // The strips are placed by the buttons and the caption cell, so these must be up to date
    // first.
    RecalcLayout();
    if (!m_thisStrip || !m_nextStrip)
        return;
    if (!HasQuickSelect()) {
        m_thisStrip->ShowWindow(SW_HIDE);
        m_nextStrip->ShowWindow(SW_HIDE);
        return;
    }
    CRect leftmost;
    CRect rightmost;
    m_buttons[0].GetWindowRect(&leftmost);
    m_buttons[kButtonCount - 1].GetWindowRect(&rightmost);
    ScreenToClient(&leftmost);
    ScreenToClient(&rightmost);
    const CRect& row = m_headerCells[kCaptionCell];
    // A row lower than the strip gives a negative offset: with a row of 20 the 24 pixel strip
    // starts 2 above it and ends 2 below.
    const int top = row.top + (row.Height() - kQuickSelectHeight) / 2;
    // Today's strip on the reading side's start, the next period's at its end.
    const int atLeft = leftmost.left;
    const int atRight = rightmost.right - kQuickSelectWidth;
    const int thisLeft = g_bRightToLeft ? atRight : atLeft;
    const int nextLeft = g_bRightToLeft ? atLeft : atRight;
    m_thisStrip->SetWindowPos(nullptr, thisLeft, top, kQuickSelectWidth, kQuickSelectHeight,
        SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_nextStrip->SetWindowPos(nullptr, nextLeft, top, kQuickSelectWidth, kQuickSelectHeight,
        SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CCtrlCalendar::QuickSelect(int kind)
{
    // Holds back the drawing while the month and the selection change several times.
    CGrfxSetRedraw redraw(m_hWnd);
    m_nSelectionKind = kind;
    const bool before = m_bProgrammatic;
    // Keeps the kind stored above through the SetDateSelected calls below.
    m_bProgrammatic = true;
    const COleDateTime today = Today();
    switch (kind) {
    case kRelativeToday: SelectSingleDate(today); break;
    case kRelativeTomorrow: SelectSingleDate(today + kOneDay); break;
    case kRelativeThisWeek: SelectWeekDays(today, 0, 6); break;
    case kRelativeNextWeek: SelectWeekDays(today + kOneWeek, 0, 6); break;
    case kRelativeThisMonth: SelectMonth(today); break;
    // Starts from the first of the month, because a day such as the 31st may not exist in the next
    // one.
    case kRelativeNextMonth: SelectMonth(MonthStart(today, 1)); break;
    default: break;
    }
    m_bProgrammatic = before;
}

LRESULT CCtrlCalendar::OnQuickSelect(UINT message)
{
    static constexpr int kinds[] = {kRelativeToday, kRelativeTomorrow, kRelativeThisWeek,
                                    kRelativeNextWeek, kRelativeThisMonth, kRelativeNextMonth};
    // The table follows the order of the message numbers, and the message map passes only the
    // range from today to next month, which keeps the index inside it.
    QuickSelect(kinds[message - WM_APP_QUICK_SELECT_TODAY]);
    return 0;
}

void CCtrlCalendar::ClampToRange(COleDateTime& first, COleDateTime& last) const
{
    // A span wholly outside the range comes out with first after last, and the callers' loops then
    // do nothing.
    if (m_minDate.GetStatus() == COleDateTime::valid && first < m_minDate)
        first = m_minDate;
    if (m_maxDate.GetStatus() == COleDateTime::valid && last > m_maxDate)
        last = m_maxDate;
}

bool CCtrlCalendar::SelectWeekRow(int row, bool select)
{
    if (row < 0 || row >= kWeekBoxCount)
        return false;
    // A changed count is how the callers learn that something was selected. OnLButtonDown takes
    // "no change" as a sign that the row was selected already, and deselects it.
    const int before = GetSelectedCount();
    COleDateTime first = AtStartOfDay(m_dayBoxes[BoxAt(row, 0)].m_date);
    // Seven days less a minute: from Monday 00:00 to Sunday 23:59, so the loop meets seven
    // midnights and not the next Monday's.
    COleDateTime last = first + kOneWeek - kOneMinute;
    ClampToRange(first, last);
    for (COleDateTime day = first; day <= last; day += kOneDay)
        SetDateSelected(day, select);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    return GetSelectedCount() != before;
}

bool CCtrlCalendar::SelectWeekdayColumn(int weekday, bool select)
{
    if (weekday < 0 || weekday > 6)
        return false;
    const int before = GetSelectedCount();
    COleDateTime first = m_page;
    COleDateTime last = MonthStart(m_page, 1) - kOneMinute;
    ClampToRange(first, last);
    // Moves to the first matching day, after which whole weeks are added. In a month that starts
    // on a Wednesday, weekday 1 is first met on the 6th, then on the 13th, 20th and 27th.
    while (first <= last && first.GetDayOfWeek() - 1 != weekday)
        first += kOneDay;
    for (COleDateTime day = first; day <= last; day += kOneWeek)
        SetDateSelected(day, select);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    return GetSelectedCount() != before;
}

int CCtrlCalendar::WeekdayOfColumn(int column)
{
    // Gives 0 for Sunday. With a first day setting of 2, column 1 is (1 + 2 - 2 + 7) % 7 = 1,
    // Monday, and column 7 is 14 % 7 = 0, Sunday.
    return (column + g_nFirstDayOfWeek - 2 + 7) % 7;
}

int CCtrlCalendar::HeaderCellAt(CPoint point) const
{
    for (int cell = 0; cell < kHeaderCellCount; ++cell) {
        if (m_headerCells[cell].PtInRect(point))
            return cell;
    }
    return -1;
}

int CCtrlCalendar::WeekRowAt(CPoint point) const
{
    for (int row = 0; row < kWeekBoxCount; ++row) {
        if (m_weekBoxes[row].m_rect.PtInRect(point))
            return row;
    }
    return -1;
}

void CCtrlCalendar::SelectRangeByClick(COleDateTime first, COleDateTime last, bool modifier)
{
    // Tested before the clearing, so a click on a caption without dates keeps the selection.
    if (first.GetStatus() != COleDateTime::valid || last.GetStatus() != COleDateTime::valid)
        return;
    if (!modifier)
        ClearSelection();
    ClampToRange(first, last);
    bool anyNew = false;
    for (COleDateTime day = AtStartOfDay(first); day <= last; day += kOneDay) {
        // The call stands before the "or", so it is made for each day even after the first one
        // succeeded.
        if (IsDateAllowed(day, false) && !IsDateSelected(day))
            anyNew = SetDateSelected(day, TRUE) || anyNew;
    }
    // With Ctrl or Shift the click is a toggle: it fills in the missing days, and only when there
    // were none to add does it take the whole span out.
    if (modifier && !anyNew) {
        for (COleDateTime day = AtStartOfDay(first); day <= last; day += kOneDay) {
            if (IsDateAllowed(day, false))
                SetDateSelected(day, FALSE);
        }
    }
    // Makes OnLButtonUp treat the click as a finished selection and send the notice.
    m_bMouseSelecting = TRUE;
}

void CCtrlCalendar::OnLButtonDown(UINT flags, CPoint point)
{
    CGrfxSetRedraw redraw(m_hWnd);
    // Minus one means that no drag over the header or the week numbers is under way; OnMouseMove
    // tests for it.
    m_nPressedColumn = m_nLastColumn = m_nPressedRow = m_nLastRow = -1;
    const bool modifier = (flags & (MK_CONTROL | MK_SHIFT)) != 0;
    const bool multiDay = m_nMaxSelCount > 1;
    const int cell = HeaderCellAt(point);
    const int row = WeekRowAt(point);
    if (multiDay && cell == kTitleCell) {
        SelectRangeByClick(m_page, MonthStart(m_page, 1) - kOneMinute, modifier);
    } else if (multiDay && cell == kCaptionCell) {
        SelectRangeByClick(captionFrom, captionTo, modifier);
    } else if (multiDay && cell >= 1 && cell <= 7 && IsWeekdayNumberAllowed(WeekdayOfColumn(cell))) {
        m_nPressedColumn = m_nLastColumn = cell;
        if (!modifier)
            ClearSelection();
        // A column that gains no day was selected already, so a click with Ctrl or Shift takes it
        // out.
        if (!SelectWeekdayColumn(WeekdayOfColumn(cell), true))
            SelectWeekdayColumn(WeekdayOfColumn(cell), false);
        m_bMouseSelecting = TRUE;
    } else if (multiDay && row >= 0) {
        m_nPressedRow = m_nLastRow = row;
        if (!modifier)
            ClearSelection();
        if (!SelectWeekRow(row, true))
            SelectWeekRow(row, false);
        m_bMouseSelecting = TRUE;
    } else if (multiDay && cell == kWeekCell) {
        if (!modifier)
            ClearSelection();
        bool changed = false;
        for (int each = 0; each < kWeekBoxCount; ++each)
            changed = SelectWeekRow(each, true) || changed;
        // Runs only if the loop above added nothing, which makes the corner cell toggle the whole
        // grid.
        for (int each = 0; !changed && each < kWeekBoxCount; ++each)
            SelectWeekRow(each, false);
        m_bMouseSelecting = TRUE;
    } else {
        // Day boxes, and any click in a calendar that takes a single day, are left to the base
        // class.
        SECCalendar::OnLButtonDown(flags, point);
    }
}

void CCtrlCalendar::DragWeekdayColumns(int column, bool shift)
{
    // A barred weekday under the pointer is ignored and the last valid column stays in force.
    if (column == m_nLastColumn || !IsWeekdayNumberAllowed(WeekdayOfColumn(column)))
        return;
    m_nLastColumn = column;
    if (!shift)
        ClearSelection();
    // Covers the columns between the pressed one and the pointer in either direction; barred
    // weekdays among them are refused day by day in SetDateSelected.
    for (int each = std::min(column, m_nPressedColumn); each <= std::max(column, m_nPressedColumn); ++each)
        SelectWeekdayColumn(WeekdayOfColumn(each), true);
}

void CCtrlCalendar::DragWeekRows(int row, bool shift)
{
    if (row == m_nLastRow)
        return;
    m_nLastRow = row;
    // The selection is rebuilt for each new row, so drawing the drag back drops the rows it has
    // left. Shift keeps what was there.
    if (!shift)
        ClearSelection();
    for (int each = std::min(row, m_nPressedRow); each <= std::max(row, m_nPressedRow); ++each)
        SelectWeekRow(each, true);
}

void CCtrlCalendar::DragDays(const COleDateTime& hovered, bool shift)
{
    if (!shift)
        ClearSelection();
    const bool forward = hovered > m_anchor;
    COleDateTime first = AtStartOfDay(forward ? m_anchor : hovered);
    COleDateTime last = AtStartOfDay(forward ? hovered : m_anchor);
    int lowest = 1;
    int highest = 7;
    if (forward) {
        // A forward drag selects a block of the grid: the same weekdays in every week it crosses.
        lowest = std::min(GetDayOfWeekFromFirst(m_anchor), GetDayOfWeekFromFirst(hovered));
        highest = std::max(GetDayOfWeekFromFirst(m_anchor), GetDayOfWeekFromFirst(hovered));
        // The ends are widened to the block's first and last weekday. With weeks from Monday, a
        // drag from Wednesday the 8th to Tuesday the 14th has positions 3 and 2: first becomes the
        // 7th, last the 15th, and the 7th, 8th, 14th and 15th are selected. A backward drag takes
        // all days between its ends.
        first -= COleDateTimeSpan(static_cast<double>(GetDayOfWeekFromFirst(first) - lowest));
        last += COleDateTimeSpan(static_cast<double>(highest - GetDayOfWeekFromFirst(last)));
    }
    int taken = 0;
    // The walk runs from the earliest day on, so the limit on the count cuts off the latest days.
    for (COleDateTime day = first; day <= last && taken < m_nMaxSelCount; day += kOneDay) {
        const int position = GetDayOfWeekFromFirst(day);
        if (position >= lowest && position <= highest) {
            SetDateSelected(day, TRUE);
            ++taken;
        }
    }
}

void CCtrlCalendar::OnMouseMove(UINT flags, CPoint point)
{
    SECCalendar::OnMouseMove(flags, point);
    // Without the capture no message would tell that the pointer has left, and the last day would
    // stay highlighted. During a selection the capture belongs to the drag, and OnLButtonUp
    // releases it.
    if (hotTracking && !m_bMouseSelecting) {
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(point) && GetCapture() != this)
            SetCapture();
        else if (!client.PtInRect(point) && GetCapture() == this)
            ReleaseCapture();
    }
    const bool ctrl = (flags & MK_CONTROL) != 0;
    const bool shift = (flags & MK_SHIFT) != 0;
    // Only the horizontal position counts here, so the pointer may leave the day bar without
    // breaking the drag. The drag over week rows below looks only at the vertical one.
    if (m_nPressedColumn >= 0 && m_bMouseSelecting && !ctrl) {
        for (int column = 1; column <= 7; ++column) {
            const CRect& cell = m_headerCells[column];
            if (point.x >= cell.left && point.x < cell.right && column != m_nLastColumn)
                DragWeekdayColumns(column, shift);
        }
        return;
    }
    if (m_nPressedRow >= 0 && m_bMouseSelecting && !ctrl) {
        for (int row = 0; row < kWeekBoxCount; ++row) {
            const CRect& box = m_weekBoxes[row].m_rect;
            if (point.y >= box.top && point.y < box.bottom)
                DragWeekRows(row, shift);
        }
        return;
    }
    const SECDayBox* const box = DayBoxFromPoint(point);
    // The zero date stands for no day under the pointer.
    const COleDateTime hovered = box != nullptr ? box->m_date : COleDateTime(0.0);
    const bool changed = hovered != m_hovered;
    m_hovered = hovered;
    if (changed && hotTracking)
        Invalidate(FALSE);
    // Acts only when the pointer reaches another day, so the selection is not rebuilt for each
    // small move.
    if (changed && m_bMouseSelecting && (flags & MK_LBUTTON) != 0 && !ctrl && IsDateGiven(m_anchor) && IsDateGiven(hovered))
        DragDays(hovered, shift);
}

void CCtrlCalendar::OnLButtonUp(UINT, CPoint)
{
    if (!m_bMouseSelecting)
        return;
    m_bMouseSelecting = FALSE;
    m_pPressedBox = nullptr;
    // Without an anchor later moves cannot extend the finished selection.
    m_anchor.SetStatus(COleDateTime::null);
    if (GetCapture() == this)
        ReleaseCapture();
    if (GetSelectedCount() > 0 && (m_dwBehavior & SECBM_NOTIFY_SELECTED) != 0) {
        // Posted, not sent, so the receiver runs after this handler has returned and may even
        // close the calendar.
        if (CWnd* const target = GetNotifyWnd())
            ::PostMessage(target->GetSafeHwnd(), WM_APP_CALENDAR_SELECTED, 0, 0);
    }
}

BOOL CCtrlCalendar::OnMouseWheel(UINT, short delta, CPoint)
{
    // Turning the wheel away from the user goes back in time, one month for each step.
    int steps = WheelSteps(delta);
    for (; steps > 0; --steps)
        PrevMonth();
    for (; steps < 0; ++steps)
        NextMonth();
    return TRUE;
}

// These empty handlers keep right clicks and keys from the base class.
void CCtrlCalendar::OnRButtonDown(UINT, CPoint) {}

void CCtrlCalendar::OnRButtonUp(UINT, CPoint) {}

void CCtrlCalendar::OnKeyDown(UINT, UINT, UINT) {}

void CCtrlCalendar::OnKeyUp(UINT, UINT, UINT) {}

BOOL CCtrlCalendar::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing it first would only cause flicker.
    return TRUE;
}

bool CCtrlCalendar::IsBoxDisabled(int box) const
{
    const SECDayBox& day = m_dayBoxes[box];
    // Days of the neighbouring months count as disabled too, even if they lie in the allowed
    // range.
    return !day.m_bThisPage || !IsDateAllowed(day.m_date, false);
}

bool CCtrlCalendar::IsBoxSelected(int row, int column) const
{
    // A position off the grid counts as not selected, so PaintSelectionOutline can ask for
    // neighbours without checks and closes the outline at the grid's border.
    return row >= 0 && row < kWeekBoxCount && column >= 0 && column < 7 && m_dayBoxes[BoxAt(row, column)].m_bSelected;
}

CString CCtrlCalendar::HolidayNames(const COleDateTime& date)
{
    CVantorDoc* const document = GetCurrentDoc();
    CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    auto* const holidays = school != nullptr ? dynamic_cast<CObjsHolidays*>(school->GetObjs(kKindHoliday)) : nullptr;
    if (holidays == nullptr)
        return CString();
    const CDataObjs found = holidays->CollectForDate(date, false);
    // The names are joined by line breaks, which PaintDayTexts splits again. Without a document, a
    // school or holidays the result is empty.
    CString names;
    for (int index = 0; index < found.GetCount(); ++index) {
        if (!names.IsEmpty())
            names += L"\n";
        names += found.GetPtrAt(index)->m_pObj->m_strName;
    }
    return names;
}

void CCtrlCalendar::FitFonts()
{
    const CString face = CGrfxFontDesc().face;
    const auto font = [&face](int size, bool bold) { return GetGrfxFont(size, face, bold, false, false, false, 0); };
    CClientDC measuring(this);
    const CRect content = ContentRect();
    // The fit measures the height of a W at the sizes it tries against the height the grid has.
    // Its result and the fonts below are what the day painting works with, so this runs first in
    // each paint.
    m_fit = CCtrlCalendarFontFit::Fit(static_cast<int>(content.bottom) - GridTop(), askOwner,
        [&](int size, bool bold) { return static_cast<int>(font(size, bold)->GetCharSize(&measuring, L'W').cy); });
    m_pDayFont = font(m_fit.big, false);
    m_pDayBoldFont = font(m_fit.big, true);
    m_pSmallBoldFont = font(m_fit.small, true);
    m_pSmallerBoldFont = font(m_fit.small - 10, true);
}

void CCtrlCalendar::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    FitFonts();
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    Gdiplus::Graphics graphics(dc.m_pDC->GetSafeHdc());
    Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
    dc.SetBkMode(TRANSPARENT);
    dc.FillRect(client.left, client.top, client.right, client.bottom, GetThemeColor(THEME_CELL_BACK));
    PaintCaption(dc);
    PaintTitle(dc);
    PaintDayBar(dc);
    PaintWeekNumbers(dc);
    // Read once, so that all boxes compare with the same day even if midnight passes during the
    // paint.
    const COleDateTime today = Today();
    for (int box = 0; box < kDayBoxCount; ++box)
        PaintDay(dc, box, today);
    // Drawn after the days, whose fills would otherwise cover the frame.
    PaintOuterLines(dc);
    PaintShadow(dc);
    // The graphics object is a local destroyed before the drawing context, which must not keep
    // hold of it.
    dc.RestoreGraphics(previous);
}

void CCtrlCalendar::PaintCaption(CGrfxDC& dc)
{
    if (m_strCaption.IsEmpty())
        return;
    CRect row = m_headerCells[kCaptionCell];
    dc.FillRect(row.left, row.top, row.right, row.bottom, GetThemeColor(THEME_LIST_BACK));
    dc.SelectFont(&m_fontTitle);
    dc.SetTextColor(m_crCalendar[SECCAL_TITLE_TEXT]);
    dc.m_pDC->DrawText(m_strCaption, &row, TextFlags(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS));
}

void CCtrlCalendar::PaintTitle(CGrfxDC& dc)
{
    // The panel paints without text; the month is drawn below, centred between the buttons.
    m_title.Paint(*dc.m_pDC, CString());
    CRect text = m_headerCells[kTitleCell];
    dc.SelectFont(&m_fontTitle);
    dc.SetTextColor(m_crCalendar[SECCAL_TITLE_TEXT]);
    dc.m_pDC->DrawText(FormatMonthYear(m_page, false), &text,
                       TextFlags(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS));
}

void CCtrlCalendar::PaintDayBar(CGrfxDC& dc)
{
    const CRect& bar = m_dayBar.m_rect;
    dc.FillRect(bar.left, bar.top, bar.right, bar.bottom, m_crPanel[SECPNL_BACKGROUND]);
    dc.SelectFont(&m_fontDayNames);
    dc.SetTextColor(m_dayBar.m_crText);
    for (int column = 0; column <= 7; ++column) {
        // The day names are consecutive phrases from Sunday on, so weekday 1 reads phrase 214.
        const CString name = column == kWeekCell ? GetPhrase(kWeekPhrase)
                                                 : GetPhrase(kFirstDayNamePhrase + WeekdayOfColumn(column));
        CRect cell = m_headerCells[column];
        if (dc.GetTextExtent(name).cx <= cell.Width())
            dc.m_pDC->DrawText(name, &cell, TextFlags(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
        else
            DrawTextWithNote(dc.m_pDC, name, cell, TextFlags((g_bRightToLeft ? DT_RIGHT : DT_LEFT) | DT_VCENTER), 0);
    }
}

void CCtrlCalendar::PaintWeekNumbers(CGrfxDC& dc)
{
    dc.SelectFont(&m_fontDayNames);
    dc.SetTextColor(GetThemeColor(THEME_TEXT));
    for (int row = 0; row < kWeekBoxCount; ++row) {
        CRect box = m_weekBoxes[row].m_rect;
        dc.FillRect(box.left, box.top, box.right, box.bottom, m_crPanel[SECPNL_BACKGROUND]);
        // The first day of the row decides the number for the whole row.
        const CString number(std::to_wstring(GetWeekNumber(m_dayBoxes[BoxAt(row, 0)].m_date)).c_str());
        dc.m_pDC->DrawText(number, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CCtrlCalendar::PaintDay(CGrfxDC& dc, int box, const COleDateTime& today)
{
    const SECDayBox& day = m_dayBoxes[box];
    CDayInfo& info = m_dayInfos[box];
    // Filled in before the owner is asked, since its answer depends on the date and the cell.
    info.date = day.m_date;
    info.cell = day.m_rect;
    const bool isToday = IsSameDay(day.m_date, today);
    const bool disabled = IsBoxDisabled(box);
    const bool hovered = hotTracking && !disabled && IsSameDay(day.m_date, m_hovered);
    if (askOwner && !info.asked) {
        // Set before the message goes out, so a repaint during the owner's handling does not ask
        // again. It is sent and not posted, because the colours and the note are needed a few
        // lines further on.
        info.asked = true;
        CWnd* const owner = GetOwner() != nullptr ? GetOwner() : GetParent();
        if (owner != nullptr)
            owner->SendMessage(WM_APP_CALENDAR_DAY_INFO, reinterpret_cast<WPARAM>(&info), 0);
    }
    const CRect& cell = info.cell;
    // A first colour of kNoColor means that the owner gave no background.
    const bool coloured = info.background.GetSize() > 0 && info.background[0].DiffersFromRgb(kNoColor);
    if (hovered) {
        CDataColors colours(CDataColor(GetThemeColor(THEME_GRADIENT_LIGHT)));
        if (coloured) {
            // A copy is lightened, so the owner's colours are unchanged when the pointer moves on.
            colours = info.background;
            colours.LightenAll(20);
        }
        FillGradientColors(dc.m_pDC, cell.left, cell.top, cell.right + 1, cell.bottom + 1, &colours, true);
    } else if (coloured) {
        FillGradientColors(dc.m_pDC, cell.left, cell.top, cell.right + 1, cell.bottom + 1, &info.background, true);
    }
    COLORREF text = hovered ? GetThemeColor(THEME_WHITE) : GetThemeColor(THEME_EDIT_TEXT);
    // The fill is left out when grid lines and an outline together already mark the day, and the
    // highlight under the pointer takes precedence over it.
    if (day.m_bSelected && (!selectionOutline || !gridLines) && !hovered) {
        const int left = g_bRightToLeft && box % 7 == 6 ? cell.left - 1 : cell.left;
        dc.FillRect(left, cell.top, cell.right, cell.bottom, GetThemeColor(THEME_PANE_BACK));
        text = GetThemeColor(THEME_EDIT_TEXT);
    }
    // The later assignment wins: the owner's colour goes before the disabled one, and that before
    // the colours for selection and pointer.
    if (disabled)
        text = GetThemeColor(THEME_TEXT_ACCENT);
    if (info.textColor.DiffersFromRgb(kNoColor))
        text = info.textColor.GetRgb();
    dc.SetTextColor(text);
    if (m_fit.showNumbers)
        PaintDayTexts(dc, box, isToday);
    PaintDayLines(dc, box);
    if (selectionOutline && day.m_bSelected)
        PaintSelectionOutline(dc, box);
    if (isToday) {
        dc.DrawCircleMark(cell.left, cell.top - 1, cell.right, cell.bottom, 100, 2,
                          Gdiplus::Color::MakeARGB(64, 220, 0, 0), Gdiplus::Color::MakeARGB(128, 255, 0, 0));
    }
}

void CCtrlCalendar::PaintDayTexts(CGrfxDC& dc, int box, bool today)
{
    CDayInfo& info = m_dayInfos[box];
    const CRect& cell = info.cell;
    CFont* const numberFont = &(today ? m_pDayBoldFont : m_pDayFont)->screenFont;
    CFont* const namesFont = &m_pSmallerBoldFont->screenFont;
    const CString number(std::to_wstring(info.date.GetDay()).c_str());
    CString names = HolidayNames(info.date);
    dc.SelectFont(numberFont);
    const int numberHeight = dc.GetTextExtent(number).cy;
    std::vector<CString> lines;
    // For "A\nB" the first turn takes A and sets start to 2; the second finds no break, takes B
    // and sets start to 4, past the length of 3, which ends the loop.
    for (int start = 0; !names.IsEmpty() && start <= names.GetLength();) {
        const int end = names.Find(L'\n', start);
        lines.push_back(names.Mid(start, (end < 0 ? names.GetLength() : end) - start));
        start = end < 0 ? names.GetLength() + 1 : end + 1;
    }
    dc.SelectFont(namesFont);
    const int lineHeight = dc.GetTextExtent(L"W", 1).cy;
    int namesWidth = 0;
    for (const CString& line : lines)
        namesWidth = std::max<int>(namesWidth, dc.GetTextExtent(line).cx);
    int block = numberHeight + static_cast<int>(lines.size()) * lineHeight;
    bool withNote = !info.note.IsEmpty() && m_fit.fits;
    bool twoLine = false;
    // The names are shown all or not at all. A number 14 high and two names of 10 make 34; in a
    // cell of 30 both names and the note are dropped and the number stands alone.
    if (block > cell.Height()) {
        lines.clear();
        block = numberHeight;
        withNote = false;
    } else if (withNote) {
        const int centre = (cell.top + cell.bottom) / 2;
        // In a cell 60 high, a block of 30 and a note of 20 fit together, but under the centred
        // block the note would end at 30 + 15 + 20 = 65. So the block moves to the top and the
        // note to the bottom.
        if (block + m_fit.noteHeight > cell.Height())
            withNote = false;
        else if (centre + block / 2 + m_fit.noteHeight >= cell.bottom)
            twoLine = true;
    }
    const int top = twoLine ? static_cast<int>(cell.top) : (cell.top + cell.bottom) / 2 - block / 2;
    CRect numberRect(cell.left, top, cell.right, top + numberHeight);
    dc.SelectFont(numberFont);
    dc.m_pDC->DrawText(number, &numberRect, TextFlags(DT_CENTER | DT_TOP | DT_SINGLELINE));
    // Names too wide for the cell start at the reading edge, so that their beginning stays
    // visible.
    const UINT namesAlign = namesWidth > cell.Width() ? (g_bRightToLeft ? DT_RIGHT : DT_LEFT) : DT_CENTER;
    dc.SelectFont(namesFont);
    int lineTop = numberRect.bottom;
    for (const CString& line : lines) {
        DrawTextWithNote(dc.m_pDC, line, CRect(cell.left, lineTop, cell.right, lineTop + lineHeight),
                         TextFlags(namesAlign | DT_TOP), 0);
        lineTop += lineHeight;
    }
    // Emptied first, so that no rectangle of an earlier paint remains when the note is not drawn.
    info.noteRect.SetRectEmpty();
    if (withNote) {
        info.noteRect = twoLine ? CRect(cell.left, cell.bottom - m_fit.noteHeight, cell.right, cell.bottom)
                                : CRect(cell.left, top + block, cell.right, cell.bottom);
        PaintNote(dc, info);
    }
}

void CCtrlCalendar::PaintNote(CGrfxDC& dc, CDayInfo& info)
{
    dc.SelectFont(&m_pSmallBoldFont->screenFont);
    const SIZE extent = dc.GetTextExtent(info.note);
    const int centre = (info.noteRect.left + info.noteRect.right) / 2;
    CRect badge(centre - extent.cx / 2, info.noteRect.top, centre - extent.cx / 2 + extent.cx,
                info.noteRect.top + extent.cy);
    badge.InflateRect(7, 4);
    // The badge grows by 7 and 4 pixels around the text but is cut back to the note's area, so its
    // upper margin is lost and it cannot run into the texts above.
    badge.IntersectRect(&badge, &info.noteRect);
    PaintStatusBadge(dc.m_pDC, &badge, 100, false, false);
    dc.m_pDC->DrawText(info.note, &badge, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CCtrlCalendar::PaintDayLines(CGrfxDC& dc, int box)
{
    const CRect& cell = m_dayInfos[box].cell;
    CPen pen(PS_SOLID, 1, GetThemeColor(THEME_LINE));
    CGdiObject* const before = dc.SelectObject(&pen);
    if (gridLines) {
        // Each cell draws only its right and bottom line; its neighbours supply the others. LineTo
        // leaves out the end point, hence the added pixel.
        dc.MoveTo(cell.right, cell.top);
        dc.LineTo(cell.right, cell.bottom + 1);
        dc.MoveTo(cell.left, cell.bottom);
        dc.LineTo(cell.right + 1, cell.bottom);
    }
    // The first day of a row also draws the line beside the week number, which lies to the right
    // in a right-to-left layout, and the one under it.
    if (headerLines && box % 7 == 0) {
        const CRect client = ContentRect();
        const bool lastRow = box / 7 == kWeekBoxCount - 1;
        const int x = g_bRightToLeft ? static_cast<int>(cell.right) : cell.left - 1;
        dc.MoveTo(x, cell.top - 1);
        dc.LineTo(x, cell.bottom + (lastRow && !outerFrame ? 1 : 0));
        if (!lastRow || outerFrame) {
            dc.MoveTo(x, cell.bottom);
            dc.LineTo(g_bRightToLeft ? static_cast<int>(client.right) : client.left - 1, cell.bottom);
        }
    }
    // The day bar's separators are drawn once, together with the first box.
    if (headerLines && box == 0) {
        const CRect& bar = m_dayBar.m_rect;
        for (int column = 0; column < 7; ++column) {
            const int x = g_bRightToLeft ? static_cast<int>(m_headerCells[column].left) - 1
                                         : static_cast<int>(m_headerCells[column].right);
            dc.MoveTo(x, bar.bottom);
            dc.LineTo(x, bar.top - 1);
        }
        dc.MoveTo(bar.right - 1, bar.bottom);
        dc.LineTo(bar.right - 1, bar.top - 1);
    }
    // The pen is a local and must be out of the context before it is destroyed.
    dc.SelectObject(before);
}

void CCtrlCalendar::PaintSelectionOutline(CGrfxDC& dc, int box)
{
    const int row = box / 7;
    const int column = box % 7;
    const int width = gridLines ? 2 : 1;
    const COLORREF colour = GetThemeColor(gridLines ? THEME_LINE : THEME_FRAME_OR_SOFT);
    CRect outline = m_dayInfos[box].cell;
    // Without grid lines the outline grows into the gap between cells, so that the outlines of
    // adjoining days meet.
    if (width == 1) {
        outline.bottom += 1;
        if (row > 0)
            outline.top -= 1;
        if (!g_bRightToLeft)
            outline.right += 1;
        else {
            if (column != 0)
                outline.right += 1;
            if (column == 6)
                outline.left -= 1;
        }
    }
    // The neighbours on the screen's left and right, which are the week's later and earlier days
    // in a right-to-left layout.
    const int leftColumn = g_bRightToLeft ? column + 1 : column - 1;
    const int rightColumn = g_bRightToLeft ? column - 1 : column + 1;
    const bool up = IsBoxSelected(row - 1, column);
    const bool down = IsBoxSelected(row + 1, column);
    const bool left = IsBoxSelected(row, leftColumn);
    const bool right = IsBoxSelected(row, rightColumn);
    const auto bar = [&](int l, int t, int r, int b) { dc.FillRect(l, t, r, b, colour); };
    // A side is drawn only where the neighbour is not selected, so adjoining days share one
    // outline.
    if (!up)
        bar(outline.left, outline.top, outline.right, outline.top + width);
    if (!down)
        bar(outline.left, outline.bottom - width, outline.right, outline.bottom);
    if (!left)
        bar(outline.left, outline.top, outline.left + width, outline.bottom);
    if (!right)
        bar(outline.right - width, outline.top, outline.right, outline.bottom);
    // Inner corners: with the days above and to the left selected but not the one between them,
    // neither side is drawn here, and this small square joins the neighbours' edges.
    if (up && left && !IsBoxSelected(row - 1, leftColumn))
        bar(outline.left, outline.top, outline.left + width, outline.top + width);
    if (up && right && !IsBoxSelected(row - 1, rightColumn))
        bar(outline.right - width, outline.top, outline.right, outline.top + width);
    if (down && left && !IsBoxSelected(row + 1, leftColumn))
        bar(outline.left, outline.bottom - width, outline.left + width, outline.bottom);
    if (down && right && !IsBoxSelected(row + 1, rightColumn))
        bar(outline.right - width, outline.bottom - width, outline.right, outline.bottom);
}

void CCtrlCalendar::PaintOuterLines(CGrfxDC& dc)
{
    const CRect content = ContentRect();
    const CRect& title = m_title.m_rect;
    const CRect& bar = m_dayBar.m_rect;
    const COLORREF colour = GetThemeColor(THEME_LINE);
    if (headerLines) {
        // The day bar begins where the title ends, so the two lines lie next to each other and
        // look like one of two pixels.
        dc.FillRect(content.left, title.bottom - 1, content.right, title.bottom, colour);
        dc.FillRect(content.left, bar.top, content.right, bar.top + 1, colour);
    }
    if (outerFrame) {
        dc.DrawFrame(title, colour, 1);
        dc.DrawFrame(CRect(content.left, title.bottom, content.right, content.bottom), colour, 1);
    }
}

void CCtrlCalendar::PaintShadow(CGrfxDC& dc)
{
    if (!dropShadow)
        return;
    CRect client;
    GetClientRect(&client);
    const CRect content = ContentRect();
    // The strips beside the content take the window colour, so the calendar seems to lie on the
    // window with only the shadow between.
    dc.FillRect(content.right, client.top, client.right, client.bottom, GetThemeColor(THEME_WINDOW));
    dc.FillRect(client.left, content.bottom, client.right, client.bottom, GetThemeColor(THEME_WINDOW));
    const bool dark = CurrentThemeId == 2;
    // The second line has half the strength of the first, which lets the shadow fade outwards.
    const BYTE alphas[2] = {static_cast<BYTE>(dark ? 200 : 100), static_cast<BYTE>(dark ? 100 : 50)};
    for (int step = 0; step < 2; ++step) {
        Gdiplus::Pen pen(Gdiplus::Color(ArgbFromColorRef(GetThemeColor(THEME_LINE), alphas[step])), 1);
        const int x = content.right + step;
        const int y = content.bottom + step;
        // Each line starts kShadow pixels below the top, or right of the left edge below, so the
        // shadow looks offset from the calendar.
        dc.Graphics()->DrawLine(&pen, x, client.top + kShadow + step, x, y);
        dc.Graphics()->DrawLine(&pen, client.left + kShadow + step, y, x, y);
    }
}

#pragma once
// The program's month calendar over the grid kit's: six weeks of day cells under a caption row, the
// month's title between four navigation buttons and a bar of day names, with a column of week
// numbers. It lays out, colours and paints everything itself, shows the open institution's holidays
// and the owner's texts and colours in the cells, selects by days, drags, weeks, weekdays, the month
// and the caption's range, and keeps the selection and the pages inside a range of dates and a set
// of weekdays.
//
// The owner sets the display settings after construction and before the calendar is shown.

#include "controls/CtrlButton.h"
#include "controls/calendar/CtrlCalendarFontFit.h"
#include "controls/tabs/CtrlTabs.h"
#include "foundation/color/DataColor.h"
#include "foundation/data/DataColors.h"
#include "foundation/data/DataEnums.h"
#include "platform/grid/Calendar.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

#include <memory>
#include <vector>

class CDC;
class CGrfxDC;
class CGrfxFont;

// Posted by the kit when a press or a drag has ended with days selected.
inline constexpr UINT WM_APP_CALENDAR_SELECTED = SECCM_SELECTED;

class CCtrlCalendar : public SECCalendar {
    DECLARE_DYNAMIC(CCtrlCalendar)

public:
    // What the owner says of one day box (WM_APP_CALENDAR_DAY_INFO).
    class CDayInfo {
    public:
        COleDateTime date{0.0};
        bool asked = false;
        CString note;
        CRect cell;
        CRect noteRect;
        CDataColor textColor{kNoColor};        // kNoColor: the calendar's own
        CDataColors background{CDataColor(kNoColor)};  // the cell's gradient when the first is a colour
    };
    static constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

    // The selection kinds that quick select and owners record; any other is a plain list of dates.
    static constexpr int kKindMask = 0x3F00;
    static constexpr int kDefaultMaxSelCount = 365;
    // The header cells: the Week cell, seven day names, the month's title, the caption row.
    static constexpr int kWeekCell = 0;
    static constexpr int kTitleCell = 8;
    static constexpr int kCaptionCell = 9;
    static constexpr int kHeaderCellCount = 10;
    static constexpr int kDayBarHeight = 28;
    static constexpr int kShadow = 3;
    // The navigation buttons from left to right in a left-to-right layout.
    static constexpr int kButtonCount = 4;

    CCtrlCalendar();
    ~CCtrlCalendar() override;

    using SECCalendar::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr) override;
    // The quick-select strips see the mouse leave them over the calendar.
    BOOL PreTranslateMessage(MSG* message) override;

    void NextMonth() override;
    void PrevMonth() override;
    void NextYear() override;
    void PrevYear() override;
    // Only allowed dates are selected; in week mode the date's whole week. Unless a selection is
    // made by the program, the selection kind goes back to none.
    BOOL SetDateSelected(const COleDateTime& date, BOOL select) override;
    void InitColors() override;
    void LayoutTitle() override;
    void LayoutDayBar() override;
    void LayoutDayBoxes() override;
    void InitFonts() override;
    void ResetDayBoxes() override;

    // The selection kind is kept when it is one of the kinds, else none.
    virtual bool SelectDatesAs(const std::vector<COleDateTime>& dates, int kind);
    // False, with nothing selected, when no date is allowed; true for none.
    virtual bool SelectDates(const std::vector<COleDateTime>& dates);
    // Shows the date's month when it is in range; false, changing nothing else, when it is not
    // allowed. A zero or invalid date empties the selection and shows today's month.
    virtual bool SelectSingleDate(const COleDateTime& date);
    // Days first to last of the date's week, 0 the first day of the week.
    virtual bool SelectWeekDays(const COleDateTime& date, int first, int last);
    virtual bool SelectMonth(const COleDateTime& date);
    // Ascending, at 00:00; whether any is selected.
    virtual bool GetSelectedDates(std::vector<COleDateTime>& dates, int& kind) const;

    CString GetSelectionText() const;
    // Whether any day stays selected.
    bool DropDisallowedDates();
    bool IsWeekdayAllowed(const COleDateTime& date) const;
    bool IsDateAllowed(const COleDateTime& date, bool ignoreWeekdays) const;
    bool AnyDateAllowed(const std::vector<COleDateTime>& dates) const;
    // An invalid date leaves its side open, no weekdays allow all.
    void SetDateRange(const COleDateTime& minimum, const COleDateTime& maximum, const CDataEnums& weekdays);
    // The caption row shows while the text is not empty.
    void SetCaption(const CString& text);
    // The owner is asked again for every box at the next paint.
    void ResetDayInfo();
    CCtrlCalendar& SetMaxSelCount(int count);
    int GetMaxSelCount() const { return m_nMaxSelCount; }
    bool HasQuickSelect() const;
    void QuickSelect(int kind);

    // Whether the selection changed; rows outside 0 to 5 and weekdays outside 0 to 6 change nothing.
    bool SelectWeekRow(int row, bool select);
    bool SelectWeekdayColumn(int weekday, bool select);

    const CDayInfo& GetDayInfo(int box) const { return m_dayInfos[box]; }
    const CRect& GetHeaderCell(int cell) const { return m_headerCells[cell]; }
    CCtrlButton& GetNavigationButton(int index) { return m_buttons[index]; }
    // Today, This week and This month; Tomorrow, Next week and Next month. Null before Create.
    CCtrlTabs* GetThisStrip() const { return m_thisStrip.get(); }
    CCtrlTabs* GetNextStrip() const { return m_nextStrip.get(); }
    const CCtrlCalendarFontFit& GetFontFit() const { return m_fit; }
    const CString& GetCaption() const { return m_strCaption; }
    COleDateTime GetMinDate() const { return m_minDate; }
    COleDateTime GetMaxDate() const { return m_maxDate; }
    const CDataEnums& GetAllowedWeekdays() const { return m_allowedWeekdays; }
    int GetSelectionKind() const { return m_nSelectionKind; }

    bool weekMode = false;         // a day selects its week
    bool headerLines = false;      // lines around the day names and the week numbers
    bool gridLines = false;        // every cell's right and bottom edge; 2-pixel outlines
    bool outerFrame = false;       // frames around the title and the grid
    bool dropShadow = false;       // 3 pixels at the right and bottom
    bool selectionOutline = false;  // selected blocks outlined instead of filled
    bool hotTracking = false;      // the day under the mouse lit
    bool askOwner = false;         // WM_APP_CALENDAR_DAY_INFO once per box
    bool quickSelect = true;

    // The caption's range, which a click on the caption selects.
    COleDateTime captionFrom;
    COleDateTime captionTo;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnQuickSelect(UINT message);

    DECLARE_MESSAGE_MAP()

    // The cell of a header cell, a week row or a day-name column under the point; -1 for none.
    int HeaderCellAt(CPoint point) const;
    int WeekRowAt(CPoint point) const;

    bool m_bProgrammatic = false;  // a selection by the program runs
    int m_nSelectionKind = 0;

private:
    // Redone whenever the caption, the range or the size change: the strips at the outer edges of
    // the navigation buttons, in the caption row, while quick select is possible.
    void LayoutQuickSelect();
    void CreateButtons();
    void CreateQuickSelectStrips();
    // The client area less the shadow, and the top of the day grid.
    CRect ContentRect() const;
    int CaptionHeight() const;
    int GridTop() const;
    bool IsWeekdayNumberAllowed(int weekday) const;
    // The weekday of a day-name column (1 to 7), 0 Sunday.
    static int WeekdayOfColumn(int column);
    // The days from first to last, cut to the range.
    void ClampToRange(COleDateTime& first, COleDateTime& last) const;
    // Selects the allowed days of the range not yet selected; with a modifier and none new, deselects
    // the allowed ones instead.
    void SelectRangeByClick(COleDateTime first, COleDateTime last, bool modifier);
    void DragWeekdayColumns(int column, bool shift);
    void DragWeekRows(int row, bool shift);
    void DragDays(const COleDateTime& hovered, bool shift);
    // Goes to the target when it is in range, else to the month of the bound it passes.
    void NavigateTo(const COleDateTime& target);

    void PaintCaption(CGrfxDC& dc);
    void PaintTitle(CGrfxDC& dc);
    void PaintDayBar(CGrfxDC& dc);
    void PaintWeekNumbers(CGrfxDC& dc);
    void PaintDay(CGrfxDC& dc, int box, const COleDateTime& today);
    void PaintDayTexts(CGrfxDC& dc, int box, bool today);
    void PaintNote(CGrfxDC& dc, CDayInfo& info);
    void PaintDayLines(CGrfxDC& dc, int box);
    void PaintSelectionOutline(CGrfxDC& dc, int box);
    void PaintOuterLines(CGrfxDC& dc);
    void PaintShadow(CGrfxDC& dc);
    void FitFonts();
    // The names of the institution's holidays on the date, joined by line ends.
    static CString HolidayNames(const COleDateTime& date);
    bool IsBoxSelected(int row, int column) const;
    // The box at a row and a column of the day grid, columns counted from the week numbers' side.
    int BoxAt(int row, int column) const { return row * 7 + column; }
    bool IsBoxDisabled(int box) const;

    CDayInfo m_dayInfos[kDayBoxCount];
    CRect m_headerCells[kHeaderCellCount];
    CCtrlButton m_buttons[kButtonCount];
    std::unique_ptr<CCtrlTabs> m_thisStrip;
    std::unique_ptr<CCtrlTabs> m_nextStrip;
    // The fitted fonts of the day cells: numbers normal and bold, notes, holiday names.
    CGrfxFont* m_pDayFont = nullptr;
    CGrfxFont* m_pDayBoldFont = nullptr;
    CGrfxFont* m_pSmallBoldFont = nullptr;
    CGrfxFont* m_pSmallerBoldFont = nullptr;
    CCtrlCalendarFontFit m_fit;
    CString m_strCaption;
    COleDateTime m_minDate;
    COleDateTime m_maxDate;
    CDataEnums m_allowedWeekdays;
    int m_nMaxSelCount = kDefaultMaxSelCount;
    int m_nPressedColumn = -1;
    int m_nLastColumn = -1;
    int m_nPressedRow = -1;
    int m_nLastRow = -1;
    COleDateTime m_hovered{0.0};
};

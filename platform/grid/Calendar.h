#pragma once
// The grid kit's month calendar: one month (the page) as 42 day boxes in six weeks from the first
// day of the week on or before the 1st, with six week boxes, a title panel and a day-name panel,
// all panels that the calendar lays out and paints itself. A press on a day selects it alone, Ctrl
// toggles it and Shift selects the days from the anchor (the day pressed before); the selection is
// a set of dates, which may lie outside the page. The kit tells its notification window (the owner
// unless set) of selections by posted messages. It has no keyboard and no right-button handling.
//
// The navigation commands come as WM_COMMAND from child buttons that a derived calendar makes.

#include "platform/grid/CalendarPanel.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/Wnd.h"

#include <set>

struct CCreateContext;

// Behaviour flags (SetBehavior). Other bits are kept and mean nothing to the kit.
inline constexpr DWORD SECBM_SELECT_ON_CLICK = 0x00000100;   // a press on a day box selects that day alone
inline constexpr DWORD SECBM_APPLY_TO_BOXES = 0x00000200;    // the flags are copied to every day and week box
inline constexpr DWORD SECBM_DRAG_SELECTS = 0x00000400;      // moving with the button down selects from the anchor
inline constexpr DWORD SECBM_CTRL_TOGGLES = 0x00004000;      // Ctrl and a press toggle one day
inline constexpr DWORD SECBM_SHIFT_RANGE = 0x00008000;       // Shift and a press select the days from the anchor
inline constexpr DWORD SECBM_NOTIFY_SELECTED = 0x00010000;   // a press ended with days selected posts SECCM_SELECTED


// Posted to the notification window, lParam the SECDayBox. SECCM_SELECTED: a press has ended with at
// least one day selected, wParam whether the pressed day is selected; or SetDate selected a date,
// wParam TRUE. SECCM_DATE_CHANGED: SelectDate selected (wParam 1) or deselected (0) the box's date.
inline constexpr UINT SECCM_SELECTED = 0x600;
inline constexpr UINT SECCM_DATE_CHANGED = 0x601;

// The commands of the navigation buttons.
inline constexpr UINT SECID_NEXT_MONTH = 20528;
inline constexpr UINT SECID_PREV_YEAR = 20529;
inline constexpr UINT SECID_NEXT_YEAR = 20530;
inline constexpr UINT SECID_PREV_MONTH = 20531;

// The calendar's seven colours, in this order (m_crCalendar). The disabled text is every panel's
// second colour.
enum SECCalendarColor {
    SECCAL_DAY_TEXT,
    SECCAL_SELECTED_TEXT,
    SECCAL_DAY_NAME_TEXT,
    SECCAL_SELECTED_BACKGROUND,
    SECCAL_TITLE_TEXT,
    SECCAL_WEEK_TEXT,
    SECCAL_DISABLED_TEXT,
    SECCAL_COLOR_COUNT
};

// The ten colours its panels share, in this order (m_crPanel).
enum SECPanelColor {
    SECPNL_FACE,
    SECPNL_LIGHT,
    SECPNL_SHADOW,
    SECPNL_DARK_SHADOW,
    SECPNL_FRAME,
    SECPNL_HIGHLIGHT,
    SECPNL_TEXT,
    SECPNL_BACKGROUND,
    SECPNL_BORDER,
    SECPNL_TITLE_TEXT,
    SECPNL_COLOR_COUNT
};

class SECCalendar : public CWnd {
    DECLARE_DYNCREATE(SECCalendar)

public:
    static constexpr int kDayBoxCount = 42;
    static constexpr int kWeekBoxCount = 6;

    SECCalendar();

    // Not hidden by the one below: CWnd's, for windows of the framework's own classes.
    using CWnd::Create;
    // Loads the colours and fonts, makes the child window (the text "SECCalendar", the style plus
    // WS_CHILD and WS_CLIPCHILDREN) and the panels with the rectangle, shows the month of the
    // current date (today when there is none) and lays the panels out. FALSE when the window is
    // not made.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);

    // The page becomes the month of the date; the day boxes are refilled.
    virtual void ShowMonth(const COleDateTime& date);
    virtual void NextMonth();
    virtual void PrevMonth();
    virtual void NextYear();
    virtual void PrevYear();
    // One date into the selection or out of it, its box marked; TRUE when done.
    virtual BOOL SetDateSelected(const COleDateTime& date, BOOL select);
    // The seven calendar colours, the ten panel colours and the two window colours, from the system's.
    virtual void InitColors();
    virtual void LayoutTitle();
    virtual void LayoutDayBar();
    // The day boxes in a 7 x 6 grid under the title and the day-name bar, right to left in a
    // mirrored window; the week boxes take no room.
    virtual void LayoutDayBoxes();
    // The title and day-name fonts bold, the day font normal, from the GUI font.
    virtual void InitFonts();
    // The dates and flags of the day and week boxes, from the page and the first day of the week.
    virtual void ResetDayBoxes();

    // Lays out title, day-name bar and day boxes, and redraws.
    void RecalcLayout();
    // The client size that its texts need at the current layout: the title and the day-name bar as
    // they are, over six rows of day boxes that each hold a day's number or name in its font with a
    // margin.
    CSize GetContentSize();
    // Selects the date alone, showing its month, and posts SECCM_SELECTED while the window exists.
    void SetDate(const COleDateTime& date);
    // Selects the date alone, posting SECCM_DATE_CHANGED for each box of the page that changes.
    void SelectDate(const COleDateTime& date);
    void ClearSelection();
    int GetSelectedCount() const;
    // Ascending, each at 00:00.
    void GetSelectedDates(CArray<COleDateTime>& dates) const;
    BOOL IsDateSelected(const COleDateTime& date) const;

    // The 1st of the month shown.
    COleDateTime GetPage() const { return m_page; }
    COleDateTime GetCurrentDate() const { return m_current; }
    // 0 Sunday to 6 Saturday; a change refills the day boxes. Other values are ignored.
    void SetFirstDayOfWeek(int day);
    int GetFirstDayOfWeek() const { return m_nFirstDayOfWeek; }
    // The window that the messages go to; null for the owner.
    void SetNotifyWnd(CWnd* window);
    CWnd* GetNotifyWnd() const;
    // The calendar's flags; with SECBM_APPLY_TO_BOXES also the boxes', which decide what a press
    // on a box does.
    void SetBehavior(DWORD flags);
    DWORD GetBehavior() const { return m_dwBehavior; }
    // Copies the behaviour flags to every day and week box.
    void ApplyBehaviorToBoxes();

    SECDayBox& GetDayBox(int index) { return m_dayBoxes[index]; }
    SECDayBox& GetWeekBox(int row) { return m_weekBoxes[row]; }
    SECCalendarPanel& GetTitlePanel() { return m_title; }
    SECCalendarPanel& GetDayBarPanel() { return m_dayBar; }
    // The enabled, visible day box under the client point; null for none.
    SECDayBox* DayBoxFromPoint(CPoint point);

protected:
    // The kit's press on a day box: selects, toggles or extends as the keys and flags say.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DWORD m_dwBehavior = SECBM_SELECT_ON_CLICK | SECBM_CTRL_TOGGLES | SECBM_SHIFT_RANGE | SECBM_NOTIFY_SELECTED;
    // The title's and the day-name bar's, and the day boxes'.
    DWORD m_dwTitleStyle = SECPANEL_FILL | SECPANEL_CENTER;
    DWORD m_dwDayBoxStyle = SECPANEL_CENTER | SECPANEL_MARK_SELECTED;
    COLORREF m_crCalendar[SECCAL_COLOR_COUNT] = {};
    COLORREF m_crPanel[SECPNL_COLOR_COUNT] = {};
    // The background and the text of the window.
    COLORREF m_crWindow[2] = {};
    CFont m_fontTitle;
    CFont m_fontDayNames;
    CFont m_fontDays;

    SECCalendarPanel m_title;
    SECCalendarPanel m_dayBar;
    SECDayBox m_dayBoxes[kDayBoxCount];
    SECDayBox m_weekBoxes[kWeekBoxCount];

    COleDateTime m_page;
    COleDateTime m_current;
    int m_nFirstDayOfWeek = 0;
    // The day pressed first, null when there is none; the box pressed, while a press runs.
    COleDateTime m_anchor;
    SECDayBox* m_pPressedBox = nullptr;
    BOOL m_bMouseSelecting = FALSE;

    DECLARE_MESSAGE_MAP()

private:
    // The panels' colours and fonts from the calendar's.
    void ApplyColorsAndFonts();
    void SelectRange(const COleDateTime& from, const COleDateTime& to);
    void Post(UINT message, WPARAM wParam, const SECDayBox& box) const;
    SECDayBox* BoxOf(const COleDateTime& date);

    std::set<long> m_selected;
    HWND m_notify = nullptr;
};

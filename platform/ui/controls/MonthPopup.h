#pragma once
// The picker's month popup, a window of the layer's own class: a topmost tool window that never
// activates, holding the capture while it is open. A month title between previous and next buttons,
// the weekday names, and six weeks of days from the locale's first weekday, today framed and the
// value filled. A click on a day chooses it; a click outside cancels, it and its release reaching no
// other window. The owner forwards its keys: arrows move the day, Page Up and Down the month, Enter
// chooses, Esc cancels.

#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

#include <array>
#include <optional>

inline constexpr wchar_t kMonthPopupClassName[] = L"VantorMonthPopup";

// Told of the popup's end, after which the popup has let the capture go.
class MonthPopupOwner {
public:
    virtual void PopupChose(const SYSTEMTIME& date) = 0;
    virtual void PopupCancelled() = 0;

protected:
    ~MonthPopupOwner() = default;
};

// The dates of the six weeks shown for the month, row by row, from the weekday given (0 Sunday).
std::array<SYSTEMTIME, 42> MonthCells(int year, int month, int firstWeekday);

// Made with the owner as the creation parameter.
class MonthPopup {
public:
    MonthPopup(HWND window, const CREATESTRUCT* creation);

    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The size that Show needs, and where a cell of MonthCells lies in the client area.
    static SIZE Size();
    static RECT CellRect(int cell);
    // Shows the value's month at the screen place, taking the capture.
    void Show(const SYSTEMTIME& value, const SYSTEMTIME& today, int firstWeekday, POINT place);
    void Hide();
    bool Open() const { return m_open; }

private:
    static RECT StepRect(int direction);
    std::optional<int> CellAt(POINT point) const;
    void MoveDays(int days);
    void MoveMonths(int months);
    void End(const std::optional<SYSTEMTIME>& chosen);
    LRESULT OnButtonDown(POINT point);
    LRESULT OnButtonUp();
    LRESULT OnKey(WPARAM key);
    LRESULT OnPaint();

    const HWND m_window;
    MonthPopupOwner* const m_owner;
    SYSTEMTIME m_selected;
    SYSTEMTIME m_today;
    int m_firstWeekday = 1;
    bool m_open = false;
    bool m_swallowing = false;
};

LRESULT MonthPopupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#pragma once
// One date-time picker's state and its answers to the messages of the class (DateTimePick.h). It
// lives from WM_NCCREATE to WM_NCDESTROY and is used on the window's thread only.

#include "platform/gdi/Font.h"
#include "platform/ui/WindowTypes.h"
#include "platform/ui/controls/DateConventions.h"
#include "platform/ui/controls/MonthPopup.h"

#include <array>
#include <optional>
#include <string>

class DateTimePickControl final : public MonthPopupOwner {
public:
    DateTimePickControl(HWND window, const CREATESTRUCT* creation);

    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void PopupChose(const SYSTEMTIME& date) override;
    void PopupCancelled() override;

private:
    RECT ButtonRect() const;
    // Where each field of the order shows in the client area.
    std::array<RECT, 3> FieldRects() const;
    bool Allowed(const SYSTEMTIME& date) const;
    // Shows the date; false, changing nothing, for one that is not valid or outside the range.
    bool Take(const SYSTEMTIME& date);
    // As Take, telling the parent of a change.
    void Change(const SYSTEMTIME& date);
    SYSTEMTIME WithPart(DatePart part, int value) const;
    DatePart FieldPart() const;
    void Step(int delta);
    void Type(wchar_t digit);
    void CommitTyped();
    void MoveField(int delta);
    void OpenPopup();
    void ClosePopup();
    bool PopupOpen() const;

    LRESULT OnCreate();
    LRESULT OnButtonDown(POINT point);
    LRESULT OnKey(WPARAM key);
    LRESULT OnPaint();
    LRESULT SetRange(WPARAM which, const SYSTEMTIME* ends);
    LRESULT GetRange(SYSTEMTIME* ends) const;

    const HWND m_window;
    SYSTEMTIME m_value;
    std::optional<SYSTEMTIME> m_minimum;
    std::optional<SYSTEMTIME> m_maximum;
    std::size_t m_field = 0;
    std::wstring m_typed;
    HFONT m_font = nullptr;
    HWND m_popup = nullptr;
};

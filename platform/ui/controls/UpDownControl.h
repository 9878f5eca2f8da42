#pragma once
// One up-down window's state and its answers to the messages of the class (UpDown.h). It lives
// from WM_NCCREATE to WM_NCDESTROY and is used on the window's thread only.

#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/WindowTypes.h"

#include <optional>

class UpDownControl {
public:
    UpDownControl(HWND window, const CREATESTRUCT* creation);

    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The held press's timer came due.
    void Repeat();

private:
    enum class Half { None, Up, Down };

    DWORD Style() const;
    bool WritesBuddy() const;
    int Clamped(long long position) const;
    // The buddy's number, kept within the range; nothing when its text is none.
    std::optional<int> BuddyPosition() const;
    // With UDS_SETBUDDYINT, the position as the buddy has it; false when its text could not be read.
    bool ReadBuddy();
    void WriteBuddy() const;
    // Answers the position before.
    int SetPosition(long long position);
    void SetRange(int minimum, int maximum);
    void Step(Half half);
    HWND SetBuddy(HWND buddy);
    void PlaceAgainst(HWND buddy) const;
    RECT HalfRect(Half half) const;

    LRESULT OnButtonDown(POINT point);
    LRESULT OnMouseMove(POINT point);
    void EndPress();
    LRESULT OnPaint();

    const HWND m_window;
    int m_minimum = 100;  // the range that an up-down starts with runs downwards
    int m_maximum = 0;
    int m_position = 0;
    HWND m_buddy = nullptr;
    Half m_pressed = Half::None;
    bool m_overPressed = false;
    bool m_repeating = false;
};

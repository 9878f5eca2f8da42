#pragma once
// One progress bar's state and its answers to the messages of the class (Progress.h). It lives from
// WM_NCCREATE to WM_NCDESTROY and is used on the window's thread only.

#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/WindowTypes.h"

#include <optional>

class ProgressControl {
public:
    ProgressControl(HWND window, const CREATESTRUCT* creation);

    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // The range before, as PBM_SETRANGE answers it.
    LRESULT SetRange(int minimum, int maximum);
    // Answers the position before.
    int SetPosition(long long position);
    int Clamped(long long position) const;
    // How far from its start edge the bar is filled, for a client area of the width.
    int FilledWidth(int width) const;
    LRESULT OnPaint();

    const HWND m_window;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    int m_step = 10;
};

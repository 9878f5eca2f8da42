#pragma once
// Themed scroll bars for any window that scrolls with its own (WS_HSCROLL, WS_VSCROLL and
// SetScrollInfo): one or two CCtrlScrollBar windows beside the target, laid over its native strips,
// kept in step by a procedure that replaces the target's own while attached. The target's previous
// procedures are kept in one map for the process, under a lock of its own.

#include "controls/scroll/CtrlScrollBar.h"
#include "controls/scroll/CtrlScrollBarColors.h"
#include "platform/ui/scrolling/ScrollBars.h"

#include <memory>

class CWnd;

inline constexpr UINT kHorizontalScrollBarId = 40276;
inline constexpr UINT kVerticalScrollBarId = 40277;

class CCtrlScrollBars {
public:
    enum Which { kHorizontal = 0, kVertical = 1, kBoth = 3 };

    CCtrlScrollBars();
    ~CCtrlScrollBars();
    CCtrlScrollBars(const CCtrlScrollBars&) = delete;
    CCtrlScrollBars& operator=(const CCtrlScrollBars&) = delete;

    // Nothing when attached already or when the target has no window. leftScrollBar puts the
    // vertical bar at the left in a right-to-left language, unless the target lays out mirrored.
    void Attach(CWnd* target, int which, bool leftScrollBar);
    void Detach();
    bool IsAttached() const { return m_target != nullptr; }
    void UpdateBars();

    // Each writes the bars and the target (never redrawn by these); 0 or false when not attached.
    BOOL SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw);
    int SetScrollPos(int bar, int position, BOOL redraw);
    void SetScrollRange(int bar, int minimum, int maximum, BOOL redraw);
    // A bar present answers range, page, position and track position whatever the mask.
    BOOL GetScrollInfo(int bar, SCROLLINFO* info) const;
    int GetScrollPos(int bar) const;
    void GetScrollRange(int bar, int* minimum, int* maximum) const;
    int GetScrollLimit(int bar) const;

    CCtrlScrollBar* GetBar(int bar) const;
    // Whether the window's procedure is the bars' now.
    static bool IsAttachedTarget(HWND window);
    // Owners change entries, then copy the set into the bars with ApplyColors.
    CCtrlScrollBarColors m_colors;
    void ApplyColors();

private:
    static LRESULT TargetWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_target = nullptr;
    std::unique_ptr<CCtrlScrollBar> m_horizontal;
    std::unique_ptr<CCtrlScrollBar> m_vertical;
};

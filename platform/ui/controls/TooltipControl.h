#pragma once
// One tooltip window's state and its answers to the messages of the class (Tooltip.h). It lives
// from WM_NCCREATE to WM_NCDESTROY and is used on the window's thread only.

#include "platform/gdi/Font.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/WindowTypes.h"

#include <optional>
#include <string>
#include <vector>

class TooltipControl {
public:
    TooltipControl(HWND window, const CREATESTRUCT* creation);

    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Tool {
        UINT flags = 0;
        HWND window = nullptr;
        UINT_PTR id = 0;
        RECT rect;
        std::optional<std::wstring> text;  // none: asked with TTN_NEEDTEXTW each time
        LPARAM data = 0;
    };

    Tool* Find(const TOOLINFOW& info);
    // The tool under the screen point, or null.
    const Tool* ToolAt(POINT screen) const;
    bool Contains(const Tool& tool, POINT screen) const;
    bool IsCurrent(const Tool* tool) const;

    LRESULT AddTool(const TOOLINFOW& info);
    void DeleteTool(const TOOLINFOW& info);
    void Relay(const MSG& message);
    void OnTimer(UINT_PTR timer);
    void Show();
    void Hide();
    std::wstring TextOf(const Tool& tool) const;
    void SetDelay(WPARAM which, int milliseconds);
    LRESULT OnPaint();

    const HWND m_window;
    std::vector<Tool> m_tools;
    HFONT m_font = nullptr;
    std::wstring m_text;
    std::optional<std::pair<HWND, UINT_PTR>> m_current;  // the tool under the pointer
    bool m_active = true;
    bool m_shown = false;
    bool m_spent = false;  // the tip of the current tool showed or was clicked away
    int m_initial = 500;
    int m_reshow = 100;
    int m_autopop = 5000;
    int m_maxWidth = -1;
};

// Adds the tooltip's watching of the window's mouse messages, once a window (TTF_SUBCLASS).
void WatchForTooltip(HWND window, HWND tooltip);

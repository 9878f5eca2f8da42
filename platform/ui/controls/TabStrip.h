#pragma once
// One tab control's state and its answers to the messages of the class (TabControl.h). It lives
// from WM_NCCREATE to WM_NCDESTROY and is used on the window's thread only.

#include "platform/gdi/Font.h"
#include "platform/gdi/images/ImageList.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/WindowTypes.h"

#include <optional>
#include <string>
#include <vector>

class TabStrip {
public:
    TabStrip(HWND window, const CREATESTRUCT* creation);

    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Tab {
        std::wstring text;
        int image = -1;
        LPARAM data = 0;
    };

    DWORD Style() const;
    bool Exists(WPARAM tab) const { return tab < m_tabs.size(); }
    int Count() const { return static_cast<int>(m_tabs.size()); }
    SIZE ImageSize() const;
    bool ShowsImage(const Tab& tab) const;
    int RowHeight() const;
    // Every tab's rectangle, in order.
    std::vector<RECT> Layout() const;
    RECT DisplayArea(RECT window) const;
    std::optional<int> TabAt(POINT point, UINT* flags = nullptr) const;

    // The user's choice: TCN_SELCHANGING may keep the current tab.
    void ChangeTo(int tab);
    // After the tabs or their layout changed: drawn again, the tips' tools moved with them.
    void Changed();
    void SyncTools();
    void RelayToTip(UINT message, WPARAM wParam, LPARAM lParam) const;

    LRESULT Insert(WPARAM at, const TCITEMW* item);
    LRESULT Delete(WPARAM tab);
    LRESULT GetItem(WPARAM tab, TCITEMW* item) const;
    LRESULT SetItem(WPARAM tab, const TCITEMW* item);
    LRESULT HitTest(TCHITTESTINFO* info) const;
    LRESULT AdjustRect(bool larger, RECT* rect) const;
    LRESULT OnCreate();
    LRESULT OnButtonDown(POINT point);
    LRESULT OnKeyDown(WPARAM key);
    LRESULT OnPaint();
    void PaintTab(HDC dc, int tab, const RECT& rect);

    const HWND m_window;
    std::vector<Tab> m_tabs;
    HFONT m_font = nullptr;
    HIMAGELIST m_images = nullptr;
    DWORD m_exStyle = 0;
    HWND m_tooltip = nullptr;
    int m_tools = 0;  // the tools registered with the tip, one per tab
    int m_selection = -1;
};

#pragma once
// For the tests of the colour picker: a parent that notes what the button tells it, a button of id
// 7 on it that takes every previewed colour, and the popup found as the window holding the capture
// once a click opened it. The primary monitor's work area leaves a 40-pixel bar below.

#include "controls/ControlMessages.h"
#include "controls/color/CtrlColor.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxTextSize.h"
#include "platform/grid/GridDropDown.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "tests/controls/TestBaseWindows.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/TestDisplay.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace test {

// The parent's record of the button's notifications: the message for WM_APP_COLOR_DROPDOWN, the
// code of the others, which come as WM_COMMAND without a window.
struct ColorNotice {
    UINT code;
    WPARAM wParam;
    LPARAM lParam;
};

class ColorParent : public CWnd {
public:
    std::vector<ColorNotice> notices;
    std::function<void(UINT code)> onNotice;

    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const ColorNotice& notice : notices)
            codes.push_back(notice.code);
        return codes;
    }
    int Count(UINT code) const
    {
        return static_cast<int>(std::ranges::count(Codes(), code));
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP_COLOR_DROPDOWN)
            Note({message, wParam, lParam});
        // A control's own notifications (lParam its window) go back to it.
        else if (message == WM_COMMAND && lParam == 0)
            Note({HIWORD(wParam), LOWORD(wParam), lParam});
        else
            return CWnd::WindowProc(message, wParam, lParam);
        return 0;
    }

private:
    void Note(const ColorNotice& notice)
    {
        notices.push_back(notice);
        if (onNotice)
            onNotice(notice.code);
    }
};

// Which box texts the button gives its popup; null leaves a box out.
struct ColorTexts {
    const wchar_t* automatic = L"Automatic";
    const wchar_t* custom = L"More Colours...";
    const wchar_t* bright = nullptr;
    const wchar_t* dark = nullptr;
    const wchar_t* noColor = nullptr;
};

inline const DisplayMonitor kColorTestMonitor{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}};

class ColorPickerTest : public BaseWindowsTest {
public:
    static constexpr int kButtonId = 7;
    static constexpr RECT kButtonRect{20, 20, 120, 40};  // in the parent; made 23 high
    static constexpr POINT kOutside{390, 290};
    static constexpr int kButtonHeight = 17 + 6;
    static constexpr COLORREF kInitial = RGB(10, 20, 30);  // in no palette cell

protected:
    void SetUp() override
    {
        ui::test::SetMonitors({kColorTestMonitor});
        BaseWindowsTest::SetUp();
        g_colorClipboard = kColorAutomatic;
        m_parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        MoveTo(kOutside);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        m_button.DestroyWindow();
        m_parent.DestroyWindow();
        g_colorClipboard = kColorAutomatic;
        BaseWindowsTest::TearDown();
        ui::test::SetMonitors(ui::test::DefaultMonitors());
    }

    // The parent placed so that the button's top-left corner is at the screen point.
    void MakeButton(POINT screen = POINT{20, 20}, COLORREF colour = kInitial, const ColorTexts& texts = {})
    {
        m_button.SetDefaultText(texts.automatic);
        m_button.SetCustomText(texts.custom);
        m_button.SetRandomBrightText(texts.bright);
        m_button.SetRandomDarkText(texts.dark);
        m_button.SetNoColorText(texts.noColor);
        m_parent.SetWindowPos(nullptr, screen.x - kButtonRect.left, screen.y - kButtonRect.top, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_button.trackSelection = true;
        m_button.SetColor(colour);
        m_button.Create(L"", WS_CHILD | WS_VISIBLE, kButtonRect, &m_parent, kButtonId);
        PumpUntilIdle();

        // The popup's layout as its texts make it.
        const auto text = [](const wchar_t* given) { return given ? given : L""; };
        int tallest = 0;
        for (const wchar_t* one : {texts.automatic, texts.custom, texts.bright, texts.dark, texts.noColor})
            tallest = std::max<int>(tallest, CalcTextSize(&GetUIFont(false)->screenFont, text(one), -1, nullptr).cy);
        m_boxHeight = tallest + 6;
        const int randomBoxes = (texts.bright ? 1 : 0) + (texts.dark ? 1 : 0);
        m_gridTop = 2 + (texts.automatic ? m_boxHeight + 4 : 0) + randomBoxes * (m_boxHeight + 2);
        // The boxes below the grid start where its height and the boxes above it end.
        m_lowerTop = 5 * 32 + 4 + randomBoxes * m_boxHeight + 4 + (texts.automatic ? m_boxHeight + 4 : 0);
    }
    RECT ButtonScreenRect() const
    {
        RECT rect{};
        ::GetWindowRect(m_button.m_hWnd, &rect);
        return rect;
    }
    // Clicks the button and answers the popup, which holds the capture.
    HWND Open()
    {
        const RECT button = ButtonScreenRect();
        Click(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
        PumpUntilIdle();
        m_popup = ::GetCapture();
        m_parent.notices.clear();
        return m_popup;
    }
    RECT PopupRect() const
    {
        RECT rect{};
        ::GetWindowRect(m_popup, &rect);
        return rect;
    }
    // A point of the popup's client area, on the screen.
    POINT InPopup(int x, int y) const
    {
        const RECT rect = PopupRect();
        return POINT{rect.left + x, rect.top + y};
    }
    POINT CellCentre(int index) const
    {
        return InPopup((index % 8) * 32 + 2 + 16, m_gridTop + (index / 8) * 32 + 16);
    }
    void Hover(POINT screen)
    {
        MoveTo(screen);
        PumpUntilIdle();
    }
    // The key pressed and released where the focus is, Ctrl held when asked.
    void Stroke(WPARAM key, bool control = false)
    {
        if (control)
            Key(m_parent.m_hWnd, {VK_CONTROL, true});
        Tap(m_parent.m_hWnd, key);
        if (control)
            Key(m_parent.m_hWnd, {VK_CONTROL, false});
        PumpUntilIdle();
    }
    bool PopupOpen() const { return ::IsWindow(m_popup) != FALSE; }

    ColorParent m_parent;
    CCtrlColor m_button;
    HWND m_popup = nullptr;
    // In the popup, as the button's texts lay it out: the height of a text box, the grid's top and
    // the top of the boxes below it.
    int m_boxHeight = 0;
    int m_gridTop = 0;
    int m_lowerTop = 0;
};

}  // namespace test

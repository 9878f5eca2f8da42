#include "platform/ui/controls/Toolbar.h"

#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/Notifications.h"
#include "tests/platform/ui/controls/ControlHost.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr RECT kToolbarTestRect{10, 10, 110, 200};

void ToolbarTestInsert(HWND bar, WPARAM index, int id, const wchar_t* text, BYTE state, BYTE style = BTNS_BUTTON)
{
    TBBUTTON button;
    button.idCommand = id;
    button.fsState = state;
    button.fsStyle = style;
    button.iString = reinterpret_cast<INT_PTR>(text);
    ASSERT_TRUE(SendMessage(bar, TB_INSERTBUTTONW, index, reinterpret_cast<LPARAM>(&button)));
}

// Each button as "id:text", a separator as "-".
std::vector<std::wstring> ToolbarTestButtons(HWND bar)
{
    std::vector<std::wstring> shown;
    for (LRESULT i = 0; i < SendMessage(bar, TB_BUTTONCOUNT, 0, 0); ++i) {
        TBBUTTON button;
        SendMessage(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
        shown.push_back((button.fsStyle & BTNS_SEP) != 0
                ? std::wstring(L"-")
                : std::to_wstring(button.idCommand) + L":" + reinterpret_cast<LPCWSTR>(button.iString));
    }
    return shown;
}

}  // namespace

TEST(Toolbar, ButtonsGoInAtTheirIndexWithTheirOwnCopyOfTheText)
{
    ControlHost host;
    const HWND bar = host.Add(kToolbarClassName, 0, L"", kToolbarTestRect);
    EXPECT_EQ(SendMessage(bar, TB_BUTTONCOUNT, 0, 0), 0);
    std::wstring text = L"Home";
    ToolbarTestInsert(bar, 0, 41, text.c_str(), TBSTATE_ENABLED);
    text = L"changed";
    ToolbarTestInsert(bar, 0, 500, L"Program", TBSTATE_ENABLED);
    ToolbarTestInsert(bar, 1, 0, nullptr, 0, BTNS_SEP);
    ToolbarTestInsert(bar, 99, 42, L"Desktop", 0);
    EXPECT_EQ(ToolbarTestButtons(bar), (std::vector<std::wstring>{L"500:Program", L"-", L"41:Home", L"42:Desktop"}));
    EXPECT_FALSE(SendMessage(bar, TB_INSERTBUTTONW, 0, 0)) << "no button given";
}

TEST(Toolbar, CheckAndEnableChangeOnlyTheirBitAndUnknownIdsAreRefused)
{
    ControlHost host;
    const HWND bar = host.Add(kToolbarClassName, 0, L"", kToolbarTestRect);
    ToolbarTestInsert(bar, 0, 7, L"a", TBSTATE_ENABLED);
    EXPECT_TRUE(SendMessage(bar, TB_CHECKBUTTON, 7, TRUE));
    EXPECT_EQ(SendMessage(bar, TB_GETSTATE, 7, 0), TBSTATE_ENABLED | TBSTATE_CHECKED);
    EXPECT_TRUE(SendMessage(bar, TB_ENABLEBUTTON, 7, FALSE));
    EXPECT_EQ(SendMessage(bar, TB_GETSTATE, 7, 0), TBSTATE_CHECKED);
    EXPECT_TRUE(SendMessage(bar, TB_CHECKBUTTON, 7, FALSE));
    EXPECT_EQ(SendMessage(bar, TB_GETSTATE, 7, 0), 0);
    EXPECT_FALSE(SendMessage(bar, TB_CHECKBUTTON, 8, TRUE));
    EXPECT_EQ(SendMessage(bar, TB_GETSTATE, 8, 0), -1);
}

TEST(Toolbar, AClickOnAnEnabledButtonTellsTheParentItsId)
{
    std::vector<DWORD_PTR> clicked;
    ControlHost host(RECT{16000, 16000, 16300, 16250}, 0, [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        const auto* notice = reinterpret_cast<const NMMOUSE*>(lParam);
        if (message == WM_NOTIFY && notice->hdr.code == NM_CLICK && notice->hdr.idFrom == 1184)
            clicked.push_back(notice->dwItemSpec);
        return std::nullopt;
    });
    const HWND bar = host.Add(kToolbarClassName, 0, L"", kToolbarTestRect, 1184);
    ToolbarTestInsert(bar, 0, 500, L"first", TBSTATE_ENABLED);
    ToolbarTestInsert(bar, 1, 0, nullptr, 0, BTNS_SEP);
    ToolbarTestInsert(bar, 2, 501, L"second", TBSTATE_ENABLED);
    ToolbarTestInsert(bar, 3, 502, L"greyed", 0);
    // Buttons 24 pixels high, a separator 6; a press on one button released on another clicks none.
    for (const int y : {12, 27, 40, 60, 150}) {
        Click(ScreenPoint(bar, POINT{20, y}));
        PumpUntilIdle();
    }
    Press(ScreenPoint(bar, POINT{20, 12}));
    Release(ScreenPoint(bar, POINT{20, 40}));
    PumpUntilIdle();
    EXPECT_EQ(clicked, (std::vector<DWORD_PTR>{500, 501}));
}

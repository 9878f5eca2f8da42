/*
 * Drives tool tips from mouse movement to the text shown. The fixture builds a frame, a bar inside
 * it and two buttons in the bar; a test moves the mouse, pumps the queue with Loop, advances the
 * manual clock past the tip's delay and pumps again. The tip then asks for its text with
 * TTN_NEEDTEXTW, first of the bar and, if that leaves it unanswered, of the frame. Both note the
 * question in one shared list, so a test can see who answered, and for which child.
 */
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/ToolTipCtrl.h"
#include "platform/mfc/WinThread.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Tooltip.h"
#include "tests/platform/mfc/ControlBarTestBars.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tips_test {

// What a tip asked, as the window that answered saw it.
struct Asked {
    std::string by;
    // The child's window handle, not its control id, when flags contains TTF_IDISHWND.
    UINT_PTR idFrom;
    UINT flags;
};

// A bar-like window with tool tips for its children; it answers only for the child it knows.
class CTipsBar : public CWnd {
public:
    CTipsBar(std::vector<Asked>& asked, std::wstring& answer) : m_asked(asked), m_answer(answer) {}

    // The one child this window answers for. While it is null, or for a different child, the
    // request goes on to CWnd::OnNotify.
    HWND answered = nullptr;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        auto* const info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        // The code is tested first, because only then is lParam known to point to an NMTTDISPINFOW
        // whose further fields may be read.
        if (info->hdr.code != TTN_NEEDTEXTW || reinterpret_cast<HWND>(info->hdr.idFrom) != answered)
            return CWnd::OnNotify(wParam, lParam, result);
        m_asked.push_back(Asked{"bar", info->hdr.idFrom, info->uFlags});
        // The whole buffer, without a terminator.
        std::fill(std::begin(info->szText), std::end(info->szText), L'x');
        // The copy has no bound of its own, so the answer must fit the 80 characters of szText.
        // The rest of the buffer keeps its x characters.
        std::copy(m_answer.begin(), m_answer.end(), info->szText);
        *result = TRUE;
        return TRUE;
    }

private:
    std::vector<Asked>& m_asked;
    std::wstring& m_answer;
};

class CTipsFrame : public CFrameWnd {
public:
    explicit CTipsFrame(std::vector<Asked>& asked) : m_asked(asked) {}

    // Makes the prompt show which id was asked for: control 203 gives "prompt 203".
    void GetMessageString(UINT id, CString& message) const override { message.Format(L"prompt %u", id); }

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        auto* const info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        if (info->hdr.code != TTN_NEEDTEXTW)
            return FALSE;
        m_asked.push_back(Asked{"frame", info->hdr.idFrom, info->uFlags});
        // Answers by pointer instead of through the buffer. The literal outlives this call, so the
        // tip can still read it after the handler has returned; the cast only suits the field's
        // type.
        info->lpszText = const_cast<LPWSTR>(L"Saves the timetable");
        *result = TRUE;
        return TRUE;
    }

private:
    std::vector<Asked>& m_asked;
};

class MfcToolTipsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The frame comes first because its handle is the bar's parent, and the bar's handle is in
        // turn the parent of the buttons. Tips are enabled last, when both children exist.
        ASSERT_TRUE(frame->CreateEx(0, nullptr, L"", WS_VISIBLE, 300, 300, 500, 300, nullptr, nullptr));
        SetActiveWindow(frame->m_hWnd);
        ASSERT_TRUE(bar.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 40, frame->m_hWnd, nullptr));
        first = buttons.Create(bar.m_hWnd, WS_CHILD | WS_VISIBLE, RECT{10, 5, 40, 35}, 201);
        second = buttons.Create(bar.m_hWnd, WS_CHILD | WS_VISIBLE, RECT{50, 5, 80, 35}, 202);
        bar.answered = first;
        ASSERT_TRUE(bar.EnableToolTips());
        ASSERT_TRUE(bar.ToolTipsEnabled());
        // Takes the messages left by creating and activating the windows, so that a test starts
        // with an empty queue.
        Loop();
    }
    void TearDown() override
    {
        // Destroys the bar's and the buttons' windows too, as they are its descendants, and
        // deletes the frame object. The pointer must not be used after this.
        frame->DestroyWindow();
        PumpUntilIdle();
    }

    // As the thread's loop takes and pre-translates them.
    void Loop()
    {
        MSG message;
        // PeekMessage returns at once when the queue is empty, so this ends instead of waiting. A
        // timer that falls due later needs another call after the clock has moved.
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A message taken by the pre-translation must not be dispatched as well.
            if (!thread.PreTranslateMessage(&message)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
    }
    // In screen coordinates, as GetWindowRect gives them.
    POINT Middle(HWND window) const
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // The bar's tip, among the top-level windows.
    HWND FindTip() const
    {
        // Walks from the top of the z-order down. A hidden tip is found too, so the tests check
        // visibility separately; null means that there is no tip window at all.
        for (HWND window = GetWindow(frame->m_hWnd, GW_HWNDFIRST); window; window = GetWindow(window, GW_HWNDNEXT)) {
            wchar_t className[32] = {};
            GetClassNameW(window, className, 32);
            if (std::wstring(className) == kTooltipClassName)
                return window;
        }
        return nullptr;
    }

    ManualClock clock;
    CWinThread thread;
    // This and the answer are declared before the frame and the bar, which keep references to
    // them: members are made in this order and destroyed in reverse.
    std::vector<Asked> asked;
    std::wstring answer = L"Opens a file";
    // A frame deletes itself with its window.
    CTipsFrame* const frame = new CTipsFrame(asked);
    CTipsBar bar{asked, answer};
    ScriptedWindow buttons;
    HWND first = nullptr;
    HWND second = nullptr;
};

}  // namespace tips_test

using tips_test::MfcToolTipsTest;

TEST_F(MfcToolTipsTest, AChildRegisteredByItsHandleIsAskedOfTheWindowThatEnabledTips)
{
    MoveTo(Middle(first));
    Loop();
    // The first Loop lets the tip see the mouse arrive, the second delivers what falls due after
    // the delay. Advancing the clock alone would run nothing.
    clock.Advance(500);
    Loop();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].by, "bar");
    EXPECT_EQ(asked[0].idFrom, reinterpret_cast<UINT_PTR>(first));
    EXPECT_NE(asked[0].flags & TTF_IDISHWND, 0u);
    const HWND tip = FindTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(IsWindowVisible(tip));
    wchar_t text[128] = {};
    GetWindowText(tip, text, 128);
    // The bar filled all 80 characters and left no terminator, so the tip must stop by itself. It
    // keeps 79: the 12 of "Opens a file" and 67 of the filling.
    EXPECT_EQ(std::wstring(text), L"Opens a file" + std::wstring(79 - 12, L'x')) << "79 characters of the buffer";
}

TEST_F(MfcToolTipsTest, WhatTheWindowLeavesUnansweredGoesToItsFrame)
{
    MoveTo(Middle(second));
    Loop();
    clock.Advance(500);
    Loop();
    // The bar was set to answer for the first button only. A single entry, made by the frame,
    // shows that the bar let this request pass.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].by, "frame");
    EXPECT_EQ(asked[0].idFrom, reinterpret_cast<UINT_PTR>(second));
    wchar_t text[64] = {};
    GetWindowText(FindTip(), text, 64);
    EXPECT_EQ(std::wstring(text), L"Saves the timetable");

    // Off the children there is no tool, and the tip goes.
    MoveTo(POINT{Middle(second).x + 200, Middle(second).y});
    // The mouse is now at x = 65 + 200 = 265 in a bar 400 wide: still over the bar, but over none
    // of its children.
    Loop();
    clock.Advance(100);
    Loop();
    EXPECT_FALSE(IsWindowVisible(FindTip()));

    bar.EnableToolTips(FALSE);
    EXPECT_FALSE(bar.ToolTipsEnabled());
    // Drops the earlier question, so that an empty list means that nothing was asked after tips
    // were switched off.
    asked.clear();
    MoveTo(Middle(first));
    Loop();
    // Longer than the 500 that brought up the tip before, so a tip that was still enabled would
    // have asked by now.
    clock.Advance(600);
    Loop();
    EXPECT_TRUE(asked.empty());
}

TEST_F(MfcToolTipsTest, ABarWithTipsAndFlyByShowsTheFramesTipAndPromptOfTheToolAtRest)
{
    // The fixture's plain bar would lie over the new one.
    bar.ShowWindow(SW_HIDE);
    CSizedBar status(CSize(0, 20));
    CSizedBar flyBy(CSize(400, 40));
    // The id matters: the frame's prompt is expected in the bar that carries the status bar's id.
    ASSERT_TRUE(status.Create(frame, CBRS_ALIGN_BOTTOM, AFX_IDW_STATUS_BAR));
    ASSERT_TRUE(flyBy.Create(frame, CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, 0xE810));
    // Places the bars before the tool's position on the screen is measured.
    frame->RecalcLayout();
    const HWND tool = buttons.Create(flyBy.m_hWnd, WS_CHILD | WS_VISIBLE, RECT{10, 5, 40, 35}, 203);
    // Reads the status bar anew at each call, so the same lambda serves before and after the mouse
    // leaves the tool.
    const auto prompt = [&] {
        CString text;
        status.GetWindowText(text);
        return std::wstring(static_cast<LPCTSTR>(text));
    };

    MoveTo(Middle(tool));
    Loop();
    clock.Advance(500);
    Loop();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().by, "frame");
    EXPECT_EQ(asked.back().idFrom, reinterpret_cast<UINT_PTR>(tool));
    wchar_t text[64] = {};
    GetWindowText(FindTip(), text, 64);
    EXPECT_EQ(std::wstring(text), L"Saves the timetable");
    // The same rest of the mouse gives the tip and the prompt. The tip's request carries the
    // window handle, while the prompt is looked up by the control id, 203.
    EXPECT_EQ(prompt(), L"prompt 203");

    // Again over the bar but off its tool, at x = 25 + 200 = 225. The prompt falls back to the
    // idle message without the clock moving.
    MoveTo(POINT{Middle(tool).x + 200, Middle(tool).y});
    Loop();
    EXPECT_EQ(prompt(), L"prompt " + std::to_wstring(AFX_IDS_IDLEMESSAGE));
    DestroyWindow(tool);
}

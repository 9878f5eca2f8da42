#include "controls/message/IntelliHelpPages.h"

#include "controls/ControlMessages.h"
#include "platform/mfc/CmdUI.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/controls/message/TestIntelliHelpView.h"

#include <string>
#include <vector>

namespace {

using test::IntelliHelpViewFixture;

class CheckState final : public CCmdUI {
public:
    void SetCheck(int check) override { checks.push_back(check); }
    std::vector<int> checks;
};

class IntelliHelpPagesTest : public IntelliHelpViewFixture {
protected:
    int StartupHelp() { return static_cast<int>(m_app.GetProfileInt(L"IntelliHelp", L"OnEntrance", -1)); }
    static CString Number(HWND window)
    {
        CString text;
        text.Format(L"%llu", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(window)));
        return text;
    }
    // A top-level window of the viewer's class, owned by the window.
    static HWND MakeViewerWindow(HWND owner)
    {
        static const ATOM registered = [] {
            WNDCLASS description{};
            description.lpfnWndProc = &DefWindowProc;
            description.lpszClassName = kHelpViewerClassName;
            return RegisterClass(&description);
        }();
        EXPECT_NE(registered, 0);
        return ::CreateWindowEx(0, kHelpViewerClassName, L"Help", WS_POPUP, 0, 0, 100, 100, owner, nullptr, nullptr,
            nullptr);
    }
};

TEST_F(IntelliHelpPagesTest, ANewViewStartsThePagesAfresh)
{
    SetCurrentHelpPage(4);
    SetLastHelpPage(6);
    MakeView(400, 300);
    EXPECT_EQ(ReadHelpValue(L"First"), L"1");
    EXPECT_EQ(ReadHelpValue(L"Last"), L"0");
    EXPECT_EQ(ReadHelpValue(L"Current"), L"0");
    EXPECT_EQ(GetCurrentHelpPage(), 0);
}

TEST_F(IntelliHelpPagesTest, ValuesReadAsTheyWereWrittenAndMissingOrOversizedOnesAsEmpty)
{
    WriteHelpValue(L"Page3", L"|{}+{}+{Third}");
    const CString large(L'x', 5000);  // 20,000 bytes: past the reading buffer
    WriteHelpValue(L"Page4", large);
    const struct {
        const wchar_t* name;
        const wchar_t* text;
    } cases[] = {{L"Page3", L"|{}+{}+{Third}"}, {L"Page5", L""}, {L"Page4", L""}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadHelpValue(c.name), c.text) << std::wstring(c.name);
    EXPECT_EQ(ReadHelpPage(3), L"|{}+{}+{Third}");
}

TEST_F(IntelliHelpPagesTest, TheViewShowsTheCurrentPageAndTellsTheWindowItWasGiven)
{
    CIntelliHelpView& view = MakeView(400, 300);
    std::vector<WPARAM> answers;
    ScriptedWindow asker{[&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_APP_HELP_ANSWER)
            answers.push_back(wParam);
        return std::nullopt;
    }};
    const HWND askerWindow = asker.Create();
    WriteHelpValue(L"Page2", L"|{}+{}+{The second page}@{}+{More}+{8}");
    SetCurrentHelpPage(2);
    m_host->ShowWindow(SW_HIDE);
    EXPECT_EQ(view.SendMessage(WM_APP_HELP_SHOW, reinterpret_cast<WPARAM>(askerWindow), 99), 1);
    PumpUntilIdle();
    EXPECT_TRUE(m_host->IsWindowVisible());
    EXPECT_EQ(view.m_host, askerWindow);
    ASSERT_NE(view.FindLink(8), nullptr);
    Click(view.GetLinkScreenRect(8).CenterPoint());
    PumpUntilIdle();
    EXPECT_EQ(answers, (std::vector<WPARAM>{8}));
    ::DestroyWindow(askerWindow);
}

TEST_F(IntelliHelpPagesTest, AnEmptyStoreShowsAnEmptyViewAndTheCloseCommandDoesNothing)
{
    CIntelliHelpView& view = MakeView(400, 300, L"|{}+{}+{Before}");
    EXPECT_EQ(view.SendMessage(WM_APP_HELP_SHOW, reinterpret_cast<WPARAM>(m_host->m_hWnd), 0), 1);
    EXPECT_TRUE(view.GetSections().IsEmpty());
    EXPECT_EQ(GetHelpViewerWindow(), nullptr);
    OnCloseHelpViewer();
    CloseHelpViewerWindow();
    PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(m_host->m_hWnd));
}

TEST_F(IntelliHelpPagesTest, OnlyALiveTopLevelWindowOfTheViewersClassIsTheViewer)
{
    const HWND owner = m_host->m_hWnd;
    const HWND viewer = MakeViewerWindow(owner);
    const HWND gone = MakeViewerWindow(owner);
    ::DestroyWindow(gone);
    const struct {
        const char* name;
        CString stored;
        HWND found;
    } cases[] = {
        {"the viewer's window", Number(viewer), viewer},
        {"the program's own frame", Number(owner), nullptr},
        {"a window that has gone", Number(gone), nullptr},
        {"not a number", Number(viewer) + L"x", nullptr},
        {"nothing", L"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteHelpValue(L"HWND", c.stored);
        EXPECT_EQ(GetHelpViewerWindow(), c.found);
    }

    // A planted handle of the frame closes nothing, neither by the command nor as the frame goes.
    WriteHelpValue(L"HWND", Number(owner));
    OnCloseHelpViewer();
    CloseHelpViewerWindow();
    PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(owner));
    EXPECT_TRUE(::IsWindow(viewer));

    // The frame's going closes the viewer's window itself.
    WriteHelpValue(L"HWND", Number(viewer));
    CloseHelpViewerWindow();
    EXPECT_FALSE(::IsWindow(viewer));
}

TEST_F(IntelliHelpPagesTest, TheCloseCommandClosesTheViewersParent)
{
    bool closed = false;
    ScriptedWindow parent{[&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_CLOSE)
            return std::nullopt;
        closed = true;
        return 0;
    }};
    const HWND parentWindow = parent.Create();
    const HWND viewer = MakeViewerWindow(parentWindow);
    WriteHelpValue(L"HWND", Number(viewer));
    OnCloseHelpViewer();
    EXPECT_TRUE(closed);
    ::DestroyWindow(viewer);
    ::DestroyWindow(parentWindow);
}

TEST_F(IntelliHelpPagesTest, TheStartupHelpToggleStoresZeroThenOneAndTheMenuFollows)
{
    CheckState state;
    OnUpdateToggleStartupHelp(&state);
    OnToggleStartupHelp();
    EXPECT_EQ(StartupHelp(), 0);
    OnUpdateToggleStartupHelp(&state);
    OnToggleStartupHelp();
    EXPECT_EQ(StartupHelp(), 1);
    OnUpdateToggleStartupHelp(&state);
    EXPECT_EQ(state.checks, (std::vector<int>{1, 0, 1}));
}

TEST_F(IntelliHelpPagesTest, AClearedFooterBoxInAMessageOfTheFrameStoresNoStartupHelp)
{
    ScriptedWindow frame{[](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_APP_HELP_START)
            return OnHelpCheckChanged(wParam, lParam);
        return std::nullopt;
    }};
    const HWND frameWindow = frame.Create();
    ASSERT_TRUE(GetPhrase(24001).IsEmpty());
    CIntelliHelpView& view = MakeView(400, 300, L"|{}+{}+{Welcome}\v^Show at start");
    view.m_host = frameWindow;
    Click(Centre(view.GetFooterBox()));
    PumpUntilIdle();
    EXPECT_EQ(StartupHelp(), 0);
    ::DestroyWindow(frameWindow);
}

}  // namespace

/*
 * Exercises message map dispatch with a base window, a window derived from it and a plain child
 * control. Messages are sent to the derived window; its own table is consulted first, then the
 * base's, and what neither maps falls to the default handling. Handlers leave a trace, either as a
 * return value or as an entry in a list, from which the tests tell which one ran.
 */
#include "platform/mfc/Wnd.h"

#include "platform/ui/AtomTable.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Message maps are defined at namespace scope of their own, like the program's.
namespace message_map_test {

constexpr UINT kShared = WM_APP + 1;
constexpr UINT kBaseOnly = WM_APP + 2;
constexpr UINT kUnmapped = WM_APP + 3;
constexpr UINT kCommandBoth = 100;
constexpr UINT kCommandBase = 101;
constexpr UINT kControl = 200;
constexpr int kNotification = 0x300;

// The system assigns this number at run time, so it can't be a compile-time constant like the
// others and has its own map macro.
const UINT g_registered = RegisterWindowMessage(L"MessageMapTest.Registered");

class CBaseWnd : public CWnd {
public:
    // Filled by the command handlers of both classes, so one list shows which of them ran and how
    // often.
    std::vector<std::string> handled;

protected:
    LRESULT OnShared(WPARAM, LPARAM) { return 1; }
    // Returns the sum so that a test sees both arguments arrive: 3 and 4 give 7.
    LRESULT OnBaseOnly(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam) + lParam; }
    void OnCommandBoth() { handled.push_back("base command"); }
    void OnCommandBase() { handled.push_back("base-only command"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_MESSAGE(kShared, &CBaseWnd::OnShared)
    ON_MESSAGE(kBaseOnly, &CBaseWnd::OnBaseOnly)
    ON_COMMAND(kCommandBoth, &CBaseWnd::OnCommandBoth)
    ON_COMMAND(kCommandBase, &CBaseWnd::OnCommandBase)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    std::vector<UINT_PTR> timers;

protected:
    LRESULT OnShared(WPARAM, LPARAM) { return 10; }
    LRESULT OnRegistered(WPARAM, LPARAM) { return 20; }
    void OnCommandBoth() { handled.push_back("derived command"); }
    void OnControlNotification() { handled.push_back("control notification"); }
    // ON_WM_TIMER takes no handler argument; it binds to this name and signature.
    void OnTimer(UINT_PTR id) { timers.push_back(id); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(kShared, &CDerivedWnd::OnShared)
    ON_REGISTERED_MESSAGE(g_registered, &CDerivedWnd::OnRegistered)
    ON_COMMAND(kCommandBoth, &CDerivedWnd::OnCommandBoth)
    ON_CONTROL(kNotification, kControl, &CDerivedWnd::OnControlNotification)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class MessageMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.CreateEx(0, nullptr, L"", 0, 0, 0, 10, 10, nullptr, nullptr));
        // Created second because it needs the parent's handle. For a child window the menu
        // parameter carries the control id.
        ASSERT_TRUE(m_control.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 5, 5, m_window.m_hWnd,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kControl))));
    }

    CDerivedWnd m_window;
    CWnd m_control;
};

TEST_F(MessageMap, TheMostDerivedHandlerAnswersAndTheRestFallsThrough)
{
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
    } cases[] = {
        {"the derived entry wins over the base's", kShared, 0, 0, 10},
        {"an entry of the base only", kBaseOnly, 3, 4, 7},
        {"a registered message", g_registered, 0, 0, 20},
        {"a message no table has gets the default handling", kUnmapped, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_window.SendMessage(c.message, c.wParam, c.lParam), c.result);
    }
}

TEST_F(MessageMap, UnmappedStandardMessagesReachTheDefaultProcedure)
{
    // Neither table maps WM_SETTEXT, so the text is stored only if the message goes on to the
    // default procedure.
    m_window.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"kept"));
    wchar_t text[16] = {};
    EXPECT_EQ(GetWindowText(m_window.m_hWnd, text, 16), 4);
    EXPECT_STREQ(text, L"kept");
}

TEST_F(MessageMap, CommandsGoByIdAndNotificationCode)
{
    // Id and code must both match: 200 with 0x300 runs the control handler, while 200 with
    // CN_COMMAND or 100 with 0x300 finds nothing.
    const struct {
        const char* name;
        UINT id;
        int code;
        bool fromControl;
        std::vector<std::string> handled;
    } cases[] = {
        {"the derived handler of a command both map", kCommandBoth, CN_COMMAND, false, {"derived command"}},
        {"a command of the base only", kCommandBase, CN_COMMAND, false, {"base-only command"}},
        {"a control's notification", kControl, kNotification, true, {"control notification"}},
        {"the control's id with another code", kControl, CN_COMMAND, true, {}},
        {"a notification code with a command's id", kCommandBoth, kNotification, true, {}},
        {"an id no table has", 999, CN_COMMAND, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_window.handled.clear();
        // The sender's window goes in lParam; zero marks a command that comes from no control,
        // such as a menu's.
        const LPARAM control = c.fromControl ? reinterpret_cast<LPARAM>(m_control.m_hWnd) : 0;
        m_window.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(c.id), static_cast<WORD>(c.code)), control);
        EXPECT_EQ(m_window.handled, c.handled);
        // Asks the routing directly for the same answer. A null info pointer runs the handler
        // again, which adds a second entry; that is why the list is compared first and cleared at
        // the top of each round.
        EXPECT_EQ(m_window.OnCmdMsg(c.id, c.code, nullptr, nullptr), c.handled.empty() ? FALSE : TRUE);
    }
}

TEST_F(MessageMap, AskingForACommandHandlerDoesNotRunIt)
{
    AFX_CMDHANDLERINFO info;
    // With an info record passed, the lookup fills in the target and leaves the handler uncalled.
    EXPECT_TRUE(m_window.OnCmdMsg(kCommandBase, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &m_window);
    EXPECT_TRUE(m_window.handled.empty());
}

TEST_F(MessageMap, StandardMessagesReachTheirNamedHandlersWithTheirArguments)
{
    m_window.SendMessage(WM_TIMER, 7, 0);
    EXPECT_EQ(m_window.timers, std::vector<UINT_PTR>{7});
}

}  // namespace message_map_test

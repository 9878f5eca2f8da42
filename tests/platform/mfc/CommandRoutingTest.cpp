/*
 * Sends commands and update requests down a chain of five targets: control, child, frame, thread
 * and application. Each target tries its own message map first and passes on what it does not
 * take, and its handlers write to a log shared by the whole chain. A test clears the log, sends an
 * id in at the control and compares the log with the handlers expected, in order. Update requests
 * also change a one-item menu, which is read back as an ItemState. The CmdUI tests at the end
 * leave out the chain and apply CCmdUI directly to a window or a menu item.
 */
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"

#include "platform/ui/menus/Menu.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace command_routing_test {

using Log = std::vector<std::string>;

// A target that offers what its own map does not take to the next one, as a control hands its
// commands to its parent and a frame to the thread and the application.
template <class Base>
class Routed : public Base {
public:
    using Base::Base;

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        // The next target is asked only if the base class did not take the message, so the first
        // handler found wins. A null next ends the chain and the answer is FALSE. The handlerInfo
        // pointer has to be passed along unchanged, or a query would run the handler further down
        // instead of just finding it.
        return Base::OnCmdMsg(id, code, extra, handlerInfo) ||
               (next != nullptr && next->OnCmdMsg(id, code, extra, handlerInfo));
    }

    // Not owned. The links must not form a loop, because an id that nobody handles would then be
    // passed round without end.
    CCmdTarget* next = nullptr;
    // Must be set before a handler runs, since Note uses it without a test.
    Log* log = nullptr;

protected:
    void Note(std::string entry) { log->push_back(std::move(entry)); }
    void NoteUpdate(const char* who, const CCmdUI* update) { Note(who + std::to_string(update->m_nID)); }
};

class CRoutedControl : public Routed<CWnd> {
protected:
    void OnCommand101() { Note("control 101"); }
    void OnUpdate201(CCmdUI* update)
    {
        NoteUpdate("control update ", update);
        update->SetCheck(1);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutedControl, Routed<CWnd>)
    ON_COMMAND(101, &CRoutedControl::OnCommand101)
    ON_UPDATE_COMMAND_UI(201, &CRoutedControl::OnUpdate201)
END_MESSAGE_MAP()

// Refuses command 207 before anything else sees the request, as a view asks its document.
class CRoutedChild : public Routed<CWnd> {
public:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        // The code is tested before the cast because extra is a CCmdUI only in update requests;
        // the command tests pass null. Returning TRUE ends the routing, so the frame's own update
        // handler for 207 is not reached and the log stays empty.
        if (code == CN_UPDATE_COMMAND_UI && id == 207) {
            static_cast<CCmdUI*>(extra)->Enable(FALSE);
            return TRUE;
        }
        return Routed<CWnd>::OnCmdMsg(id, code, extra, handlerInfo);
    }

protected:
    void OnCommand102() { Note("child 102"); }
    // Gets the id because one function serves the whole range. Both ends, 300 and 309, belong to
    // it, while 310 falls through to the next target.
    void OnCommandRange(UINT id) { Note("child range " + std::to_string(id)); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutedChild, Routed<CWnd>)
    ON_COMMAND(102, &CRoutedChild::OnCommand102)
    ON_COMMAND_RANGE(300, 309, &CRoutedChild::OnCommandRange)
END_MESSAGE_MAP()

class CRoutedFrame : public Routed<CWnd> {
protected:
    void OnCommand103() { Note("frame 103"); }
    // The control takes command 101 but has no update handler for it, so the frame decides whether
    // the item is enabled.
    void OnUpdate101(CCmdUI* update)
    {
        NoteUpdate("frame update ", update);
        update->Enable(FALSE);
    }
    void OnUpdateText(CCmdUI* update)
    {
        NoteUpdate("frame update ", update);
        update->SetText(L"frame");
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutedFrame, Routed<CWnd>)
    ON_COMMAND(103, &CRoutedFrame::OnCommand103)
    ON_UPDATE_COMMAND_UI(101, &CRoutedFrame::OnUpdate101)
    ON_UPDATE_COMMAND_UI(103, &CRoutedFrame::OnUpdateText)
    ON_UPDATE_COMMAND_UI(207, &CRoutedFrame::OnUpdateText)
END_MESSAGE_MAP()

class CRoutedThread : public Routed<CWinThread> {
protected:
    void OnCommand104() { Note("thread 104"); }
    void OnUpdateRadio(CCmdUI* update)
    {
        NoteUpdate("thread update ", update);
        update->SetRadio(TRUE);
    }
    void OnUpdate208(CCmdUI* update)
    {
        NoteUpdate("thread update ", update);
        update->SetCheck(1);
        // Lets the request go on although this handler took it. The application's handler for 208
        // then runs too, and the item ends with the check from here and the text from there.
        update->ContinueRouting();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutedThread, Routed<CWinThread>)
    ON_COMMAND(104, &CRoutedThread::OnCommand104)
    ON_UPDATE_COMMAND_UI_RANGE(204, 205, &CRoutedThread::OnUpdateRadio)
    ON_UPDATE_COMMAND_UI(208, &CRoutedThread::OnUpdate208)
END_MESSAGE_MAP()

class CRoutedApp : public Routed<CWinApp> {
public:
    CRoutedApp() : Routed<CWinApp>(L"CommandRoutingTest") {}

protected:
    void OnCommand105() { Note("app 105"); }
    void OnUpdate208(CCmdUI* update)
    {
        NoteUpdate("app update ", update);
        update->SetText(L"app");
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutedApp, Routed<CWinApp>)
    ON_COMMAND(105, &CRoutedApp::OnCommand105)
    ON_UPDATE_COMMAND_UI(208, &CRoutedApp::OnUpdate208)
END_MESSAGE_MAP()

// What a menu item shows.
struct ItemState {
    // The defaults match a newly appended item with the text "item", so an empty ItemState in a
    // table means that the update left the item alone.
    bool enabled = true;
    bool checked = false;
    std::wstring text = L"item";

    bool operator==(const ItemState&) const = default;
};

// GoogleTest finds this function by its name and argument type and uses it to print a state when a
// comparison fails. Copying each wide character into a char is enough for the ASCII texts used
// here.
void PrintTo(const ItemState& state, std::ostream* out)
{
    *out << (state.enabled ? "enabled" : "disabled") << (state.checked ? " checked " : " ")
         << std::string(state.text.begin(), state.text.end());
}

ItemState StateOf(const CMenu& menu)
{
    // Reads the item at position 0, so the menu needs at least one item. By position the answer
    // does not depend on the item's id.
    const UINT state = menu.GetMenuState(0, MF_BYPOSITION);
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    return ItemState{(state & MF_GRAYED) == 0, (state & MF_CHECKED) != 0, static_cast<LPCTSTR>(text)};
}

class CommandRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateEx(0, nullptr, L"", 0, 0, 0, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(m_child.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 50, 50, m_frame.m_hWnd, nullptr));
        ASSERT_TRUE(m_control.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, m_child.m_hWnd,
            reinterpret_cast<HMENU>(UINT_PTR{40})));
        // Links the chain in the order in which the targets are to be asked. The links and the log
        // have to be in place before the first message is routed.
        m_control.next = &m_child;
        m_child.next = &m_frame;
        m_frame.next = &m_thread;
        m_thread.next = &m_app;
        m_control.log = m_child.log = m_frame.log = m_thread.log = m_app.log = &m_log;
    }

    // The item of the id after an update request routed from the control.
    ItemState Update(UINT id, BOOL disableIfNoHandler, BOOL* handled = nullptr)
    {
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, id, L"item");
        // The request works on a position in the menu, not on a search for the id. The index keeps
        // its starting value of 0, which is the only item.
        CCmdUI update;
        update.m_nID = id;
        update.m_pMenu = &menu;
        update.m_nIndexMax = 1;
        // An item is disabled for want of a handler only if the command has none either. Id 104
        // has a command handler but no update handler and stays enabled; 310 has neither and is
        // disabled when disableIfNoHandler is TRUE.
        const BOOL answer = update.DoUpdate(&m_control, disableIfNoHandler);
        if (handled != nullptr)
            *handled = answer;
        return StateOf(menu);
    }

    Log m_log;
    CRoutedApp m_app;
    CRoutedThread m_thread;
    CRoutedFrame m_frame;
    CRoutedChild m_child;
    CRoutedControl m_control;
};

TEST_F(CommandRouting, EachIdReachesTheFirstTargetWithAHandlerAndItsItemShowsTheUpdate)
{
    // Command and update are looked up separately, so their logs may name different targets. An
    // empty command log also means that OnCmdMsg must answer FALSE, as for 201, which has an
    // update handler only.
    const struct {
        UINT id;
        Log command;
        Log update;
        ItemState item;
    } cases[] = {
        {101, {"control 101"}, {"frame update 101"}, {false, false, L"item"}},
        {102, {"child 102"}, {}, {}},
        {103, {"frame 103"}, {"frame update 103"}, {true, false, L"frame"}},
        {104, {"thread 104"}, {}, {}},
        {105, {"app 105"}, {}, {}},
        {201, {}, {"control update 201"}, {true, true, L"item"}},
        {204, {}, {"thread update 204"}, {true, true, L"item"}},
        {205, {}, {"thread update 205"}, {true, true, L"item"}},
        {207, {}, {}, {false, false, L"item"}},
        {208, {}, {"thread update 208", "app update 208"}, {true, true, L"app"}},
        {300, {"child range 300"}, {}, {}},
        {305, {"child range 305"}, {}, {}},
        {309, {"child range 309"}, {}, {}},
        {310, {}, {}, {false, false, L"item"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_log.clear();
        EXPECT_EQ(m_control.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr), c.command.empty() ? FALSE : TRUE);
        EXPECT_EQ(m_log, c.command);
        m_log.clear();
        EXPECT_EQ(Update(c.id, TRUE), c.item);
        EXPECT_EQ(m_log, c.update);
    }
}

TEST_F(CommandRouting, AnIdWithoutHandlersIsDisabledOnlyWhenAsked)
{
    // Starts as TRUE so that the FALSE checked below must have been written by the call.
    BOOL handled = TRUE;
    EXPECT_EQ(Update(999, FALSE, &handled), ItemState{});
    EXPECT_FALSE(handled);
    EXPECT_EQ(Update(999, TRUE, &handled), (ItemState{false, false, L"item"}));
    EXPECT_FALSE(handled);
}

TEST_F(CommandRouting, AHandlerQueryFindsTheTargetWithoutRunningIt)
{
    // With a place for the handler's details, routing fills in the target and does not call the
    // handler. The thread is third after the control, so the query has to travel down the chain to
    // find it.
    AFX_CMDHANDLERINFO info;
    EXPECT_TRUE(m_control.OnCmdMsg(104, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &m_thread);
    // The update handler would use its null argument if it were called, so this also relies on the
    // query not running it.
    EXPECT_TRUE(m_control.OnCmdMsg(204, CN_UPDATE_COMMAND_UI, nullptr, &info));
    EXPECT_EQ(info.pTarget, &m_thread);
    EXPECT_FALSE(m_control.OnCmdMsg(999, CN_COMMAND, nullptr, &info));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(CommandRouting, AMenuOrAcceleratorCommandRunsOnlyWhileItsItemIsEnabled)
{
    const struct {
        const char* name;
        UINT id;
        WORD code;
        bool fromControl;
        Log handlers;
        LRESULT answer;  // non-zero once a target took the command
    } cases[] = {
        {"a menu command", 103, 0, false, {"frame update 103", "frame 103"}, 1},
        {"an accelerator command", 103, 1, false, {"frame update 103", "frame 103"}, 1},
        {"a menu command that its update disables", 101, 0, false, {"frame update 101"}, 1},
        {"an accelerator command that its update disables", 101, 1, false, {"frame update 101"}, 1},
        {"a control's notification of a disabled id", 101, 0, true, {"control 101"}, 1},
        {"a command without handlers", 999, 0, false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        // A zero LPARAM marks a menu or accelerator command, and a window handle marks a control's
        // notification. Only the first kind asks for an update before it runs: 103 logs "frame
        // update 103" and then "frame 103". For 101 the update disables the item, so the handler
        // does not run, yet the message still counts as handled with 1. The notification skips
        // that question and runs "control 101".
        const LPARAM control = c.fromControl ? reinterpret_cast<LPARAM>(m_child.m_hWnd) : 0;
        EXPECT_EQ(m_control.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(c.id), c.code), control), c.answer);
        EXPECT_EQ(m_log, c.handlers);
    }
}

// A check box stand-in: it keeps the check it is given and counts the texts it is given.
class CCheckWnd : public CWnd {
public:
    WPARAM check = 0;
    int texts = 0;

protected:
    LRESULT OnSetCheck(WPARAM value, LPARAM)
    {
        check = value;
        return 0;
    }
    int OnSetText(LPCTSTR)
    {
        ++texts;
        // Default stores the text in the window, so GetWindowText can read it back later.
        return static_cast<int>(Default());
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCheckWnd, CWnd)
    ON_MESSAGE(BM_SETCHECK, &CCheckWnd::OnSetCheck)
    ON_WM_SETTEXT()
END_MESSAGE_MAP()

TEST(CmdUI, AnotherWindowIsEnabledCheckedAndRetitled)
{
    CCheckWnd button;
    ASSERT_TRUE(button.CreateEx(0, nullptr, L"", 0, 0, 0, 10, 10, nullptr, nullptr));
    CCmdUI update;
    // With another window set and no menu, the same calls act on that window.
    update.m_pOther = &button;

    update.Enable(FALSE);
    EXPECT_FALSE(IsWindowEnabled(button.m_hWnd));
    // Enable records that it was called, which tells an update with a decision from one that
    // nobody answered.
    EXPECT_TRUE(update.m_bEnableChanged);
    update.Enable(TRUE);
    EXPECT_TRUE(IsWindowEnabled(button.m_hWnd));

    update.SetCheck(2);
    EXPECT_EQ(button.check, 2u);
    // On a window the radio state travels as an ordinary check value, so FALSE arrives as 0 and
    // replaces the 2.
    update.SetRadio(FALSE);
    EXPECT_EQ(button.check, 0u);

    update.SetText(L"Go");
    update.SetText(L"Go");
    wchar_t text[8] = {};
    GetWindowText(button.m_hWnd, text, 8);
    EXPECT_STREQ(text, L"Go");
    EXPECT_EQ(button.texts, 1) << "the same text again is not set again";
}

TEST(CmdUI, AnOwnerDrawnItemKeepsItsDrawingDataAndIdThroughEveryUpdate)
{
    constexpr UINT kId = 3947;
    // Any value that is easy to recognise will do; it is never used as a pointer, only compared
    // after the update.
    constexpr ULONG_PTR kData = 0x1234;
    const struct {
        const char* name;
        void (*update)(CCmdUI&);
        UINT state;
        const wchar_t* text;
    } cases[] = {
        {"disabled", [](CCmdUI& ui) { ui.Enable(FALSE); }, MFS_DISABLED, L""},
        {"checked", [](CCmdUI& ui) { ui.SetCheck(1); }, MFS_CHECKED, L""},
        {"indeterminate shows checked", [](CCmdUI& ui) { ui.SetCheck(2); }, MFS_CHECKED, L""},
        {"the radio choice", [](CCmdUI& ui) { ui.SetRadio(TRUE); }, MFS_CHECKED, L""},
        {"a new text", [](CCmdUI& ui) { ui.SetText(L"Hide pane"); }, 0, L"Hide pane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMenu menu;
        menu.CreatePopupMenu();
        // Puts the tested item at position 1, so an update that took the first item instead would
        // be noticed.
        menu.AppendMenu(MF_STRING, 1, L"before");
        // For an owner-drawn item the last argument is the item's data, not a text. That is why
        // the expected text is empty until SetText gives it one.
        menu.AppendMenu(MF_OWNERDRAW, kId, reinterpret_cast<LPCWSTR>(kData));
        CCmdUI update;
        update.m_nID = kId;
        update.m_nIndex = 1;
        update.m_pMenu = &menu;
        update.m_nIndexMax = 2;
        c.update(update);

        wchar_t text[16] = {};
        MENUITEMINFOW info;
        // Asks for type and text by separate flags, so the text can be read while the type still
        // says owner-drawn.
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 16;
        // TRUE makes 1 a position. As an id it would name the item "before".
        ASSERT_TRUE(menu.GetMenuItemInfo(1, &info, TRUE));
        EXPECT_EQ(info.fType, MFT_OWNERDRAW);
        EXPECT_EQ(info.wID, kId);
        EXPECT_EQ(info.dwItemData, kData);
        EXPECT_EQ(info.fState, c.state);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(menu.GetMenuItemCount(), 2);
    }
}

TEST(CmdUI, APopupItemIsLeftAsItIs)
{
    CMenu menu;
    menu.CreatePopupMenu();
    // Once appended, the popup belongs to the outer menu and is destroyed with it, so the test
    // does not destroy it itself.
    const HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 7, L"inner");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"outer");
    CCmdUI update;
    update.m_nID = 7;
    update.m_pMenu = &menu;
    // A submenu in the request means that the item opens a popup, and the three calls below then
    // change nothing. FromHandle gives a temporary object that the test must not keep;
    // DeleteTempMap clears it at the end.
    update.m_pSubMenu = CMenu::FromHandle(popup);
    update.Enable(FALSE);
    update.SetCheck(1);
    update.SetText(L"changed");
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED), 0u);
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, L"outer");
    CMenu::DeleteTempMap();
}

}  // namespace command_routing_test

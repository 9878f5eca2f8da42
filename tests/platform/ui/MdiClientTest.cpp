/*
 * Drives the platform's MDI client window through window messages and compares its answers, its
 * children's styles and their places. The fixture makes a frame, an MDI client inside it and, on
 * request, children whose procedure logs activation messages before passing everything to the
 * default MDI handling. The log, the handle names and two settings are globals that the window
 * procedure and the tests share, so they are reset between tests or by the test that used them. A
 * test usually clears the log, sends the client one request and then compares the log, the active
 * child and the geometry.
 */
#include "platform/ui/windows/MdiClient.h"

#include "platform/ui/menus/Menu.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace mdi_client_test {

constexpr LPCWSTR kChildClass = L"MdiClientTest.Child";
// Children are numbered upwards from here in the order they are made: the first gets 0xFF00, the
// third 0xFF02.
constexpr UINT kFirstChild = 0xFF00;

// The activation messages that the children got, as "name message wParam-name lParam-name".
std::vector<std::string>& Activations()
{
    static std::vector<std::string> log;
    return log;
}

// Maps a live window to the short name used in the log. CreateChild also enters the null handle as
// "none".
std::map<HWND, std::string>& Names()
{
    static std::map<HWND, std::string> names;
    return names;
}

// Looks in the map first, then falls back: 0 reads "none" and a handle that was not entered reads
// "?". It takes a WPARAM so that message parameters can be passed without a cast.
std::string NameOf(WPARAM handle)
{
    const auto found = Names().find(reinterpret_cast<HWND>(handle));
    return found != Names().end() ? found->second : handle == 0 ? "none" : "?";
}

// The lParam of the request that the last child made was given, as its WM_CREATE saw it.
LPARAM g_lastRequestParam = 0;

// Set, a child that goes asks its client for another child, as a window that reopens itself would.
bool g_createWhileGoing = false;
// One answer for each child destroyed while g_createWhileGoing is set; 0 means that the client
// made nothing.
std::vector<LRESULT> g_madeWhileGoing;

// Observes a few messages and then hands every one of them to DefMDIChildProcW, so the logging
// does not change how a child behaves.
LRESULT ChildProcedure(HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    // While WM_DESTROY is handled the child still has its parent, so GetParent reaches the client.
    // SendMessage returns the client's answer directly, so it is recorded before the child is
    // gone.
    if (message == WM_DESTROY && g_createWhileGoing) {
        MDICREATESTRUCT request;
        request.szClass = kChildClass;
        g_madeWhileGoing.push_back(SendMessage(GetParent(child), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&request)));
    }
    const std::string self = NameOf(reinterpret_cast<WPARAM>(child));
    // For an MDI child, lpCreateParams points to the MDICREATESTRUCT of the request. That
    // structure is a local of the requester, so the value is copied out here instead of the
    // pointer being kept.
    if (message == WM_CREATE)
        g_lastRequestParam =
            static_cast<const MDICREATESTRUCT*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams)->lParam;
    if (message == WM_NCACTIVATE)
        Activations().push_back(self + (wParam != 0 ? " WM_NCACTIVATE on" : " WM_NCACTIVATE off"));
    // wParam is the child that loses the activation and lParam the one that gains it. Both
    // children are told the same pair, so self is needed to tell the two entries apart.
    if (message == WM_MDIACTIVATE)
        Activations().push_back(self + " WM_MDIACTIVATE " + NameOf(wParam) + " " + NameOf(static_cast<WPARAM>(lParam)));
    return DefMDIChildProcW(child, message, wParam, lParam);
}

class MdiClientTest : public testing::Test {
protected:
    // The class must be registered before any child is asked for, and the frame must exist before
    // the client, which is created as its child.
    void SetUp() override
    {
        WNDCLASS description;
        description.lpfnWndProc = &ChildProcedure;
        description.lpszClassName = kChildClass;
        // Runs again for each test with the same class name. The result is not checked, so a
        // repeated registration does not stop the fixture.
        RegisterClass(&description);
        m_frameWindow = m_frame.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400});
        CLIENTCREATESTRUCT parameters;
        parameters.idFirstChild = kFirstChild;
        m_client = CreateWindowEx(0, kMdiClientClassName, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 500,
            300, m_frameWindow, nullptr, nullptr, &parameters);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_client
        // without checking it.
        ASSERT_NE(m_client, nullptr);
        // Both containers are statics that outlive a test, so entries from the test before would
        // otherwise turn up in this one's comparisons.
        Activations().clear();
        Names().clear();
    }
    void TearDown() override
    {
        // Destroying the frame takes the client and its children along. Some tests have already
        // destroyed it themselves, and the result is ignored here.
        DestroyWindow(m_frameWindow);
        // Cleared only after the windows are gone, because the children's procedure still looks up
        // names while they are being destroyed.
        Names().clear();
    }

    // Makes a child at 10, 10 in the client. With the default size its window rectangle is {10,
    // 10, 210, 160}, which the restore check relies on.
    HWND CreateChild(const std::string& name, DWORD style = 0, SIZE size = SIZE{200, 150})
    {
        MDICREATESTRUCT request;
        request.szClass = kChildClass;
        request.szTitle = L"";
        request.x = 10;
        request.y = 10;
        request.cx = size.cx;
        request.cy = size.cy;
        request.style = style;
        // An arbitrary mark that ChildProcedure reads back from WM_CREATE, showing that the
        // request itself reaches the child.
        request.lParam = 77;
        // Named before it exists: its creation activates it.
        Names()[nullptr] = "none";
        const auto child = reinterpret_cast<HWND>(SendMessage(m_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&request)));
        // The handle is known only now, so messages sent during the creation were logged under
        // "?". Tests that compare the log clear it after making their children.
        Names()[child] = name;
        return child;
    }
    // Asks the client for its active child. The maximised state is written through the pointer
    // when one is passed; the default null leaves it out.
    HWND Active(BOOL* maximized = nullptr)
    {
        return reinterpret_cast<HWND>(SendMessage(m_client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
    }
    // The child's client area in the client's coordinates.
    RECT ClientAreaOf(HWND child)
    {
        RECT area;
        GetClientRect(child, &area);
        // A RECT is laid out as two POINTs, hence the count of 2: the top left and bottom right
        // corners are both moved.
        MapWindowPoints(child, m_client, reinterpret_cast<LPPOINT>(&area), 2);
        return area;
    }
    static bool Maximized(HWND child) { return (GetWindowLongPtr(child, GWL_STYLE) & WS_MAXIMIZE) != 0; }

    ScriptedWindow m_frame;
    HWND m_frameWindow = nullptr;
    HWND m_client = nullptr;
};

// Follows three children through one sequence in which every step builds on the state that the
// step before left, so the order of the blocks matters.
TEST_F(MdiClientTest, ChildrenAreMadeActivatedMaximisedDestroyedAndRestoredInTurn)
{
    const HWND a = CreateChild("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(g_lastRequestParam, 77);
    const HWND b = CreateChild("b");
    const HWND c = CreateChild("c");
    EXPECT_EQ(GetDlgCtrlID(a), static_cast<int>(kFirstChild));
    EXPECT_EQ(GetDlgCtrlID(c), static_cast<int>(kFirstChild + 2));
    // Without MDIS_ALLCHILDSTYLES the children have the frame styles of MDI children.
    EXPECT_EQ(GetWindowLongPtr(b, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME | WS_VISIBLE),
        static_cast<LONG_PTR>(WS_CAPTION | WS_THICKFRAME | WS_VISIBLE));
    EXPECT_EQ(Active(), c);

    // Maximised, b's client area is the client's.
    Activations().clear();
    SendMessage(m_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(b), 0);
    // The losing child hears both of its messages before the gaining child hears either, and
    // WM_NCACTIVATE precedes WM_MDIACTIVATE for each.
    EXPECT_EQ(Activations(), (std::vector<std::string>{"c WM_NCACTIVATE off", "c WM_MDIACTIVATE c b",
                                 "b WM_NCACTIVATE on", "b WM_MDIACTIVATE c b"}));
    SendMessage(m_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    RECT client;
    GetClientRect(m_client, &client);
    BOOL maximized = FALSE;
    EXPECT_EQ(Active(&maximized), b);
    EXPECT_TRUE(maximized);
    EXPECT_TRUE(Maximized(b));
    EXPECT_EQ(ClientAreaOf(b), client);

    // The next one activated comes maximised, the one before restored.
    SendMessage(m_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_TRUE(Maximized(a));
    EXPECT_FALSE(Maximized(b));
    EXPECT_EQ(ClientAreaOf(a), client);
    EXPECT_EQ(Active(&maximized), a);
    EXPECT_TRUE(maximized);

    // Destroying the active child activates the next one, maximised, before it is gone.
    Activations().clear();
    SendMessage(m_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_FALSE(IsWindow(a));
    const HWND next = Active(&maximized);
    // Either remaining child is accepted, so the checks below use next instead of a fixed name.
    EXPECT_TRUE(next == b || next == c);
    EXPECT_TRUE(maximized);
    EXPECT_TRUE(Maximized(next));
    // The log holds just the two messages of the new active child: the destroyed one is told
    // nothing, and the child losing the activation is given as "none".
    EXPECT_EQ(Activations(), (std::vector<std::string>{NameOf(reinterpret_cast<WPARAM>(next)) + " WM_NCACTIVATE on",
                                 NameOf(reinterpret_cast<WPARAM>(next)) + " WM_MDIACTIVATE none " +
                                     NameOf(reinterpret_cast<WPARAM>(next))}));

    // Restored, it is back where it was made.
    SendMessage(m_client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(next), 0);
    EXPECT_FALSE(Maximized(next));
    EXPECT_EQ(Active(&maximized), next);
    EXPECT_FALSE(maximized);
    RECT place;
    GetWindowRect(next, &place);
    // GetWindowRect answers in screen coordinates, and a null source window makes MapWindowPoints
    // convert from the screen.
    MapWindowPoints(nullptr, m_client, reinterpret_cast<LPPOINT>(&place), 2);
    EXPECT_EQ(place, (RECT{10, 10, 210, 160}));

    // A child closed through its own default handling goes the same way.
    SendMessage(next, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(next));
    // Three children were made and two are gone by now, so one must be left to take over the
    // activation.
    EXPECT_NE(Active(), nullptr);
    EXPECT_NE(Active(), next);
}

// Repeats maximising with a tiny child, an ordinary one and one larger than the 500 by 300 client.
// The result must not depend on the size before.
TEST_F(MdiClientTest, AMaximisedChildsFrameLiesJustOutsideTheClientWhateverItsSizeBefore)
{
    RECT client;
    GetClientRect(m_client, &client);
    // A child made tiny, as one that is to be maximised at once is, has no client area to measure its frame from.
    for (const SIZE size : {SIZE{1, 1}, SIZE{200, 150}, SIZE{900, 700}}) {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        const HWND child = CreateChild("child", 0, size);
        SendMessage(m_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0);
        EXPECT_EQ(ClientAreaOf(child), client);
        // And so it stays as the client grows.
        SetWindowPos(m_client, nullptr, 0, 0, 520, 330, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(ClientAreaOf(child), (RECT{0, 0, 520, 330}));
        // Brings the client back to the size read before the loop, because the next round compares
        // against the same rectangle.
        SetWindowPos(m_client, nullptr, 0, 0, client.right, client.bottom, SWP_NOMOVE | SWP_NOZORDER);
        // Without this the next child would be made while a maximised one is still active, and its
        // round would not start from its own size.
        SendMessage(m_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
    }
}

TEST_F(MdiClientTest, TheClientKeepsTheMenusAndAnswersNullForAChildItCannotMake)
{
    CreateChild("a");
    const HMENU frameMenu = CreateMenu();
    const HMENU windowMenu = CreatePopupMenu();
    // WM_MDISETMENU answers with the frame menu it replaces, and 0 here since none was set before.
    EXPECT_EQ(SendMessage(m_client, WM_MDISETMENU, reinterpret_cast<WPARAM>(frameMenu), reinterpret_cast<LPARAM>(windowMenu)), 0);
    EXPECT_EQ(SendMessage(m_client, WM_MDIREFRESHMENU, 0, 0), reinterpret_cast<LRESULT>(frameMenu));

    MDICREATESTRUCT unknown;
    unknown.szClass = L"MdiClientTest.NoSuchClass";
    EXPECT_EQ(SendMessage(m_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&unknown)), 0);
    DestroyMenu(frameMenu);
    DestroyMenu(windowMenu);
}

// Both children send a creation request from their WM_DESTROY while the frame's destruction is
// taking the client down, so two answers of 0 are expected.
TEST_F(MdiClientTest, AClientThatIsGoingMakesNoMoreChildren)
{
    CreateChild("a");
    CreateChild("b");
    g_createWhileGoing = true;
    DestroyWindow(m_frameWindow);
    // Reset at once because the flag is global: left on, children destroyed in later tests would
    // send requests too.
    g_createWhileGoing = false;
    EXPECT_EQ(g_madeWhileGoing, (std::vector<LRESULT>{0, 0}));
    g_madeWhileGoing.clear();
}

TEST_F(MdiClientTest, AWindowOfAnotherThreadInsideTheClientPaintsTakesNoPartAndGoesWithTheClient)
{
    const HWND a = CreateChild("a");
    const HWND b = CreateChild("b");
    FilledWindow pageFill(RGB(10, 20, 30));
    UiThread thread;
    HWND page = nullptr;
    // A window belongs to the thread that creates it, and its paint messages are taken there, so
    // creating, raising and draining all run on that thread.
    thread.Run([&] {
        page = pageFill.Create(m_client, WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 40});
        // Raised to the top so that a search through the client's child windows for the next one
        // to activate would meet it.
        SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        DrainMessages();
    });
    ASSERT_NE(page, nullptr);
    EXPECT_GT(pageFill.Paints(), 0);

    EXPECT_EQ(Active(), b);
    SendMessage(m_client, WM_MDINEXT, 0, 0);
    EXPECT_EQ(Active(), a) << "the next child is the client's own, not the other thread's window";
    // Naming the foreign window outright changes nothing either: a stays active.
    SendMessage(m_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(page), 0);
    EXPECT_EQ(Active(), a);

    DestroyWindow(m_frameWindow);
    // The page belongs to the other thread, so its end may come after DestroyWindow has returned
    // here. The check therefore polls instead of asking once.
    EXPECT_TRUE(Eventually([&] { return !IsWindow(page); }));
}

}  // namespace mdi_client_test

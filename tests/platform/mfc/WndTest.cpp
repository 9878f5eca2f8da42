/*
 * Follows the tie between a CWnd object and its window from creation to destruction, including
 * failed creation, self-deletion and windows of foreign classes. CTracedWnd writes what it sees
 * into a Life record held by the test, so the results can be read after the object has gone. The
 * handle is usually copied early for the same reason, because m_hWnd becomes null when the window
 * is destroyed. The last tests cover coordinate conversion in mirrored windows and the style for
 * dropped files.
 */
#include "platform/mfc/Wnd.h"

#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace wnd_test {

constexpr UINT kDestroyYourself = WM_APP + 1;

// What a window saw of its own life.
struct Life {
    bool attachedAtFirstMessage = false;
    LPVOID creationParameter = nullptr;
    bool foundWhileCreated = false;
    bool destroyed = false;
    bool deleted = false;
};

class CTracedWnd : public CWnd {
public:
    // The record is held by reference and written to even in the destructor, so it has to be
    // declared before the window that uses it.
    explicit CTracedWnd(Life& life, int createResult = 0) : m_life(life), m_createResult(createResult) {}
    ~CTracedWnd() override { m_life.deleted = true; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Checked while CreateEx is still running: the handle must already be stored and must
        // already lead back to this object.
        if (message == WM_NCCREATE)
            m_life.attachedAtFirstMessage = m_hWnd != nullptr && FromHandle(m_hWnd) == this;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int OnCreate(CREATESTRUCT* creation)
    {
        m_life.creationParameter = creation->lpCreateParams;
        m_life.foundWhileCreated = FromHandle(m_hWnd) == this;
        // A result of -1 makes the creation fail, while 0 lets it go on.
        return m_createResult;
    }
    void OnDestroy() { m_life.destroyed = true; }
    LRESULT OnDestroyYourself(WPARAM, LPARAM)
    {
        DestroyWindow();
        // In a CSelfDeletingWnd the object is already deleted here, so the answer is a constant
        // and no member is read after DestroyWindow.
        return 5;
    }

    Life& m_life;
    const int m_createResult;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTracedWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(kDestroyYourself, &CTracedWnd::OnDestroyYourself)
END_MESSAGE_MAP()

// Lives only as long as its window, as pop-ups and panes of the program do.
class CSelfDeletingWnd : public CTracedWnd {
public:
    using CTracedWnd::CTracedWnd;

protected:
    // The object must come from new, and nobody may use its pointer once the window is destroyed.
    void PostNcDestroy() override { delete this; }
};

// Makes its child while it is itself being made, as frames make their panes.
class CParentWnd : public CWnd {
public:
    CWnd m_child;

protected:
    int OnCreate(CREATESTRUCT*)
    {
        // The parent's handle is already usable here. If the child cannot be made, -1 makes the
        // parent's creation fail as well.
        return m_child.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 5, 5, m_hWnd, nullptr) ? 0 : -1;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL Create(CWnd& window, LPVOID parameter = nullptr)
{
    // The null class name selects the framework's own window class.
    return window.CreateEx(0, nullptr, L"", 0, 0, 0, 10, 10, nullptr, nullptr, parameter);
}

LRESULT ForeignProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

// A class whose windows have a procedure of their own, not the framework's.
LPCTSTR ForeignClass()
{
    static const LPCTSTR name = [] {
        WNDCLASS description;
        description.lpfnWndProc = &ForeignProcedure;
        description.lpszClassName = L"WndTest.Foreign";
        RegisterClass(&description);
        return description.lpszClassName;
    }();
    return name;
}

TEST(Wnd, TheObjectIsAttachedFromTheFirstMessageToTheLast)
{
    Life life;
    CTracedWnd window(life);
    int parameter = 0;
    ASSERT_TRUE(Create(window, &parameter));
    const HWND handle = window.m_hWnd;
    EXPECT_TRUE(life.attachedAtFirstMessage);
    EXPECT_TRUE(life.foundWhileCreated);
    EXPECT_EQ(life.creationParameter, &parameter);
    EXPECT_EQ(CWnd::FromHandle(handle), &window);

    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_TRUE(life.destroyed);
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
}

TEST(Wnd, AChildMadeWhileItsParentIsMadeGetsItsOwnObject)
{
    CParentWnd parent;
    ASSERT_TRUE(Create(parent));
    ASSERT_NE(parent.m_child.m_hWnd, nullptr);
    EXPECT_NE(parent.m_child.m_hWnd, parent.m_hWnd);
    EXPECT_EQ(CWnd::FromHandle(parent.m_hWnd), &parent);
    // The child is created while the parent's CreateEx has not yet returned. Each handle must lead
    // to its own object, so the inner creation may not be mistaken for the outer one.
    EXPECT_EQ(CWnd::FromHandle(parent.m_child.m_hWnd), &parent.m_child);
    EXPECT_EQ(GetParent(parent.m_child.m_hWnd), parent.m_hWnd);
}

TEST(Wnd, AWindowWithoutAnObjectGetsATemporaryOneThatIsNotItsOwn)
{
    // Made through the plain API with no CWnd involved, so no permanent object exists for it.
    const HWND foreign = CreateWindowEx(0, ForeignClass(), L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(foreign, nullptr);
    CWnd* const temporary = CWnd::FromHandle(foreign);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, foreign);
    EXPECT_EQ(CWnd::FromHandle(foreign), temporary) << "one temporary a window until the thread's idle time";
    EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(foreign)) << "deleting the temporary leaves its window";
    DestroyWindow(foreign);
    // A handle whose window is gone gets no new temporary.
    EXPECT_EQ(CWnd::FromHandle(foreign), nullptr);
}

TEST(Wnd, AWindowDestroyedInItsOwnHandlerIsSafe)
{
    Life life;
    auto* window = new CSelfDeletingWnd(life);
    ASSERT_TRUE(Create(*window));
    const HWND handle = window->m_hWnd;
    // Sent through the handle and not through the object, which is deleted while its handler is
    // still on the stack.
    EXPECT_EQ(SendMessage(handle, kDestroyYourself, 0, 0), 5) << "the handler's answer survives its object";
    EXPECT_TRUE(life.destroyed);
    EXPECT_TRUE(life.deleted);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
}

TEST(Wnd, TheObjectTakesItsWindowAlongWhenItGoes)
{
    Life life;
    // Kept outside the block, so the handle can still be checked after the object's destructor has
    // run.
    HWND handle = nullptr;
    {
        CTracedWnd window(life);
        ASSERT_TRUE(Create(window));
        handle = window.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
}

TEST(Wnd, CreationOfAnUnknownClassLeavesTheObjectWithoutAWindow)
{
    Life life;
    CTracedWnd window(life);
    // Cleared first, so that the code read below must come from the failed creation.
    SetLastError(0);
    EXPECT_FALSE(window.CreateEx(0, L"WndTest.NoSuchClass", L"", 0, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    EXPECT_EQ(window.m_hWnd, nullptr);
}

// The grid makes its drop lists so: an object of its own over the system's list class.
TEST(Wnd, AWindowOfAnotherClassIsTheObjectsFromItsFirstMessageAndKeepsItsClassesHandling)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    Life life;
    CTracedWnd list(life);
    int parameter = 0;
    // The context pointer arrives unchanged as the creation parameter, so the address of a plain
    // int will do for the check.
    ASSERT_TRUE(list.Create(kComboListClassName, L"", WS_VISIBLE | WS_BORDER | LBS_HASSTRINGS, RECT{0, 0, 100, 80},
        &parent, 7, reinterpret_cast<CCreateContext*>(&parameter)));
    EXPECT_TRUE(life.attachedAtFirstMessage);
    EXPECT_TRUE(life.foundWhileCreated);
    EXPECT_EQ(life.creationParameter, &parameter);

    // The map of CTracedWnd has no entry for this message, so it falls through to the list class.
    // The answer is the index of the new string, 0 for the first.
    EXPECT_EQ(list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Monday")), 0);
    EXPECT_EQ(list.SendMessage(LB_GETCOUNT), 1);
    EXPECT_EQ(GetWindowLongPtr(list.m_hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&CWnd::FrameworkWindowProc));

    const HWND window = list.UnsubclassWindow();
    EXPECT_EQ(GetWindowLongPtr(window, GWLP_WNDPROC),
        reinterpret_cast<LONG_PTR>(WindowClass::Find(kComboListClassName)->Procedure()));
    // The string added earlier is still counted, so the list's contents belong to the window and
    // outlast the object's departure.
    EXPECT_EQ(SendMessage(window, LB_GETCOUNT, 0, 0), 1);
    ASSERT_TRUE(list.SubclassWindow(window));

    // Works again because the window was taken over anew. This object does not delete itself, so
    // its m_hWnd can be read afterwards.
    EXPECT_EQ(list.SendMessage(kDestroyYourself), 5);
    EXPECT_TRUE(life.destroyed);
    EXPECT_EQ(list.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(window));
}

TEST(Wnd, AWindowThatRefusesItselfIsDetached)
{
    Life life;
    CTracedWnd window(life, -1);
    EXPECT_FALSE(Create(window));
    EXPECT_EQ(window.m_hWnd, nullptr);
    // The refusal comes in WM_CREATE, when the window already exists, so it is still destroyed in
    // the regular way and gets its WM_DESTROY.
    EXPECT_TRUE(life.destroyed);
}

TEST(Wnd, AnObjectHasOneWindowAtATime)
{
    Life life;
    CTracedWnd window(life);
    ASSERT_TRUE(Create(window));
    const HWND first = window.m_hWnd;
    // The refusal leaves the first window and its link to the object untouched.
    EXPECT_FALSE(Create(window));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(window.m_hWnd, first);
    EXPECT_EQ(CWnd::FromHandle(first), &window);
}

TEST(Wnd, RectanglesConvertCornerByCornerButMapInOrder)
{
    // The parent's client area is 100 wide from screen x 3000; the child covers x 3060 to 3090.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_LAYOUTRTL, nullptr, L"", WS_POPUP, 3000, 3000, 100, 50, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, L"", WS_CHILD, 10, 5, 30, 20, parent.m_hWnd, nullptr));
    EXPECT_EQ(child.GetExStyle() & WS_EX_LAYOUTRTL, WS_EX_LAYOUTRTL) << "taken from the parent";
    RECT rect;
    child.GetWindowRect(&rect);
    // In a mirrored parent x runs leftwards from its right edge at 3100. The child's left of 10
    // and width of 30 give 3100 - 10 - 30 = 3060 and 3100 - 10 = 3090.
    EXPECT_EQ(rect, (RECT{3060, 3005, 3090, 3025}));
    child.GetClientRect(&rect);
    EXPECT_EQ(rect, (RECT{0, 0, 30, 20}));

    rect = RECT{10, 5, 40, 25};
    parent.ClientToScreen(&rect);
    // Each corner is converted alone: x 10 becomes 3090 and x 40 becomes 3060, so left ends up
    // greater than right. Converting back undoes this exactly.
    EXPECT_EQ(rect, (RECT{3090, 3005, 3060, 3025})) << "left and right exchanged";
    parent.ScreenToClient(&rect);
    EXPECT_EQ(rect, (RECT{10, 5, 40, 25}));
    // Mapping treats the two points as one rectangle and puts left and right back in order.
    parent.MapWindowPoints(nullptr, &rect);
    EXPECT_EQ(rect, (RECT{3060, 3005, 3090, 3025}));
    rect = RECT{0, 0, 30, 20};
    child.MapWindowPoints(&parent, &rect);
    // Both windows are mirrored, so the offsets simply add up: 0 + 10, 0 + 5, 30 + 10 and 20 + 5.
    EXPECT_EQ(rect, (RECT{10, 5, 40, 25}));

    POINT point{2, 3};
    child.ClientToScreen(&point);
    // The child counts from its own right edge: 3090 - 2 = 3088, while y is not mirrored: 3005 + 3
    // = 3008.
    EXPECT_EQ(point, (POINT{3088, 3008}));
    child.ScreenToClient(&point);
    EXPECT_EQ(point, (POINT{2, 3}));
    child.MapWindowPoints(&parent, &point, 1);
    EXPECT_EQ(point, (POINT{12, 8}));
}

}  // namespace wnd_test

TEST(Wnd, DragAcceptFilesSetsAndClearsTheStyle)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", 0, 0, 0, 50, 50, nullptr, nullptr));
    // The default argument turns acceptance on.
    window.DragAcceptFiles();
    EXPECT_NE(window.GetExStyle() & WS_EX_ACCEPTFILES, 0u);
    window.DragAcceptFiles(FALSE);
    EXPECT_EQ(window.GetExStyle() & WS_EX_ACCEPTFILES, 0u);
    window.DestroyWindow();
}

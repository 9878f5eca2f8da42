/*
 * Tests the registration of window classes and the creation of windows from them. CStyledWnd
 * changes the creation data in PreCreateWindow and answers a private message through its map,
 * which shows that a created window both took the changes and is routed through the framework's
 * window procedure.
 */
#include "platform/mfc/WindowClasses.h"
#include "platform/mfc/Wnd.h"

#include "platform/gdi/StockObjects.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/ErrorCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace window_classes_test {

constexpr UINT kPing = WM_APP + 1;

TEST(WindowClasses, TheSameAttributesGiveTheSameRegisteredClass)
{
    const HCURSOR arrow = Cursor::SystemCursor(IDC_ARROW);
    const auto brush = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // The name has to stay valid and unchanged over the later registrations, since it is compared
    // and looked up again. Names are compared by content, not by pointer.
    const LPCTSTR name = AfxRegisterWndClass(CS_DBLCLKS, arrow, brush);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::wstring(AfxRegisterWndClass(CS_DBLCLKS, arrow, brush)), name);
    // Leaving out the brush, or below it changing the style, must give another name; otherwise
    // windows would share a class with the wrong attributes.
    EXPECT_NE(std::wstring(AfxRegisterWndClass(CS_DBLCLKS, arrow)), name);
    EXPECT_NE(std::wstring(AfxRegisterWndClass(0, arrow, brush)), name);

    WNDCLASS registered;
    ASSERT_TRUE(GetClassInfo(nullptr, name, &registered));
    EXPECT_EQ(registered.style, CS_DBLCLKS);
    EXPECT_EQ(registered.hCursor, arrow);
    EXPECT_EQ(registered.hbrBackground, brush);
    EXPECT_EQ(registered.lpfnWndProc, &CWnd::FrameworkWindowProc);
}

TEST(WindowClasses, RegisteringAClassOfANameInUseKeepsTheFirst)
{
    WNDCLASS description;
    description.lpfnWndProc = &CWnd::FrameworkWindowProc;
    description.lpszClassName = L"WindowClassesTest.Registered";
    description.style = CS_HREDRAW;
    EXPECT_TRUE(AfxRegisterClass(&description));
    description.style = CS_VREDRAW;
    // The second call reports success although it changes nothing: the class keeps CS_HREDRAW from
    // the first.
    EXPECT_TRUE(AfxRegisterClass(&description));
    WNDCLASS registered;
    ASSERT_TRUE(GetClassInfo(nullptr, description.lpszClassName, &registered));
    EXPECT_EQ(registered.style, CS_HREDRAW);
}

// Answers a message of its own, and asks for a style of its own before it is made.
class CStyledWnd : public CWnd {
public:
    bool refuse = false;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& creation) override
    {
        creation.style |= WS_CLIPCHILDREN;
        creation.dwExStyle |= WS_EX_TOOLWINDOW;
        // Replaces the width of 10 that the test passes to CreateEx, so the window comes out 77
        // wide.
        creation.cx = 77;
        // With refuse set, the base is not called and FALSE stops the creation.
        return !refuse && CWnd::PreCreateWindow(creation);
    }
    LRESULT OnPing(WPARAM, LPARAM) { return 5; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStyledWnd, CWnd)
    ON_MESSAGE(kPing, &CStyledWnd::OnPing)
END_MESSAGE_MAP()

TEST(WindowClasses, AWindowOfARegisteredClassGoesThroughTheFrameworkWithWhatPreCreateWindowAsked)
{
    CStyledWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"", 0, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(window.SendMessage(kPing), 5);
    EXPECT_NE(GetWindowLongPtr(window.m_hWnd, GWL_STYLE) & WS_CLIPCHILDREN, 0);
    EXPECT_NE(window.GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    RECT rect;
    window.GetWindowRect(&rect);
    EXPECT_EQ(rect.right - rect.left, 77);
}

TEST(WindowClasses, PreCreateWindowMayRefuseTheWindow)
{
    CStyledWnd window;
    window.refuse = true;
    // Cleared first so that ERROR_CANCELLED can only come from the refused creation.
    SetLastError(0);
    EXPECT_FALSE(window.CreateEx(0, nullptr, L"", 0, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CANCELLED);
    EXPECT_EQ(window.m_hWnd, nullptr);
}

TEST(WindowClasses, CreateMakesAChildWithItsId)
{
    CWnd parent;
    // Declared after the parent, so it is destroyed before it.
    CStyledWnd child;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", 0, 0, 0, 100, 100, nullptr, nullptr));
    // WS_CHILD is not passed: Create has to add it, which the style check below relies on.
    ASSERT_TRUE(child.Create(nullptr, L"child", WS_VISIBLE, RECT{1, 2, 11, 12}, &parent, 321));
    EXPECT_EQ(GetParent(child.m_hWnd), parent.m_hWnd);
    EXPECT_EQ(GetDlgCtrlID(child.m_hWnd), 321);
    EXPECT_NE(GetWindowLongPtr(child.m_hWnd, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_EQ(child.SendMessage(kPing), 5);
}

}  // namespace window_classes_test

#include "controls/BaseDialogBar.h"
#include "controls/views/BaseFormView.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "tests/controls/TestBaseWindows.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace base_windows_test {

class CTestFormView : public CBaseFormView {
    DECLARE_DYNCREATE(CTestFormView)

public:
    CTestFormView()
        : CBaseFormView(kFormTemplate)
    {
    }
};

IMPLEMENT_DYNCREATE(CTestFormView, CBaseFormView)

}  // namespace base_windows_test

namespace {

using base_windows_test::CTestFormView;

// A popup of 300 x 200 that holds the form or the bar.
class BaseFormViewTest : public test::BaseWindowsTest {
protected:
    void SetUp() override
    {
        BaseWindowsTest::SetUp();
        m_holder.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
    }
    void TearDown() override
    {
        m_holder.DestroyWindow();
        BaseWindowsTest::TearDown();
    }

    CWnd m_holder;
};

TEST_F(BaseFormViewTest, AFormNeverScrollsPaintsTheWindowColourAndShowsItsPhraseTexts)
{
    auto* const form = new CTestFormView;
    ASSERT_TRUE(form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_holder,
        AFX_IDW_PANE_FIRST, nullptr));
    form->OnInitialUpdate();
    EXPECT_EQ(form->templateId, static_cast<UINT>(kFormTemplate));
    EXPECT_TRUE(form->GetStyle() & WS_CLIPCHILDREN);
    CString text;
    form->GetDlgItemText(3908, text);
    EXPECT_EQ(text, CString(L"Save"));
    form->GetDlgItemText(kKeptTextId, text);
    EXPECT_EQ(text, CString(L"Keep me"));
    EXPECT_EQ(::GetClassLongPtr(form->m_hWnd, GCLP_HBRBACKGROUND), reinterpret_cast<ULONG_PTR>(GetWindowBrush()));

    for (const SIZE size : {SIZE{300, 200}, SIZE{60, 40}, SIZE{20, 10}}) {
        form->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        EXPECT_FALSE(form->GetStyle() & (WS_HSCROLL | WS_VSCROLL)) << size.cx << " x " << size.cy;
    }
    form->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOMOVE);
    form->UpdateWindow();
    DrainMessages();
    EXPECT_EQ(PixelsOf(m_holder.m_hWnd).At(250, 180), PixelOf(GetThemeColor(THEME_WINDOW)));

    MemoryCanvas canvas(4, 4);
    const auto brush = ::SendMessage(form->m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas.Dc()),
        reinterpret_cast<LPARAM>(form->GetDlgItem(kKeptTextId)->m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetWindowBrush());
    EXPECT_EQ(::GetTextColor(canvas.Dc()), GetThemeColor(THEME_TEXT));
    form->DestroyWindow();
}

// A bar's parent is a scripted window that notes what reaches its own procedure.
class BaseDialogBarTest : public test::BaseWindowsTest {
protected:
    void SetUp() override
    {
        BaseWindowsTest::SetUp();
        m_parent = m_script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 100});
        m_procedure = ::GetWindowLongPtr(m_parent, GWLP_WNDPROC);
    }
    void TearDown() override
    {
        if (::IsWindow(m_parent))
            ::DestroyWindow(m_parent);
        BaseWindowsTest::TearDown();
    }

    bool Seen(UINT message) const
    {
        const auto seen = m_script.Seen({message});
        return !seen.empty();
    }

    ScriptedWindow m_script;
    HWND m_parent = nullptr;
    LONG_PTR m_procedure = 0;
};

TEST_F(BaseDialogBarTest, ABarAppliesItsTextsAndSubclassesItsParentOnceWithTheOldProcedureKept)
{
    CBaseDialogBar bar;
    ASSERT_TRUE(bar.Create(CWnd::FromHandle(m_parent), kBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE801));
    CString text;
    bar.GetDlgItemText(3908, text);
    EXPECT_EQ(text, CString(L"Save")) << "applied at creation";
    bar.SetWindowPos(nullptr, 0, 0, 300, 30, SWP_NOZORDER);
    EXPECT_EQ(::GetWindowLongPtr(m_parent, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&ControlBarParentWndProc));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(::GetProp(m_parent, kControlBarWndProcProperty)), m_procedure);

    // A second bar on the same parent keeps the first procedure in the property.
    CBaseDialogBar second;
    ASSERT_TRUE(second.Create(CWnd::FromHandle(m_parent), kBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE802));
    second.SetWindowPos(nullptr, 0, 40, 300, 30, SWP_NOZORDER);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(::GetProp(m_parent, kControlBarWndProcProperty)), m_procedure);

    m_script.ClearSeen();
    EXPECT_EQ(::SendMessage(m_parent, WM_LBUTTONDBLCLK, 0, 0), 0);
    EXPECT_EQ(::SendMessage(m_parent, WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(::SendMessage(m_parent, WM_NCPAINT, 1, 0), 1);
    ::SendMessage(m_parent, WM_LBUTTONDOWN, 0, 0);
    EXPECT_FALSE(Seen(WM_LBUTTONDBLCLK));
    EXPECT_FALSE(Seen(WM_ERASEBKGND));
    EXPECT_FALSE(Seen(WM_NCPAINT));
    EXPECT_TRUE(Seen(WM_LBUTTONDOWN)) << "the rest reaches the old procedure";

    bar.DestroyWindow();
    second.DestroyWindow();
    ::DestroyWindow(m_parent);
    EXPECT_TRUE(Seen(WM_NCDESTROY)) << "handed back to the old procedure at the end";
}

TEST_F(BaseDialogBarTest, ABarOnTheMainWindowLeavesItAlone)
{
    CBaseDialogBar bar;
    const LONG_PTR mainProcedure = ::GetWindowLongPtr(m_main.m_hWnd, GWLP_WNDPROC);
    ASSERT_TRUE(bar.Create(&m_main, kBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE801));
    bar.SetWindowPos(nullptr, 0, 0, 300, 30, SWP_NOZORDER);
    EXPECT_EQ(::GetWindowLongPtr(m_main.m_hWnd, GWLP_WNDPROC), mainProcedure);
    EXPECT_EQ(::GetProp(m_main.m_hWnd, kControlBarWndProcProperty), nullptr);
    bar.DestroyWindow();
}

}  // namespace

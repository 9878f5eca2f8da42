#include "platform/mfc/controls/Edit.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Edit.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace edit_test {

// An edit whose object sees the characters before the edit does, and hears back what the edit
// reports of itself, as the program's edits do.
class CUpperEdit : public CEdit {
public:
    int changes = 0;
    int focusLosses = 0;
    bool clientEdgeAtSubclass = true;

protected:
    void PreSubclassWindow() override { clientEdgeAtSubclass = (GetExStyle() & WS_EX_CLIENTEDGE) != 0; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CHAR && wParam >= L'a' && wParam <= L'z')
            wParam -= L'a' - L'A';
        return CEdit::WindowProc(message, wParam, lParam);
    }
    void OnChange() { ++changes; }
    void OnKillFocus() { ++focusLosses; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpperEdit, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, &CUpperEdit::OnChange)
    ON_CONTROL_REFLECT(EN_KILLFOCUS, &CUpperEdit::OnKillFocus)
END_MESSAGE_MAP()

class MfcEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_VISIBLE, 19000, 19000, 300, 100, nullptr, nullptr));
        ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, RECT{10, 10, 210, 34}, &parent, 120));
    }
    void TearDown() override
    {
        edit.DestroyWindow();
        parent.DestroyWindow();
        PumpUntilIdle();
    }

    std::wstring Text() const
    {
        wchar_t text[64] = {};
        GetWindowText(edit.m_hWnd, text, 64);
        return text;
    }

    CWnd parent;
    CUpperEdit edit;
};

}  // namespace edit_test

using edit_test::MfcEditTest;

TEST_F(MfcEditTest, TheFocusedEditIsFoundAsAnEdit)
{
    wchar_t className[16] = {};
    GetClassNameW(edit.m_hWnd, className, 16);
    EXPECT_STREQ(className, L"Edit");
    EXPECT_FALSE(edit.clientEdgeAtSubclass) << "PreSubclassWindow ran on the new window";
    EXPECT_FALSE(edit.Create(0, RECT{0, 0, 10, 10}, &parent, 121)) << "one window per object";
    SetFocus(edit.m_hWnd);
    const CWnd* const focus = CWnd::FromHandle(GetFocus());
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->IsKindOf(RUNTIME_CLASS(CEdit)));
    EXPECT_FALSE(parent.IsKindOf(RUNTIME_CLASS(CEdit)));
    EXPECT_EQ(GetWindowLongPtr(edit.m_hWnd, GWLP_ID), 120);
    EXPECT_EQ(SendMessage(edit.m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL, DLGC_HASSETSEL);
}

TEST_F(MfcEditTest, TheMembersSendTheEditsMessages)
{
    SetWindowText(edit.m_hWnd, L"hello world");
    edit.SetSel(0, 5);
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(edit.GetSel(), MAKELONG(0, 5));
    edit.ReplaceSel(L"HELLO", TRUE);
    EXPECT_EQ(Text(), L"HELLO world");
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(Text(), L"hello world");
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());

    edit.SetSel(6, -1);
    edit.Cut();
    EXPECT_EQ(Text(), L"hello ");
    edit.SetSel(0, 0);
    edit.Paste();
    EXPECT_EQ(Text(), L"worldhello ");
    edit.SetSel(0, 5);
    edit.Copy();
    edit.Clear();
    EXPECT_EQ(Text(), L"hello ");

    edit.SetLimitText(8);
    EXPECT_EQ(edit.GetLimitText(), 8u);
    edit.LimitText();
    EXPECT_GT(edit.GetLimitText(), 30000u);

    const POINT at = edit.PosFromChar(2);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(edit.CharFromPos(POINT{at.x + 1, at.y + 2}))), 2);
    EXPECT_EQ(edit.PosFromChar(50), (POINT{-1, -1}));

    EXPECT_TRUE(edit.SetReadOnly());
    EXPECT_NE(GetWindowLongPtr(edit.m_hWnd, GWL_STYLE) & ES_READONLY, 0);
    edit.SetPasswordChar(0x2022);
    EXPECT_NE(GetWindowLongPtr(edit.m_hWnd, GWL_STYLE) & ES_PASSWORD, 0);
}

TEST_F(MfcEditTest, TheObjectSeesTheKeysBeforeTheEdit)
{
    SetActiveWindow(parent.m_hWnd);
    SetFocus(edit.m_hWnd);
    Type(parent.m_hWnd, L"abc");
    PumpUntilIdle();
    EXPECT_EQ(Text(), L"ABC");
}

TEST_F(MfcEditTest, TheEditHearsBackWhatItReports)
{
    SetActiveWindow(parent.m_hWnd);
    SetFocus(edit.m_hWnd);
    Type(parent.m_hWnd, L"ab");
    PumpUntilIdle();
    EXPECT_EQ(edit.changes, 2);
    SetFocus(parent.m_hWnd);
    EXPECT_EQ(edit.focusLosses, 1);
}

#include "controls/BaseDialog.h"

#include "controls/paint/BaseBrushes.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxTextSize.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/mfc/controls/Button.h"
#include "platform/mfc/controls/Static.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/controls/TestBaseWindows.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr UINT kDeferred = WM_APP + 40;

// Runs the test's code at the end of its initialisation, and notes its owner then.
class CTestBaseDialog : public CBaseDialog {
public:
    using CBaseDialog::CBaseDialog;

    std::function<void(CTestBaseDialog&)> atInit;
    HWND ownerAtInit = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CBaseDialog::OnInitDialog();
        ownerAtInit = ::GetWindow(m_hWnd, GW_OWNER);
        if (atInit)
            atInit(*this);
        return result;
    }
};

// The messages of the kind waiting for the window, in the order they come.
std::vector<WPARAM> DeferredArrived(HWND window)
{
    std::vector<WPARAM> arrived;
    MSG message;
    while (::PeekMessage(&message, window, kDeferred, kDeferred, PM_REMOVE))
        arrived.push_back(message.wParam);
    return arrived;
}

using BaseDialogTest = test::BaseWindowsTest;

TEST_F(BaseDialogTest, ANullParentIsTheThreadsMainWindowAndNoParentWindowIsNone)
{
    CTestBaseDialog owned(kPhraseDialogTemplate, nullptr);
    owned.atInit = [](CTestBaseDialog& dialog) { dialog.EndDialog(IDOK); };
    EXPECT_EQ(owned.DoModal(), IDOK);
    EXPECT_EQ(owned.ownerAtInit, m_main.m_hWnd);

    CTestBaseDialog alone(kPhraseDialogTemplate, &CBaseDialog::NoParentWindow);
    alone.atInit = [](CTestBaseDialog& dialog) { dialog.EndDialog(IDOK); };
    EXPECT_EQ(alone.DoModal(), IDOK);
    EXPECT_EQ(alone.ownerAtInit, nullptr);
}

TEST_F(BaseDialogTest, MessagesDeferredOnTheOpenDialogArriveInOrderBeforeDoModalReturns)
{
    const HWND target = m_dialog.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr) ? m_dialog.m_hWnd
                                                                                                     : nullptr;
    CTestBaseDialog dialog(kPhraseDialogTemplate, nullptr);
    CBaseDialogBase* headWhileOpen = nullptr;
    dialog.atInit = [&](CTestBaseDialog& open) {
        headWhileOpen = m_main.GetModalDialogHead();
        for (WPARAM order = 1; order <= 12; ++order)
            headWhileOpen->DeferMessage(target, kDeferred, order, 0);
        EXPECT_TRUE(DeferredArrived(target).empty()) << "held while the dialog is open";
        open.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(headWhileOpen, &dialog);
    EXPECT_EQ(m_main.GetModalDialogHead(), nullptr);
    EXPECT_EQ(DeferredArrived(target), (std::vector<WPARAM>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(BaseDialogTest, AMessageDeferredUnderTwoOpenDialogsIsPostedWhenTheNewerCloses)
{
    const HWND target = m_dialog.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr) ? m_dialog.m_hWnd
                                                                                                     : nullptr;
    CBaseDialogBase older(nullptr);
    CBaseDialogBase newer(nullptr);
    older.PushModal();
    newer.PushModal();
    ASSERT_EQ(m_main.GetModalDialogHead(), &newer);
    EXPECT_EQ(newer.previous, &older);
    m_main.GetModalDialogHead()->DeferMessage(target, kDeferred, 7, 0);
    newer.PopModal();
    EXPECT_EQ(DeferredArrived(target), std::vector<WPARAM>{7});
    EXPECT_EQ(m_main.GetModalDialogHead(), &older);
    EXPECT_EQ(newer.previous, nullptr);
    older.PopModal();
    EXPECT_TRUE(DeferredArrived(target).empty());
    EXPECT_EQ(m_main.GetModalDialogHead(), nullptr);
}

TEST_F(BaseDialogTest, AThreadWithoutAMainWindowOrWhoseMainWindowLacksTheInterfaceLinksNothing)
{
    CWnd plain;
    plain.CreateEx(0, nullptr, L"Plain", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr);
    for (const HWND main : {static_cast<HWND>(nullptr), plain.m_hWnd}) {
        m_thread.SetMainWnd(main);
        CBaseDialogBase older(nullptr);
        CBaseDialogBase newer(nullptr);
        older.PushModal();
        newer.PushModal();
        EXPECT_EQ(newer.previous, nullptr);
        newer.PopModal();
        older.PopModal();
        CTestBaseDialog dialog(kPhraseDialogTemplate, nullptr);
        dialog.atInit = [](CTestBaseDialog& open) { open.EndDialog(IDOK); };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.ownerAtInit, main);
    }
    EXPECT_EQ(m_main.GetModalDialogHead(), nullptr);
    plain.DestroyWindow();
}

TEST_F(BaseDialogTest, TheTitlePhraseTheCaptionButtonsOfTheStylesThePhraseTextsAndTheSlot1Brush)
{
    CTestBaseDialog dialog(kPhraseDialogTemplate, nullptr);
    dialog.titlePhrase = CDataStringID(3907);
    ASSERT_TRUE(dialog.Create(kPhraseDialogTemplate, &m_main));
    CString text;
    dialog.GetWindowText(text);
    EXPECT_EQ(text, GetPhrase(3907));
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_EQ(dialog.skin.ButtonState(SKIN_CLOSE), SKIN_NORMAL);
    EXPECT_EQ(dialog.skin.ButtonState(SKIN_MINIMIZE), SKIN_NORMAL);
    EXPECT_EQ(dialog.skin.ButtonState(SKIN_MAXIMIZE), SKIN_HIDDEN);
    EXPECT_TRUE(dialog.GetStyle() & WS_CLIPCHILDREN);
    dialog.GetDlgItemText(3908, text);
    EXPECT_EQ(text, CString(L"Save"));
    dialog.GetDlgItemText(kKeptTextId, text);
    EXPECT_EQ(text, CString(L"Keep me")) << "no phrase: the template's text";
    const auto brush = reinterpret_cast<ULONG_PTR>(GetWindowBrush());
    EXPECT_EQ(::GetClassLongPtr(dialog.m_hWnd, GCLP_HBRBACKGROUND), brush);
    EXPECT_EQ(::GetClassLongPtr(dialog.GetDlgItem(kKeptTextId)->m_hWnd, GCLP_HBRBACKGROUND), brush);
    dialog.ShowWindow(SW_SHOW);
    DrainMessages();
    const PixelImage pixels = PixelsOf(dialog.m_hWnd);
    const RECT close = GetSkinButtonRect(&dialog, dialog.skin, SKIN_CLOSE);
    const RECT minimize = GetSkinButtonRect(&dialog, dialog.skin, SKIN_MINIMIZE);
    EXPECT_EQ(close.left, minimize.right) << "close, then minimise to its left";
    EXPECT_EQ(pixels.At(close.left, close.top), PixelOf(dialog.skin.backColor)) << "the skin paints the caption";
    EXPECT_EQ(pixels.At(minimize.left - 5, close.top), PixelOf(GetThemeColor(THEME_FRAME)));
    dialog.DestroyWindow();

    CTestBaseDialog untitled(kPhraseDialogTemplate, nullptr);
    ASSERT_TRUE(untitled.Create(kPhraseDialogTemplate, &m_main));
    untitled.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Template caption")) << "an empty title phrase keeps the template's";
    untitled.DestroyWindow();
}

TEST_F(BaseDialogTest, UnderWineANormalDialogBecomesASizablePopupAndAToolWindowKeepsItsCaption)
{
    RunningOnWine = true;
    CTestBaseDialog normal(kPhraseDialogTemplate, nullptr);
    ASSERT_TRUE(normal.Create(kPhraseDialogTemplate, &m_main));
    const DWORD style = normal.GetStyle();
    EXPECT_NE(style & WS_CAPTION, WS_CAPTION);
    EXPECT_EQ(style & (WS_POPUP | WS_BORDER | WS_THICKFRAME), WS_POPUP | WS_BORDER | WS_THICKFRAME);
    normal.DestroyWindow();

    CTestBaseDialog tool(kToolDialogTemplate, nullptr);
    ASSERT_TRUE(tool.Create(kToolDialogTemplate, &m_main));
    EXPECT_EQ(tool.GetStyle() & WS_CAPTION, WS_CAPTION);
    EXPECT_FALSE(tool.GetStyle() & WS_THICKFRAME);
    tool.DestroyWindow();
}

TEST_F(BaseDialogTest, AReadOnlyEditIsOnWhiteAndALabelOnTheWindowColour)
{
    CTestBaseDialog dialog(kPhraseDialogTemplate, nullptr);
    ASSERT_TRUE(dialog.Create(kPhraseDialogTemplate, &m_main));
    MemoryCanvas canvas(10, 10);
    const auto ask = [&](UINT message, int control) {
        return reinterpret_cast<HBRUSH>(::SendMessage(dialog.m_hWnd, message, reinterpret_cast<WPARAM>(canvas.Dc()),
            reinterpret_cast<LPARAM>(dialog.GetDlgItem(control)->m_hWnd)));
    };
    const struct {
        UINT message;
        int control;
        HBRUSH brush;
        COLORREF text;
    } cases[] = {
        {WM_CTLCOLORSTATIC, kReadOnlyEditId, GetEditBrush(), GetThemeColor(THEME_TEXT)},
        {WM_CTLCOLORSTATIC, kLabelId, GetWindowBrush(), GetThemeColor(THEME_TEXT)},
        {WM_CTLCOLOREDIT, kReadOnlyEditId, GetEditBrush(), GetThemeColor(THEME_EDIT_TEXT)},
    };
    for (const auto& c : cases) {
        ::SetTextColor(canvas.Dc(), RGB(1, 2, 3));
        EXPECT_EQ(ask(c.message, c.control), c.brush) << c.message << " " << c.control;
        EXPECT_EQ(::GetTextColor(canvas.Dc()), c.text) << c.message << " " << c.control;
    }

    dialog.ShowWindow(SW_SHOW);
    dialog.UpdateWindow();
    DrainMessages();
    const PixelImage pixels = PixelsOf(dialog.m_hWnd);
    const auto inWindow = [&](int control) {
        RECT rect;
        dialog.GetDlgItem(control)->GetWindowRect(&rect);
        RECT window;
        dialog.GetWindowRect(&window);
        return POINT{rect.right - 3 - window.left, (rect.top + rect.bottom) / 2 - window.top};
    };
    const POINT edit = inWindow(kReadOnlyEditId);
    const POINT label = inWindow(kLabelId);
    EXPECT_EQ(pixels.At(edit.x, edit.y), PixelOf(RGB(255, 255, 255)));
    EXPECT_EQ(pixels.At(label.x, label.y), PixelOf(GetThemeColor(THEME_WINDOW)));
    dialog.DestroyWindow();
}

// A popup without a frame whose client area is 400 x 300, with two 80 x 24 buttons.
class ButtonRowTest : public BaseDialogTest {
protected:
    void SetUp() override
    {
        BaseDialogTest::SetUp();
        m_row.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        for (const int id : {1, 2})
            m_buttons[id - 1].Create(L"Go", WS_CHILD | WS_VISIBLE, RECT{0, 0, 80, 24}, &m_row, id);
        m_label.Create(L"Wide enough text", WS_CHILD | WS_VISIBLE, RECT{100, 10, 200, 30}, &m_row, 3);
    }
    void TearDown() override
    {
        m_row.DestroyWindow();
        BaseDialogTest::TearDown();
    }
    RECT Place(int id)
    {
        RECT rect;
        m_row.GetDlgItem(id)->GetWindowRect(&rect);
        m_row.ScreenToClient(&rect);
        return rect;
    }

    CBaseDialog m_row;
    CButton m_buttons[2];
    CStatic m_label;
};

TEST_F(ButtonRowTest, TwoButtonsAgainstTheRightEdgeAndMirroredRightToLeft)
{
    EXPECT_EQ(CBaseDialog::ArrangeButtonRow(&m_row, 0, 6, 10, 8, {1, 2}), 177);
    EXPECT_EQ(Place(1), (RECT{224, 268, 304, 292}));
    EXPECT_EQ(Place(2), (RECT{310, 268, 390, 292}));

    EXPECT_EQ(CBaseDialog::ArrangeButtonRow(&m_row, 2, 6, 10, 8, {1, 2}), 177);
    EXPECT_EQ(Place(1).left, 11);
    EXPECT_EQ(Place(2).left, 97);

    g_bRightToLeft = true;
    EXPECT_EQ(CBaseDialog::ArrangeButtonRow(&m_row, 0, 6, 10, 8, {1, 2}), 177);
    EXPECT_EQ(Place(2).left, 11) << "right to left: the codes change places and the order turns";
    EXPECT_EQ(Place(1).left, 97);
}

TEST_F(ButtonRowTest, SizingAControlToItsTextKeepsItsRightEdgeOnlyRightToLeft)
{
    const CSize text = CalcTextSize(m_label.GetFont(), L"Wide enough text", -1, nullptr);
    SIZE size = m_row.SizeControlToText(3, 10, 4, 0, 0, -1, -1);
    EXPECT_EQ(size, (SIZE{text.cx + 10, text.cy + 4}));
    EXPECT_EQ(Place(3), (RECT{100, 10, 100 + size.cx, 10 + size.cy}));

    size = m_row.SizeControlToText(3, 10, 4, 300, 0, -1, -1);
    EXPECT_EQ(size.cx, 300) << "raised to the minimum";
    size = m_row.SizeControlToText(3, 10, 4, 0, 0, 50, 12);
    EXPECT_EQ(size, (SIZE{50, 12})) << "cut to the maximum";

    g_bRightToLeft = true;
    const LONG right = Place(3).right;
    size = m_row.SizeControlToText(3, 10, 4, 0, 0, -1, -1);
    EXPECT_EQ(Place(3), (RECT{right - size.cx, 10, right, 10 + size.cy}));
    const RECT before = Place(3);
    size = m_row.SizeControlToTextInFont(3, L"Tahoma", 140, 0, 0, 0, 0, -1, -1);
    EXPECT_EQ(Place(3).left, before.left) << "in a font given, the position is kept";
    EXPECT_GT(size.cy, text.cy);
}

}  // namespace

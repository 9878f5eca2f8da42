/*
 * Opens the font dialog modally and checks the choice it hands back after a script has worked its
 * controls. DoModal does not return until the dialog closes, so a test passes its steps as a
 * function that receives the open dialog's window, and those steps end by closing it with Enter.
 * What they see is kept in captured locals and checked once the dialog is gone. The driven flag is
 * on while a test runs, and one test turns it off to get the answer of a dialog that nobody works.
 */
#include "platform/mfc/dialogs/FontDialog.h"

#include "platform/gdi/FontStandIns.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <functional>
#include <string>

namespace {

class FontDialogTest : public ::testing::Test {
protected:
    // The flag is not part of the fixture and outlives a test, so TearDown has to clear it again.
    void SetUp() override { ui::test::SetDriven(true); }
    void TearDown() override { ui::test::SetDriven(false); }

    INT_PTR Run(CFontDialog& dialog, std::function<void(HWND)> action)
    {
        return OpenDialogScript::Run(m_run.MainFrame().GetSafeHwnd(), std::move(action), [&] { return dialog.DoModal(); });
    }

    TestApplication m_run;
};

LOGFONT GeorgiaItalic()
{
    LOGFONT font;
    std::wcscpy(font.lfFaceName, L"Georgia");
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfItalic = 1;
    return font;
}

// Glyphs' edges blend the colour with the background.
bool IsReddish(std::uint32_t pixel)
{
    // The channels are read as 0xRRGGBB, the reverse of a COLORREF. Pure red 0xFF0000 passes,
    // white 0xFFFFFF fails on green and blue, and black fails on red.
    return ((pixel >> 16) & 0xFF) > 160 && ((pixel >> 8) & 0xFF) < 100 && (pixel & 0xFF) < 100;
}

// CF_INITTOLOGFONTSTRUCT makes the dialog start from the given font, and CF_EFFECTS brings the
// underline and colour controls.
constexpr DWORD kScreenEffectsFromFont = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;

TEST_F(FontDialogTest, OkGivesTheFontItStartedFrom)
{
    const LOGFONT start = GeorgiaItalic();
    CFontDialog dialog(&start, kScreenEffectsFromFont);
    EXPECT_EQ(Run(dialog, [](HWND open) { Tap(open, VK_RETURN); }), IDOK);
    LOGFONT chosen;
    dialog.GetCurrentFont(&chosen);
    EXPECT_STREQ(chosen.lfFaceName, L"Georgia");
    EXPECT_EQ(chosen.lfHeight, -12);
    // GetSize counts tenths of a point: 12 pixels at 96 per inch are 12 * 72 / 96 = 9 points,
    // hence 90.
    EXPECT_EQ(dialog.GetSize(), 90);
    EXPECT_TRUE(dialog.IsItalic());
    EXPECT_FALSE(dialog.IsBold());
    EXPECT_FALSE(dialog.IsUnderline());
    EXPECT_FALSE(dialog.IsStrikeOut());
}

TEST_F(FontDialogTest, BoldUnderlineAndAColourAreTheChoice)
{
    const LOGFONT start = GeorgiaItalic();
    CFontDialog dialog(&start, kScreenEffectsFromFont);
    int redSamplePixels = 0;
    Run(dialog, [&](HWND open) {
        // Rows count from 0, and row 2 is bold without italic, so it also takes away the italic
        // that the font started with.
        SendDlgItemMessageW(open, kFontStyleListId, LB_SETCURSEL, 2, 0);
        SendDlgItemMessageW(open, kFontUnderlineId, BM_SETCHECK, BST_CHECKED, 0);
        SendDlgItemMessageW(open, kFontColourId, CB_SETCURSEL, 9, 0);
        // The sample has to be painted with the new choice at once, because its pixels are read
        // before Enter closes the dialog.
        RedrawWindow(open, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const PixelImage pixels = PixelsOf(open);
        for (int y = 0; y < pixels.Height(); ++y) {
            for (int x = 0; x < pixels.Width(); ++x)
                redSamplePixels += IsReddish(pixels.At(x, y)) ? 1 : 0;
        }
        Tap(open, VK_RETURN);
    });
    EXPECT_GT(redSamplePixels, 20) << "the sample in the colour";
    EXPECT_EQ(dialog.GetWeight(), 700);
    EXPECT_TRUE(dialog.IsBold());
    EXPECT_FALSE(dialog.IsItalic());
    EXPECT_TRUE(dialog.IsUnderline());
    EXPECT_EQ(dialog.m_lf.lfUnderline, 1);
    EXPECT_EQ(dialog.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(dialog.GetFaceName(), CString(L"Georgia"));
}

TEST_F(FontDialogTest, OnlyInstalledFacesAreOfferedAndAMissingOneStartsOnItsStandIn)
{
    LOGFONT start = GeorgiaItalic();
    std::wcscpy(start.lfFaceName, L"Segoe UI");
    CFontDialog dialog(&start, kScreenEffectsFromFont);
    // Both start at a value that fails its check, so a script that never ran could not pass. A
    // start index of -1 searches the whole list, and a miss answers LB_ERR, which is -1.
    LRESULT segoe = 0;
    LRESULT georgia = -1;
    Run(dialog, [&](HWND open) {
        segoe = SendDlgItemMessageW(open, kFontFaceListId, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
            reinterpret_cast<LPARAM>(L"Segoe UI"));
        georgia = SendDlgItemMessageW(open, kFontFaceListId, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
            reinterpret_cast<LPARAM>(L"Georgia"));
        Tap(open, VK_RETURN);
    });
    EXPECT_LT(segoe, 0);
    EXPECT_GE(georgia, 0);
    EXPECT_EQ(dialog.GetFaceName(), CString(std::wstring(DefaultFontStandIn().face).c_str()));
}

TEST_F(FontDialogTest, WithoutEffectsTheDialogHasNoneAndKeepsThoseOfTheFont)
{
    LOGFONT start = GeorgiaItalic();
    start.lfUnderline = 1;
    // CF_EFFECTS is left out, so no control can carry the underline, yet the font's own value has
    // to come through to the result.
    CFontDialog dialog(&start, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
    bool effectsShown = true;
    EXPECT_EQ(Run(dialog, [&](HWND open) {
        effectsShown = GetDlgItem(open, kFontUnderlineId) || GetDlgItem(open, kFontColourId);
        Tap(open, VK_RETURN);
    }), IDOK);
    EXPECT_FALSE(effectsShown);
    EXPECT_TRUE(dialog.IsUnderline());
}

TEST_F(FontDialogTest, WithNoOneToAnswerTheDialogIsCancelledAtOnce)
{
    // Undoes what SetUp turned on. No script closes this dialog, so DoModal has to return by
    // itself.
    ui::test::SetDriven(false);
    const LOGFONT start = GeorgiaItalic();
    CFontDialog dialog(&start, kScreenEffectsFromFont);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_STREQ(dialog.m_lf.lfFaceName, L"Georgia");
}

}  // namespace

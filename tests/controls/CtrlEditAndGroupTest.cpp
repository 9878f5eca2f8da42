/*
 * Makes real edit and group box controls inside a visible popup, has them paint, and compares the
 * popup's pixels with the theme's colours. The fixture builds the parent; a test attaches a
 * control, calls Pixels to run the pending messages and take a picture, and reads points through
 * At or whole areas through CountNear. Each test destroys its controls before TearDown destroys
 * the parent. The theme, the reading direction, the vocabulary and the fonts are global state that
 * the controls read too.
 */
#include "controls/fields/CtrlEdit.h"
#include "controls/fields/CtrlGroup.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxFont.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "tests/controls/TestPixels.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/TestData.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

namespace {

using test::kWhite;

// A top-level window at (100, 100) whose children are the controls, their pixels read from it.
class CtrlEditAndGroupTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_programLanguage.LoadVocabulary(CString(TestDataPath("graphics/vocabulary.xml").wstring().c_str()), true);
        m_parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr);
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        DeleteAllFonts();
    }

    // A system edit made with the sunken edge, then subclassed as the dialogs' templates do.
    void MakeEdit(CCtrlEdit& edit, DWORD style, const wchar_t* text)
    {
        const HWND window = ::CreateWindowEx(WS_EX_CLIENTEDGE, L"Edit", text, WS_CHILD | WS_VISIBLE | style, 10, 10,
            200, 60, m_parent.m_hWnd, reinterpret_cast<HMENU>(100), nullptr, nullptr);
        ASSERT_TRUE(edit.SubclassWindow(window));
    }
    // The pixel of the control's window point.
    std::uint32_t At(const PixelImage& pixels, CWnd& control, int x, int y)
    {
        CRect rect;
        control.GetWindowRect(&rect);
        // The parent is a popup without a frame at (100, 100), so taking 100 from a screen
        // coordinate gives the parent's own: an edit made at (10, 10) starts at screen 110 and
        // picture pixel 10.
        return pixels.At(rect.left - 100 + x, rect.top - 100 + y);
    }
    int CountNear(const PixelImage& pixels, CWnd& control, COLORREF colour, int tolerance = 16)
    {
        CRect rect;
        control.GetWindowRect(&rect);
        int count = 0;
        // The outermost ring of pixels is left out, so a border in the counted colour adds
        // nothing: a 200 x 60 edit is scanned from 1 to 198 and from 1 to 58.
        for (int y = 1; y < rect.Height() - 1; ++y) {
            for (int x = 1; x < rect.Width() - 1; ++x)
                count += test::NearPixel(At(pixels, control, x, y), colour, tolerance) ? 1 : 0;
        }
        return count;
    }
    PixelImage Pixels()
    {
        // A new control's paint may still be waiting in the queue; a picture taken before it ran
        // would miss the control's look.
        DrainMessages();
        return PixelsOf(m_parent.m_hWnd);
    }

    ScopedValue<int> m_theme{CurrentThemeId, 1};
    ScopedValue<bool> m_rightToLeft{g_bRightToLeft, false};
    CWnd m_parent;
};

}  // namespace

TEST_F(CtrlEditAndGroupTest, ADisabledEditShowsItsTextInTheFrameColourAndEnablingRepaintsTheNormalLook)
{
    CCtrlEdit edit;
    MakeEdit(edit, WS_DISABLED | ES_AUTOHSCROLL, L"Disabled text");
    // Subclassing must have taken away the sunken edge that MakeEdit asked for.
    EXPECT_EQ(edit.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    const COLORREF accent = GetThemeColor(THEME_ACCENT);
    PixelImage pixels = Pixels();
    CRect client;
    edit.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(198, 58)) << "one pixel of border on each side";
    EXPECT_EQ(At(pixels, edit, 0, 0), PixelOf(accent));
    EXPECT_EQ(At(pixels, edit, 199, 59), PixelOf(accent));
    EXPECT_EQ(At(pixels, edit, 190, 50), PixelOf(GetThemeColor(THEME_WINDOW)));
    EXPECT_GT(CountNear(pixels, edit, GetThemeColor(THEME_FRAME)), 10);
    // The disabled background is the theme's window colour, so no inner pixel may come near white.
    EXPECT_EQ(CountNear(pixels, edit, kWhite), 0);

    edit.EnableWindow(TRUE);
    // Taken without the DrainMessages of Pixels, so the new look must not depend on queued
    // messages being handled first.
    pixels = PixelsOf(m_parent.m_hWnd);
    EXPECT_EQ(At(pixels, edit, 0, 0), PixelOf(accent));
    EXPECT_EQ(At(pixels, edit, 190, 50), PixelOf(kWhite));
    EXPECT_EQ(CountNear(pixels, edit, GetThemeColor(THEME_FRAME)), 0);
    edit.DestroyWindow();
}

TEST_F(CtrlEditAndGroupTest, AMultiLineEditKeepsItsScrollBarAndTheBorder)
{
    CCtrlEdit edit;
    MakeEdit(edit, ES_MULTILINE | WS_VSCROLL, L"one\r\ntwo");
    const PixelImage pixels = Pixels();
    CRect client;
    edit.GetClientRect(&client);
    // The scroll bar takes its width from inside the border: 200 less two border pixels, less the
    // bar.
    EXPECT_EQ(client.Width(), 198 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(client.Height(), 58);
    const COLORREF accent = GetThemeColor(THEME_ACCENT);
    // Besides the four corners, (199, 30) lies right next to the scroll bar and shows that the bar
    // leaves the border free.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{199, 0}, std::pair{199, 30}, std::pair{0, 59}, std::pair{199, 59}})
        EXPECT_EQ(At(pixels, edit, x, y), PixelOf(accent)) << x << ", " << y;
    edit.DestroyWindow();
}

TEST_F(CtrlEditAndGroupTest, TheFontIsAppliedAtTheFirstPaintAfterItIsSet)
{
    CCtrlEdit edit;
    MakeEdit(edit, 0, L"text");
    Pixels();
    CFont* const ui = &GetGrfxFont(100, L"Tahoma", false, false, false, false, 0)->screenFont;
    ASSERT_NE(edit.GetFont(), nullptr);
    EXPECT_EQ(edit.GetFont()->GetSafeHandle(), ui->GetSafeHandle());
    CFont* const bold = &GetUIFont(true)->screenFont;
    edit.SetEditFont(bold);
    // SetEditFont has only stored the font so far; the edit reports the old one until it paints.
    EXPECT_EQ(edit.GetFont()->GetSafeHandle(), ui->GetSafeHandle());
    edit.Invalidate();
    Pixels();
    EXPECT_EQ(edit.GetFont()->GetSafeHandle(), bold->GetSafeHandle());
    edit.DestroyWindow();
}

TEST_F(CtrlEditAndGroupTest, TheGroupBoxDrawsAnEtchedFrameUnderItsEmbossedCaption)
{
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    const struct {
        const wchar_t* caption;
        bool rightToLeft;
        bool coveredLeft;  // the caption hides the frame's top line near the left
        bool coveredRight;
    } cases[] = {{L"Group caption", false, true, false}, {L"", false, false, false}, {L"Group caption", true, false, true}};
    for (const auto& c : cases) {
        // Set before the group is created and painted; the fixture's m_rightToLeft restores the
        // flag after the test.
        g_bRightToLeft = c.rightToLeft;
        CCtrlGroup group;
        ASSERT_TRUE(group.Create(c.caption, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(20, 20, 320, 220), &m_parent, 101));
        const PixelImage pixels = Pixels();
        // Outer line slot 3 at the top and left, white at the bottom and right; the inner one the other way.
        EXPECT_EQ(At(pixels, group, 150, 200 - 2), PixelOf(kWhite));
        EXPECT_EQ(At(pixels, group, 150, 200 - 3), PixelOf(frame));
        EXPECT_EQ(At(pixels, group, 0, 100), PixelOf(frame));
        EXPECT_EQ(At(pixels, group, 1, 100), PixelOf(kWhite));
        EXPECT_EQ(At(pixels, group, 299, 100), PixelOf(kWhite));
        EXPECT_EQ(At(pixels, group, 298, 100), PixelOf(frame));
        // The frame's top line runs along row 6, not row 0, with its white partner in row 7.
        EXPECT_EQ(At(pixels, group, 150, 7), PixelOf(kWhite));
        // Columns 12 and 287 mirror each other in the 300 pixel wide box (299 - 12 = 287), so a
        // caption on the leading side covers just one of them.
        EXPECT_EQ(At(pixels, group, 12, 6) != PixelOf(frame), c.coveredLeft) << c.caption << c.rightToLeft;
        EXPECT_EQ(At(pixels, group, 287, 6) != PixelOf(frame), c.coveredRight) << c.caption << c.rightToLeft;
        EXPECT_EQ(CountNear(pixels, group, GetThemeColor(THEME_ACCENT), 2) > 0, *c.caption != 0) << c.rightToLeft;
        group.DestroyWindow();
        // The parent paints no background: a fresh one for each case.
        m_parent.DestroyWindow();
        m_parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr);
    }
}

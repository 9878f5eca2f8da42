/*
 * Checks how list cells are drawn and edited. The drawing tests paint a control into an off-screen
 * GridCanvas through a style from ListTextStyle and then judge the pixels, by counting a colour or
 * by comparing two canvases. The editing tests style cell (2, 2) of the fixture's list, send
 * WM_CHAR to the list to open the editor, and then inspect the edit window or the stored value.
 * Theme, direction and printing flags are shared state that the controls read, so they are set
 * before the drawing or editing that depends on them.
 */
#include "grid/list/ListCtrlEdit.h"
#include "grid/list/ListCtrlStatic.h"
#include "grid/list/ListCtrlValueCallback.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/DrawText.h"
#include "platform/grid/controls/GridEditWindow.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/messages/MessagePump.h"
#include "tests/grid/list/ListViewFixture.h"
#include "tests/platform/grid/GridCanvas.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const CRect kListCell(0, 0, 190, 30);

CGXStyle ListTextStyle(const wchar_t* text, COLORREF colour, UINT alignment = DT_LEFT)
{
    CGXStyle style;
    style.m_value = CString(text);
    style.m_textColour = colour;
    style.m_interior = CGXInterior{RGB(255, 255, 255)};
    style.m_horizontalAlignment = alignment;
    style.m_verticalAlignment = DT_VCENTER;
    return style;
}

// The glyphs' full pixels, which blending may leave a step off the colour.
int CountListColour(const GridCanvas& canvas, COLORREF colour)
{
    // The byte channels are promoted to int before the subtraction, so a negative difference is
    // handled by abs. A channel of 253 matches 255, while 252 does not.
    const auto near = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2
               && std::abs(GetBValue(a) - GetBValue(b)) <= 2;
    };
    int count = 0;
    for (int y = kListCell.top; y < kListCell.bottom; ++y)
        for (int x = kListCell.left; x < kListCell.right; ++x)
            count += near(canvas.At(x, y), colour);
    return count;
}

// Draws the style's cell with the control and counts the pixels in the note colour.
int ListNotePixels(CGXControl& control, const CGXStyle& style)
{
    GridCanvas canvas;
    control.Draw(canvas.Dc(), kListCell, 1, 1, style);
    // A count of zero only says something if the control drew at all, so an empty ink rectangle is
    // a failure too. It is an EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_FALSE(canvas.Ink().IsRectEmpty());
    return CountListColour(canvas, GetThemeColor(THEME_TEXT_ACCENT));
}

// In a theme whose text colour and standard text colour differ.
class ListCellControlsTest : public ListViewFixture {
protected:
    void SetUp() override
    {
        ListViewFixture::SetUp();
        // If both colours were equal, the edit control's cases for them would demand opposite
        // results from the same style.
        ASSERT_NE(GetThemeColor(THEME_EDIT_TEXT), GetThemeColor(THEME_TEXT));
    }

private:
    // As a member it is constructed before SetUp runs and lives until the fixture is destroyed.
    ScopedSetting<int> m_theme{CurrentThemeId, 3};
};

TEST_F(ListCellControlsTest, ANoteInATextColourDrawsSofter)
{
    CListCtrlStatic staticControl(m_list);
    CListCtrlEdit edit(m_list);
    struct Case {
        CGXControl* control;
        COLORREF colour;
        bool softNote;
    };
    const COLORREF text = GetThemeColor(THEME_TEXT);
    const COLORREF standard = GetThemeColor(THEME_EDIT_TEXT);
    // The static control softens the note for both theme colours, the edit control only for
    // THEME_TEXT. An explicit colour such as red keeps the note in the text's own colour in both.
    for (const Case& c : {Case{&staticControl, text, true}, Case{&staticControl, standard, true},
             Case{&staticControl, RGB(255, 0, 0), false}, Case{&edit, text, true}, Case{&edit, standard, false},
             Case{&edit, RGB(255, 0, 0), false}}) {
        SCOPED_TRACE(c.control == &edit ? "edit" : "static");
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(ListNotePixels(*c.control, ListTextStyle(L"Mathematics (4)", c.colour)) > 0, c.softNote);
        // Without a bracket there is no note.
        EXPECT_EQ(ListNotePixels(*c.control, ListTextStyle(L"Mathematics", c.colour)), 0);
    }
}

TEST_F(ListCellControlsTest, TheStaticTextLosesItsMarginsByAlignment)
{
    CListCtrlStatic control(m_list);
    const int m = CListCtrlStatic::Margin();
    // From 2 upwards m / 2 is at least one pixel, so a right margin that was not taken off shows
    // in every case.
    ASSERT_GE(m, 2);
    const CRect cell(10, 5, 110, 25);
    struct Case {
        UINT alignment;
        int right;
    };
    // With m = 3 the text runs from 13 to 109 for left and centred text, and from 13 to 106 for
    // right-aligned text. Top and bottom stay those of the cell.
    for (const Case& c : {Case{DT_LEFT, 110 - m / 2}, Case{DT_CENTER, 110 - m / 2}, Case{DT_RIGHT, 110 - (m + 1)}}) {
        const CGXStyle style = ListTextStyle(L"x", 0, c.alignment);
        EXPECT_EQ(control.GetTextRect(1, 1, &cell, &style), CRect(10 + m, 5, c.right, 25)) << c.alignment;
    }
    // The extra width is the largest loss above, m on the left and m + 1 on the right, so 7 pixels
    // for m = 3.
    EXPECT_EQ(control.AddBorderSize(CSize(0, 0), CGXStyle()).cx,
        CGXStatic(m_list).AddBorderSize(CSize(2 * m + 1, 0), CGXStyle()).cx);
}

TEST_F(ListCellControlsTest, AValueCallbackCellShowsTheListsText)
{
    m_list->callbackText = CString(L"Listed");
    CListCtrlValueCallback callback(*m_list);
    CGXStatic kit(m_list);
    // The style carries a text other than the list's, so the drawing tells which of the two was
    // used.
    const CGXStyle stored = ListTextStyle(L"Stored", RGB(0, 0, 0));
    GridCanvas drawn;
    callback.Draw(drawn.Dc(), kListCell, 1, 1, stored);

    // The callback cell has to match a plain static cell that ends one pixel earlier, at 189
    // instead of 190. The comparison below still covers the whole of kListCell, including that
    // last column.
    CRect shortened = kListCell;
    --shortened.right;
    // The second pair must differ. It proves that the pixel comparison can tell the two texts
    // apart.
    for (const auto& [text, equal] : {std::pair{L"Listed", true}, std::pair{L"Stored", false}}) {
        GridCanvas expected;
        kit.Draw(expected.Dc(), shortened, 1, 1, ListTextStyle(text, RGB(0, 0, 0)));
        bool alike = true;
        for (int y = kListCell.top; y < kListCell.bottom; ++y)
            for (int x = kListCell.left; x < kListCell.right; ++x)
                alike = alike && drawn.At(x, y) == expected.At(x, y);
        EXPECT_EQ(alike, equal) << equal;
    }
}

TEST_F(ListCellControlsTest, ADegenerateCellShowsItsBackgroundAlone)
{
    CListCtrlStatic staticControl(m_list);
    CListCtrlEdit edit(m_list);
    constexpr COLORREF ground = RGB(0, 0, 255);
    CGXStyle style = ListTextStyle(L"Mathematics (4)", RGB(0, 0, 0));
    style.m_interior = CGXInterior{ground};
    for (CGXControl* const control : {static_cast<CGXControl*>(&staticControl), static_cast<CGXControl*>(&edit)}) {
        // The cells are one pixel wide, one pixel high, and inverted, with the right edge left of
        // the left one.
        for (const CRect& cell : {CRect(10, 0, 11, 30), CRect(0, 10, 190, 11), CRect(10, 0, 5, 30)}) {
            GridCanvas canvas;
            control->Draw(canvas.Dc(), cell, 1, 1, style);
            // The scan goes beyond the cells, so text spilling out of them is found as well. The
            // text is black, hence any pixel that is neither white nor the ground fails.
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 200; ++x) {
                    const COLORREF pixel = canvas.At(x, y);
                    EXPECT_TRUE(pixel == RGB(255, 255, 255) || pixel == ground) << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(ListCellControlsTest, PrintingInBlackAndWhiteDrawsBlackTextOnThePapersWhite)
{
    CListCtrlStatic control(m_list);
    constexpr COLORREF red = RGB(255, 0, 0);
    constexpr COLORREF blue = RGB(0, 0, 255);
    CGXStyle style = ListTextStyle(L"Mathematics (4)", red);
    style.m_interior = CGXInterior{blue};
    m_list->GetProperties().SetBlackWhite(true);
    // The black-and-white property alone changes nothing: with printing off, red and blue are
    // still there and black is not. Only with both set do the colours give way to black text.
    for (const bool printing : {false, true}) {
        m_list->GetProperties().SetPrinting(printing);
        GridCanvas canvas;
        control.Draw(canvas.Dc(), kListCell, 1, 1, style);
        EXPECT_EQ(CountListColour(canvas, red) > 0, !printing) << printing;
        EXPECT_EQ(CountListColour(canvas, blue) > 0, !printing) << printing;
        EXPECT_EQ(CountListColour(canvas, RGB(0, 0, 0)) > 0, printing) << printing;
    }
    m_list->GetProperties().SetPrinting(false);
}

// Leaves cell (2, 2) current and ready for editing, with m_edit pointing at the control the list
// uses for it. A failed ASSERT in SetUp keeps the test body from running, so the tests use m_edit
// without checking it.
class ListEditTest : public ListViewFixture {
protected:
    void SetUp() override
    {
        ListViewFixture::SetUp();
        m_style.m_controlId = 33736U;
        m_style.m_horizontalAlignment = DT_RIGHT;
        m_style.m_verticalAlignment = DT_VCENTER;
        m_style.m_maxLength = 5;
        // The row is much higher than a line of text, which makes the editor's vertical centring
        // measurable.
        ASSERT_TRUE(m_list->SetRowHeight(2, 2, 60));
        ASSERT_TRUE(m_list->SetStyleRange(CGXRange(2, 2), m_style));
        ASSERT_TRUE(m_list->SetCurrentCell(2, 2));
        m_edit = dynamic_cast<CListCtrlEdit*>(m_list->GetControls().Find(33736));
        ASSERT_NE(m_edit, nullptr);
    }
    // Call it only after a WM_CHAR has made the editor active, since the window pointer is
    // dereferenced directly.
    CEdit& Window() { return *m_edit->GetEditWindow(); }
    // The edit window's outer rectangle in the list's client coordinates, so that it can be
    // compared with GetTextRect.
    CRect EditRect()
    {
        CRect rect;
        Window().GetWindowRect(&rect);
        m_list->ScreenToClient(&rect);
        // A mirrored list's client coordinates run from the right.
        rect.NormalizeRect();
        return rect;
    }

    // Kept as a member so that a test can change some settings and store the style again with
    // SetStyleRange.
    CGXStyle m_style;
    CListCtrlEdit* m_edit = nullptr;
};

TEST_F(ListEditTest, TheEditorTakesTheCellsSettingsOnOneCentredLine)
{
    const CRect text = m_edit->GetTextRect(2, 2);
    m_list->SendMessage(WM_CHAR, L'a', 1);
    ASSERT_TRUE(m_edit->IsActive());
    EXPECT_TRUE(Window().GetStyle() & ES_RIGHT);
    EXPECT_EQ(Window().GetLimitText(), 5U);
    const CRect edit = EditRect();
    EXPECT_EQ(edit.right, text.right + 1);
    EXPECT_EQ(edit.left, text.left);
    // One line high, centred in the 60-pixel row.
    EXPECT_LT(edit.Height(), 30);
    EXPECT_GT(edit.Height(), 5);
    // An odd remainder cannot be split evenly: of 43 spare pixels, 21 above and 22 below pass.
    EXPECT_LE(std::abs((edit.top - text.top) - (text.bottom - edit.bottom)), 1);
}

TEST_F(ListEditTest, TheEditorTakesTheCellsFontAtTheZoomItsBackgroundAndTheControlsReadOnlySwitch)
{
    constexpr COLORREF background = RGB(200, 230, 255);
    m_style.m_fontWeight = FW_BOLD;
    m_style.m_fontSize = 12;
    m_style.m_interior = CGXInterior{background};
    ASSERT_TRUE(m_list->SetStyleRange(CGXRange(2, 2), m_style));
    // Types into the current cell and returns the font of the editor this opens. Without a font it
    // returns the zeroed LOGFONT, and the failure is recorded by the EXPECT.
    const auto editedFont = [this] {
        m_list->SendMessage(WM_CHAR, L'a', 1);
        LOGFONT font{};
        EXPECT_TRUE(m_edit->IsActive());
        EXPECT_NE(Window().GetFont(), nullptr);
        if (CFont* const shown = Window().GetFont())
            shown->GetLogFont(&font);
        return font;
    };
    const LOGFONT plain = editedFont();
    EXPECT_EQ(plain.lfWeight, FW_BOLD);
    EXPECT_FALSE(Window().GetStyle() & ES_READONLY);
    // On the cell's colour, away from the right-aligned text.
    PumpUntilIdle();
    const CRect edit = EditRect();
    EXPECT_EQ(PixelsOf(m_host).At(edit.left + 1, edit.CenterPoint().y), PixelOf(background));
    // The first edit ends here, so the next WM_CHAR opens the editor under the new zoom and the
    // read-only switch.
    m_list->TransferCurrentCell(false);

    ASSERT_TRUE(m_list->SetZoom(200));
    m_edit->SetReadOnly(true);
    const LOGFONT zoomed = editedFont();
    // lfHeight may be negative, which in GDI means a character height, so sizes are compared. A
    // plain height of 16 allows 31 to 33 at 200 percent.
    EXPECT_NEAR(std::abs(zoomed.lfHeight), 2 * std::abs(plain.lfHeight), 1);
    EXPECT_TRUE(Window().GetStyle() & ES_READONLY);
}

// The flag is already true when ListEditTest::SetUp styles the cell, because members are
// constructed before SetUp is called.
class RightToLeftListEditTest : public ListEditTest {
    ScopedSetting<bool> m_rightToLeft{g_bRightToLeft, true};
};

TEST_F(RightToLeftListEditTest, TheEditedTextStartsAPixelFurtherRight)
{
    const CRect idle = m_edit->GetTextRect(2, 2);
    m_list->SendMessage(WM_CHAR, L'a', 1);
    // Asked again on purpose: the text rectangle depends on whether the cell is being edited.
    const CRect editing = m_edit->GetTextRect(2, 2);
    EXPECT_EQ(editing.left, idle.left + 1);
    EXPECT_EQ(editing.right, idle.right);
    EXPECT_EQ(EditRect().left, editing.left);
}

TEST_F(RightToLeftListEditTest, AHebrewTextIsStoredInTheOrderItWasTyped)
{
    const CString typed(L"\u05e9\u05dc\u05d5\u05dd");
    // The first letter goes to the list, which opens the editor with it. The others go straight to
    // the edit window, and the four together stay within the limit of five set in SetUp.
    m_list->SendMessage(WM_CHAR, typed[0], 1);
    for (int i = 1; i < typed.GetLength(); ++i)
        Window().SendMessage(WM_CHAR, typed[i], 1);
    Window().SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(m_list->GetCells().GetValue(2, 2), typed);
}

}  // namespace

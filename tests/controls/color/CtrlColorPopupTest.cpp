/*
 * Opens the colour popup from its button, drives it with the mouse and the keyboard, and checks
 * the button's colour, the notices its parent receives, the popup's place and its pixels. The
 * fixture turns a cell into a screen point and tells a preview by the parent's count of notices
 * together with the button's current colour. A hover or an arrow key changes the colour for the
 * time being; the way the popup closes decides whether it stays. Table-driven tests destroy the
 * button after each row, so the next row can make its own.
 */
#include "controls/color/CtrlColorPopup.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "platform/ui/input/Activation.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/ColorDialog.h"
#include "tests/controls/color/TestColorPicker.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Texts = test::ColorTexts;

// These share one int with the palette cells 0 to 39, eight to a row, so the switches below pick
// them out first and take any other value as a palette cell.
constexpr int kCustom = CCtrlColorPopup::kCustomCell;
constexpr int kAuto = CCtrlColorPopup::kAutomaticCell;
constexpr int kNone = CCtrlColorPopup::kNoColorCell;

class CtrlColorPopupTest : public test::ColorPickerTest {
protected:
    void MakeButtonWith(const Texts& texts, POINT screen = POINT{20, 20}) { MakeButton(screen, kInitial, texts); }
    // Where the mouse finds a cell: a palette index or a box's centre.
    POINT CellPoint(int cell) const
    {
        // Read anew on each call, since the popup's place and size change with the button and its
        // texts; the popup therefore has to be open.
        const RECT popup = PopupRect();
        const int middle = (popup.right - popup.left) / 2;
        switch (cell) {
        // The first box starts 2 pixels down and counts as 2 pixels higher than the others: with a
        // box height of 20 its middle is at y = 13. The no-colour box lies one box height below
        // the custom one.
        case kAuto: return InPopup(middle, 2 + (m_boxHeight + 2) / 2);
        case kCustom: return InPopup(middle, m_lowerTop + m_boxHeight / 2);
        case kNone: return InPopup(middle, m_lowerTop + m_boxHeight + m_boxHeight / 2);
        default: return CellCentre(cell);
        }
    }
    // What the cell previews; nothing for the no-colour box.
    std::optional<COLORREF> PreviewOf(int cell) const
    {
        switch (cell) {
        case kAuto: return kColorAutomatic;
        // The custom box previews the colour the popup opened with, which is kInitial for a button
        // from MakeButtonWith.
        case kCustom: return kInitial;
        case kNone: return std::nullopt;
        default: return CCtrlColorPopup::PaletteColor(cell, false);
        }
    }
    // The colour previewed since the count of previews was taken, if any.
    std::optional<COLORREF> PreviewedSince(int previews) const
    {
        // The colour alone can't show that a preview came, as it may equal the one before; the
        // count decides. After several previews this gives the latest.
        if (m_parent.Count(WM_APP_COLOR_PREVIEW) == previews)
            return std::nullopt;
        return m_button.GetColor();
    }
};

TEST_F(CtrlColorPopupTest, TheSizeAndTheCellsFollowTheTextBoxesShown)
{
    // The height is the base plus one box height for each text: at 20 pixels a box, Automatic and
    // custom give 176 + 40 = 216. Showing Automatic adds 4 pixels to the base, while the random
    // boxes do not.
    const struct {
        const char* name;
        Texts texts;
        int widthOver260;  // 0: the grid's width; else how far the widest text widens it
        int heightBase;
        int heightPerBox;
    } cases[] = {
        {"no boxes", {nullptr, nullptr}, 0, 172, 0},
        {"Automatic and custom", {}, 0, 176, 2},
        {"Automatic only", {L"Automatic", nullptr}, 0, 176, 1},
        {"random, custom and no colour", {nullptr, L"More Colours...", L"Bright", L"Dark", L"None"}, 0, 172, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeButtonWith(c.texts);
        Open();
        const RECT popup = PopupRect();
        EXPECT_EQ(popup.right - popup.left, 260);
        EXPECT_EQ(popup.bottom - popup.top, c.heightBase + c.heightPerBox * m_boxHeight);
        // Both ends of the first row, the start of the second, and two cells of the fifth and
        // last, so a wrong column count or row height shows up.
        for (const int cell : {0, 7, 8, 33, 39}) {
            const int previews = m_parent.Count(WM_APP_COLOR_PREVIEW);
            Hover(CellCentre(cell));
            EXPECT_EQ(PreviewedSince(previews), CCtrlColorPopup::PaletteColor(cell, false)) << cell;
        }
        // The pixel row above the grid belongs to no colour.
        const int previews = m_parent.Count(WM_APP_COLOR_PREVIEW);
        // x = 18 is the middle of the first column, 2 + 16, so a grid that began one pixel too
        // high would preview cell 0 here. No preview at all passes as well.
        Hover(InPopup(18, m_gridTop - 1));
        const std::optional<COLORREF> above = PreviewedSince(previews);
        EXPECT_NE(above, CCtrlColorPopup::PaletteColor(0, false));
        if (c.texts.automatic) {
            Hover(CellPoint(kAuto));
            EXPECT_EQ(m_button.GetColor(), kColorAutomatic);
        }
        if (c.texts.custom) {
            Hover(CellPoint(kCustom));
            EXPECT_EQ(m_button.GetColor(), kInitial);
        }
        Stroke(VK_ESCAPE);
        EXPECT_FALSE(PopupOpen());
        m_button.DestroyWindow();
    }
}

TEST_F(CtrlColorPopupTest, AWideTextWidensThePopupAndEveryBoxSpansIt)
{
    const wchar_t* const wide = L"More Colours than this palette holds, from the dialog";
    MakeButtonWith({nullptr, wide});
    Open();
    const RECT popup = PopupRect();
    const int width = CalcTextSize(&GetUIFont(false)->screenFont, wide, -1, nullptr).cx + 4;
    // The comparison below makes sense for a text wider than the grid, so a font too narrow for
    // that ends the test here.
    ASSERT_GT(width, 260);
    EXPECT_EQ(popup.right - popup.left, width);
    Hover(InPopup(width - 3, m_lowerTop + 1));
    EXPECT_EQ(m_button.GetColor(), kInitial);
}

// The button is 100 x 23; the popup 260 wide and 176 + 2 box heights high.
TEST_F(CtrlColorPopupTest, ItOpensUnderTheButtonFittedIntoTheWorkArea)
{
    // The button's right edge is its left plus 100. Right to left the popup's right edge meets it:
    // 600 - 260 = 340, and for a button at 100 the result of -60 is moved to 0. At 1800 the popup
    // would reach 2060, so it moves back to 1657, or to 1660 under Wine, where the 3 pixel gap is
    // dropped. At 990 there is no room below the button and the popup goes above it.
    const struct {
        const char* name;
        POINT button;
        bool rightToLeft;
        bool wine;
        int left;     // expected, on the screen
        bool above;   // its bottom at the button's top, else its top at the button's bottom
    } cases[] = {
        {"bottom-left corner", {500, 300}, false, false, 500, false},
        {"bottom-right corner right to left", {500, 300}, true, false, 600 - 260, false},
        {"past the right edge", {1800, 300}, false, false, 1920 - 3 - 260, false},
        {"past the right edge under Wine", {1800, 300}, false, true, 1920 - 260, false},
        {"past the left edge", {100, 300}, true, false, 0, false},
        {"near the bottom", {500, 990}, false, false, 500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both globals are set before the button and the popup are made, and being local to the
        // loop body they last for one row.
        ScopedValue<bool> rightToLeft{g_bRightToLeft, c.rightToLeft};
        ScopedValue<bool> wine{RunningOnWine, c.wine};
        MakeButtonWith({}, c.button);
        Open();
        const RECT popup = PopupRect();
        const RECT button = ButtonScreenRect();
        EXPECT_EQ(popup.left, c.left);
        if (c.above)
            EXPECT_EQ(popup.bottom, button.top);
        else
            EXPECT_EQ(popup.top, button.bottom);
        Stroke(VK_ESCAPE);
        m_button.DestroyWindow();
    }
}

TEST_F(CtrlColorPopupTest, ArrowKeysMoveThroughTheBoxesAndTheGridAsTheirTableSays)
{
    // The five texts are, in order, Automatic, custom, the two random boxes and no colour; nullptr
    // leaves a box out.
    const Texts all{L"Automatic", L"More Colours...", nullptr, nullptr, L"None"};
    const Texts noAutomatic{nullptr, L"More Colours...", nullptr, nullptr, L"None"};
    const Texts gridOnly{nullptr, nullptr};
    // Up and Down move by 8 inside the grid: 3 goes to 11, while 35 would give 43 and so leaves
    // the grid for the custom box. Left and Right move by 1 and run on from row to row, 7 to 8. A
    // box that isn't shown is passed over, so without Automatic, Up from cell 3 reaches custom.
    // With the grid alone the ends join: Up from 3 gives 39, the last cell, and not the last one
    // in its column.
    const struct {
        const char* name;
        Texts texts;
        int from;
        WPARAM key;
        int to;
    } cases[] = {
        {"Automatic down", all, kAuto, VK_DOWN, 0},
        {"Automatic up", all, kAuto, VK_UP, kCustom},
        {"Automatic right", all, kAuto, VK_RIGHT, 0},
        {"Automatic left", all, kAuto, VK_LEFT, kCustom},
        {"custom down", all, kCustom, VK_DOWN, kNone},
        {"custom up", all, kCustom, VK_UP, 39},
        {"custom right", all, kCustom, VK_RIGHT, kAuto},
        {"custom left", all, kCustom, VK_LEFT, 39},
        {"no colour down", all, kNone, VK_DOWN, kAuto},
        {"a row down", all, 3, VK_DOWN, 11},
        {"past the last row", all, 35, VK_DOWN, kCustom},
        {"a row up", all, 11, VK_UP, 3},
        {"above the first row", all, 3, VK_UP, kAuto},
        {"wrapping right", all, 7, VK_RIGHT, 8},
        {"past the last colour", all, 39, VK_RIGHT, kCustom},
        {"wrapping left", all, 8, VK_LEFT, 7},
        {"before the first colour", all, 0, VK_LEFT, kAuto},
        {"no Automatic: past the last row", noAutomatic, 35, VK_DOWN, kCustom},
        {"no Automatic: custom down", noAutomatic, kCustom, VK_DOWN, kNone},
        {"no Automatic: no colour down", noAutomatic, kNone, VK_DOWN, 0},
        {"no Automatic: custom right", noAutomatic, kCustom, VK_RIGHT, 0},
        {"no Automatic: above the first row", noAutomatic, 3, VK_UP, kCustom},
        {"no Automatic: before the first colour", noAutomatic, 0, VK_LEFT, kCustom},
        {"grid only: past the last row", gridOnly, 35, VK_DOWN, 0},
        {"grid only: above the first row", gridOnly, 3, VK_UP, 39},
        {"grid only: past the last colour", gridOnly, 39, VK_RIGHT, 0},
        {"grid only: before the first colour", gridOnly, 0, VK_LEFT, 39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeButtonWith(c.texts);
        Open();
        // The hover makes the starting cell current. It previews a colour itself, so the count is
        // taken after it and the difference belongs to the key alone.
        Hover(CellPoint(c.from));
        const int previews = m_parent.Count(WM_APP_COLOR_PREVIEW);
        Stroke(c.key);
        EXPECT_EQ(PreviewedSince(previews), PreviewOf(c.to));
        ASSERT_TRUE(PopupOpen());
        // The no-colour box previews nothing: Enter shows it was the one reached.
        if (c.to == kNone) {
            // Choosing no colour gives the button black, which differs from kInitial and so tells
            // this box from a key that did nothing.
            Stroke(VK_RETURN);
            EXPECT_EQ(m_button.GetColor(), RGB(0, 0, 0));
        }
        Stroke(VK_ESCAPE);
        EXPECT_FALSE(PopupOpen());
        m_button.DestroyWindow();
        m_parent.notices.clear();
    }
}

TEST_F(CtrlColorPopupTest, AnArrowBeforeAnyMoveStartsFromTheColourItOpenedWith)
{
    // The popup finds the cell of the button's colour by itself: pure red is cell 16, the first of
    // the third row, so Right leads to 17 without a hover first.
    MakeButton(POINT{20, 20}, RGB(255, 0, 0));  // cell 16
    Open();
    Stroke(VK_RIGHT);
    EXPECT_EQ(m_button.GetColor(), CCtrlColorPopup::PaletteColor(17, false));
    Stroke(VK_RETURN);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(m_button.GetColor(), CCtrlColorPopup::PaletteColor(17, false));
}

TEST_F(CtrlColorPopupTest, EscapeAfterSeveralColoursGivesTheInitialColourAndTheNoticesComeInOrder)
{
    MakeButton();
    const RECT button = ButtonScreenRect();
    // The button is clicked directly to have the dropdown notice in the log; after Open() the log
    // starts later, as the list of codes in the clipboard test shows.
    Click(POINT{button.left + 10, button.top + 10});
    PumpUntilIdle();
    // The open popup holds the mouse capture, which is how its window is found here. If the button
    // still had it, no popup would have opened, and the check below ends the test.
    m_popup = ::GetCapture();
    ASSERT_NE(m_popup, m_button.m_hWnd);
    // Visits cells 6, 15, 24 and 33, four different colours, for the four previews expected in the
    // list below.
    for (const int cell : {0, 9, 18, 27})
        Hover(CellCentre(cell + 6));
    EXPECT_EQ(m_button.GetColor(), CCtrlColorPopup::PaletteColor(33, false));
    Stroke(VK_ESCAPE);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(m_button.GetColor(), kInitial);
    ASSERT_FALSE(m_parent.notices.empty());
    EXPECT_EQ(m_parent.notices.front().code, WM_APP_COLOR_DROPDOWN);
    EXPECT_EQ(m_parent.notices.front().wParam, kInitial);
    EXPECT_EQ(m_parent.notices.front().lParam, kButtonId);
    // The closing notice comes before the one that tells how the popup ended, so a parent hears of
    // the outcome last.
    const std::vector<UINT> expected = {WM_APP_COLOR_DROPDOWN, WM_APP_COLOR_PREVIEW, WM_APP_COLOR_PREVIEW,
        WM_APP_COLOR_PREVIEW, WM_APP_COLOR_PREVIEW, WM_APP_COLOR_CLOSEUP, WM_APP_COLOR_SELECT_CANCEL};
    EXPECT_EQ(m_parent.Codes(), expected);
    // The dropdown notice carries the colour in wParam and the button's id in lParam; the others
    // carry the id in wParam and 0 in lParam.
    for (const test::ColorNotice& notice : m_parent.notices) {
        if (notice.code != WM_APP_COLOR_DROPDOWN) {
            EXPECT_EQ(notice.wParam, static_cast<WPARAM>(kButtonId));
            EXPECT_EQ(notice.lParam, 0);
        }
    }
}

TEST_F(CtrlColorPopupTest, AReleaseDecidesTheEnding)
{
    // Both rows press on the same cell, whose colour is already previewed. Letting go outside the
    // popup takes that colour back to kInitial, although the press was inside.
    const struct {
        const char* name;
        bool releaseInside;
        COLORREF colour;
        UINT ending;
    } cases[] = {
        {"inside", true, CCtrlColorPopup::PaletteColor(12, false), WM_APP_COLOR_SELECT_OK},
        {"outside after a press inside", false, kInitial, WM_APP_COLOR_SELECT_CANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeButton();
        Open();
        Hover(CellCentre(12));
        ::Press(CellCentre(12));
        PumpUntilIdle();
        ::Release(c.releaseInside ? CellCentre(12) : POINT{PopupRect().right + 5, PopupRect().bottom + 5});
        PumpUntilIdle();
        EXPECT_FALSE(PopupOpen());
        EXPECT_EQ(m_button.GetColor(), c.colour);
        EXPECT_EQ(m_parent.notices.back().code, c.ending);
        m_button.DestroyWindow();
        m_parent.notices.clear();
    }
}

TEST_F(CtrlColorPopupTest, TheRandomAndNoColourBoxesAreChosenWithTheMouse)
{
    MakeButtonWith({nullptr, L"More Colours...", L"Bright", L"Dark", L"None"});
    Open();
    // Clicking the no-colour box moves the mouse onto it too, and the unchanged count shows that
    // neither step previews anything, even though black is then chosen.
    const int previews = m_parent.Count(WM_APP_COLOR_PREVIEW);
    Click(CellPoint(kNone));
    PumpUntilIdle();
    EXPECT_EQ(m_parent.Count(WM_APP_COLOR_PREVIEW), previews);
    EXPECT_EQ(m_button.GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(m_parent.notices.back().code, WM_APP_COLOR_SELECT_OK);

    // With no Automatic box the two random ones come first, from y = 2 and one box height further
    // down.
    for (const int top : {2, 2 + m_boxHeight}) {
        Open();
        // Without this the black chosen above would already differ from kInitial, and the check
        // below would pass even if the box did nothing. What colour comes out is random, so a
        // change is all that can be checked.
        m_button.SetColor(kInitial);
        Click(InPopup(100, top + m_boxHeight / 2));
        PumpUntilIdle();
        EXPECT_FALSE(PopupOpen());
        EXPECT_NE(m_button.GetColor(), kInitial);
        EXPECT_EQ(m_parent.notices.back().code, WM_APP_COLOR_SELECT_OK);
    }
}

TEST_F(CtrlColorPopupTest, TheColourClipboardCopiesAndPastesAcrossPopups)
{
    MakeButton();
    Open();
    // An empty colour clipboard holds kColorAutomatic, so there is nothing to paste and the popup
    // stays open. Copying Automatic is refused for the same reason: the value would read as empty.
    Stroke('V', true);
    EXPECT_TRUE(PopupOpen()) << "nothing to paste";
    Hover(CellPoint(kAuto));
    Stroke('C', true);
    EXPECT_TRUE(PopupOpen()) << "Automatic is not copied";
    EXPECT_EQ(g_colorClipboard.load(), kColorAutomatic);

    // Copying closes the popup as a cancel: the button returns to kInitial while cell 20 stays in
    // the global clipboard for the next popup.
    Hover(CellCentre(20));
    Stroke('C', true);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(g_colorClipboard.load(), CCtrlColorPopup::PaletteColor(20, false));
    EXPECT_EQ(m_parent.notices.back().code, WM_APP_COLOR_SELECT_CANCEL);
    EXPECT_EQ(m_button.GetColor(), kInitial);

    Open();
    Hover(CellCentre(3));
    Stroke('V', true);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(m_button.GetColor(), CCtrlColorPopup::PaletteColor(20, false));
    // The first preview is the hover over cell 3, the second the pasted colour, which then stands
    // as chosen.
    const std::vector<UINT> pasted = {WM_APP_COLOR_PREVIEW, WM_APP_COLOR_PREVIEW, WM_APP_COLOR_CLOSEUP,
        WM_APP_COLOR_SELECT_OK};
    EXPECT_EQ(m_parent.Codes(), pasted);
}

// Runs with driven dialogs switched on. The switch goes on after the base fixture is set up and
// off before that is torn down, so it doesn't carry over into other tests.
class CtrlColorPopupDialogTest : public CtrlColorPopupTest {
protected:
    void SetUp() override
    {
        CtrlColorPopupTest::SetUp();
        ui::test::SetDriven(true);
    }
    void TearDown() override
    {
        ui::test::SetDriven(false);
        CtrlColorPopupTest::TearDown();
    }
};

TEST_F(CtrlColorPopupDialogTest, TheCustomBoxOpensTheColourDialogAtTheInitialColour)
{
    // The script changes red alone, so green 20 and blue 30 in the accepted colour come from the
    // initial one the dialog opened with.
    const struct {
        const char* name;
        bool accept;
        COLORREF colour;
        UINT ending;
    } cases[] = {
        {"chosen", true, RGB(17, 20, 30), WM_APP_COLOR_SELECT_OK},
        {"cancelled", false, kInitial, WM_APP_COLOR_SELECT_CANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeButton();
        Open();
        std::wstring red;
        std::wstring blue;
        // Starts as true so that a script that didn't run fails the check below. The three locals
        // are declared before the script, which writes to them by reference, and so outlive it.
        bool sawCapture = true;
        OpenDialogScript script([&](HWND dialog) {
            wchar_t text[8] = {};
            GetDlgItemTextW(dialog, kColorRedId, text, 8);
            red = text;
            GetDlgItemTextW(dialog, kColorBlueId, text, 8);
            blue = text;
            // The popup has to give up the mouse capture while the dialog is up, or the dialog's
            // mouse input would go to the popup.
            sawCapture = ::GetCapture() == m_popup;
            if (c.accept) {
                SetDlgItemTextW(dialog, kColorRedId, L"17");
                Tap(dialog, VK_RETURN);
            } else {
                Tap(dialog, VK_ESCAPE);
            }
        });
        Click(CellPoint(kCustom));
        PumpUntilIdle();
        EXPECT_NE(script.Dialog(), nullptr);
        EXPECT_EQ(red, L"10");
        EXPECT_EQ(blue, L"30");
        EXPECT_FALSE(sawCapture);
        EXPECT_FALSE(PopupOpen());
        EXPECT_EQ(m_button.GetColor(), c.colour);
        EXPECT_EQ(m_parent.notices.back().code, c.ending);
        m_button.DestroyWindow();
    }
}

TEST_F(CtrlColorPopupTest, DeactivatingTheApplicationCancelsUnlessTheCustomBoxIsCurrent)
{
    MakeButton();
    Open();
    // Hovering makes the custom box current, which is the one thing that differs from the second
    // half: here the loss of the foreground leaves the popup open.
    Hover(CellPoint(kCustom));
    ForegroundLeftProcess();
    PumpUntilIdle();
    EXPECT_TRUE(PopupOpen());

    // Cell 5 takes over as the current one, so the same event now closes the popup, and its
    // preview gives way to kInitial.
    Hover(CellCentre(5));
    ::SetActiveWindow(m_main.m_hWnd);
    ForegroundLeftProcess();
    PumpUntilIdle();
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(m_button.GetColor(), kInitial);
    EXPECT_EQ(m_parent.notices.back().code, WM_APP_COLOR_SELECT_CANCEL);
}

TEST_F(CtrlColorPopupTest, BlackAndWhiteAsNoColourOfferNearBlackAndNearWhite)
{
    // No colour is reported as RGB(0, 0, 0), so a black picked from the grid has to differ from
    // it: cell 0 gives RGB(1, 1, 1) and cell 39, the white one, RGB(254, 254, 254). The last check
    // shows that Enter keeps the shifted value too.
    m_button.blackWhiteNoColor = true;
    MakeButton(POINT{20, 20}, RGB(0, 0, 0));
    Open();
    Hover(CellCentre(0));
    EXPECT_EQ(m_button.GetColor(), RGB(1, 1, 1));
    Hover(CellCentre(39));
    EXPECT_EQ(m_button.GetColor(), RGB(254, 254, 254));
    Stroke(VK_RETURN);
    EXPECT_EQ(m_button.GetColor(), RGB(254, 254, 254));
}

// Cells of 32 pixels from (2, grid top); the swatch of each 3 pixels inside it.
TEST_F(CtrlColorPopupTest, TheChosenAndTheCurrentCellsAreLitInTheirThemeSlots)
{
    MakeButton(POINT{20, 20}, RGB(255, 0, 0));  // cell 16 chosen
    Open();
    // Moves the current cell off the chosen one so that the two markings can be told apart; cell
    // 18 beside them shows that neither spills over.
    Hover(CellCentre(17));
    const PixelImage pixels = PixelsOf(m_popup);
    // Turns a pixel within a cell into one of the popup: cell 17 is in column 1 of row 2, so its
    // corner is at x = 34 and 64 pixels below the grid's top.
    const auto cellPixel = [&](int cell, int x, int y) {
        return pixels.At((cell % 8) * 32 + 2 + x, m_gridTop + (cell / 8) * 32 + y);
    };
    const struct {
        const char* name;
        int cell;
        COLORREF frame;
        COLORREF fill;
    } cases[] = {
        {"chosen", 16, GetThemeColor(THEME_LINE), GetThemeColor(THEME_ACCENT)},
        {"current", 17, GetThemeColor(THEME_ACCENT), GetThemeColor(THEME_FRAME)},
        {"neither", 18, GetThemeColor(THEME_WINDOW), GetThemeColor(THEME_WINDOW)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Walks down the cell's diagonal: its frame at 0, the fill at 1, the swatch's own border
        // at 3 and 28, the palette colour in the middle, and the fill again at 29. The swatch thus
        // spans 26 of the 32 pixels.
        EXPECT_EQ(cellPixel(c.cell, 0, 0), PixelOf(c.frame));
        EXPECT_EQ(cellPixel(c.cell, 1, 1), PixelOf(c.fill));
        EXPECT_EQ(cellPixel(c.cell, 3, 3), PixelOf(GetThemeColor(THEME_FRAME)));
        EXPECT_EQ(cellPixel(c.cell, 16, 16), PixelOf(CCtrlColorPopup::PaletteColor(c.cell, false)));
        EXPECT_EQ(cellPixel(c.cell, 28, 28), PixelOf(GetThemeColor(THEME_FRAME)));
        EXPECT_EQ(cellPixel(c.cell, 29, 29), PixelOf(c.fill));
    }
    // The popup's own border, sampled at two opposite corners.
    EXPECT_EQ(pixels.At(0, 0), PixelOf(GetThemeColor(THEME_ACCENT)));
    EXPECT_EQ(pixels.At(pixels.Width() - 1, pixels.Height() - 1), PixelOf(GetThemeColor(THEME_ACCENT)));
}

// The Automatic box from (2, 2): a ring one pixel in, and 4 pixels in a hollow frame that lights up
// when the box is chosen or current.
TEST_F(CtrlColorPopupTest, TheAutomaticBoxShowsItIsChosenByItsRingAndCurrentByItsFrame)
{
    const COLORREF window = GetThemeColor(THEME_WINDOW);
    // Opening with kColorAutomatic makes the box chosen, and hovering makes it current. A box that
    // is both loses the ring but keeps the lit frame and fill, so the ring alone tells the last
    // two rows apart.
    const struct {
        const char* name;
        COLORREF colour;
        bool hovered;
        COLORREF ring;
        COLORREF frame;
        COLORREF fill;
    } cases[] = {
        {"neither", kInitial, false, window, ::GetSysColor(COLOR_BTNSHADOW), window},
        {"chosen", kColorAutomatic, false, ::GetSysColor(COLOR_3DLIGHT), GetThemeColor(THEME_ACCENT),
            GetThemeColor(THEME_FRAME)},
        {"chosen and current", kColorAutomatic, true, window, GetThemeColor(THEME_ACCENT), GetThemeColor(THEME_FRAME)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeButton(POINT{20, 20}, c.colour);
        Open();
        if (c.hovered)
            Hover(CellPoint(kAuto));
        const PixelImage pixels = PixelsOf(m_popup);
        // The box starts at (2, 2), so the ring one pixel in is at 3, the frame four pixels in at
        // 6, and the inside of the frame begins at 7.
        EXPECT_EQ(pixels.At(3, 3), PixelOf(c.ring));
        EXPECT_EQ(pixels.At(6, 6), PixelOf(c.frame));
        EXPECT_EQ(pixels.At(7, 7), PixelOf(c.fill));
        Stroke(VK_ESCAPE);
        m_button.DestroyWindow();
    }
}

}  // namespace

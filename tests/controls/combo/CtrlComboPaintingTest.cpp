/*
 * Checks what the combo paints, in the open list and on the closed face, by reading single pixels,
 * counting pixels near a colour in a rectangle, and comparing whole images. The tests set the
 * combo up first, then take a snapshot with ListPixels or FacePixels; a snapshot doesn't follow
 * later changes, so a new one is taken after more clicks. Item rectangles come from the list in
 * its client coordinates, the same ones ListPixels uses, so they index the snapshot directly.
 * Glyphs are tested by a low count with a tolerance, because their exact pixels depend on font
 * smoothing.
 */
#include "controls/combo/CtrlCombo.h"

#include "controls/paint/CheckImageList.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxImageList.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/controls/TestPixels.h"
#include "tests/controls/combo/TestComboWindows.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/gdi/PixelMaps.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr COLORREF kTreeLine = RGB(118, 168, 214);

// Turns the windows of ComboTest into images for the tests below. The list is its own window and
// is rendered by itself, while the face is cut out of an image of the parent.
class ComboPaintingTest : public test::ComboTest {
protected:
    // The open list's client area as it shows.
    PixelImage ListPixels() const
    {
        const HWND list = List();
        ::InvalidateRect(list, nullptr, FALSE);
        ::UpdateWindow(list);
        const PixelImage window = RenderWindow(list).value_or(PixelImage());
        RECT frame{};
        ::GetWindowRect(list, &frame);
        // The image covers the whole window with its border, so client pixels lie further in by
        // the distance between the client origin and the window corner. With a border of 1 pixel,
        // client (0, 0) is read from image (1, 1).
        POINT origin{0, 0};
        ::ClientToScreen(list, &origin);
        RECT client{};
        ::GetClientRect(list, &client);
        PixelImage pixels(client.right, client.bottom);
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x)
                pixels.At(x, y) = window.At(origin.x - frame.left + x, origin.y - frame.top + y);
        }
        return pixels;
    }
    // The combo's face, in its client coordinates.
    PixelImage FacePixels() const
    {
        m_combo->Invalidate(FALSE);
        m_combo->UpdateWindow();
        const PixelImage parent = PixelsOf(m_parent.m_hWnd);
        CRect client;
        m_combo->CComboBox::GetClientRect(&client);
        PixelImage pixels(client.Width(), client.Height());
        // 20 is the left and top of the default rectangle in Make, with the parent at the origin
        // of its own image. A combo made elsewhere would be cut out wrongly.
        for (int y = 0; y < client.Height(); ++y) {
            for (int x = 0; x < client.Width(); ++x)
                pixels.At(x, y) = parent.At(20 + x, 20 + y);
        }
        return pixels;
    }
    static int Count(const PixelImage& pixels, const RECT& rect, const std::function<bool(std::uint32_t)>& match)
    {
        int found = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                found += match(pixels.At(x, y)) ? 1 : 0;
        }
        return found;
    }
    static int CountNear(const PixelImage& pixels, const RECT& rect, COLORREF colour, int tolerance = 0)
    {
        return Count(pixels, rect, [&](std::uint32_t pixel) { return test::NearPixel(pixel, colour, tolerance); });
    }
    // The image of the check strip at (x, y) of the list, as it is drawn over white.
    static bool ShowsStateImage(const PixelImage& pixels, int image, int x, int y)
    {
        // The expected image is drawn on white and compared without tolerance, so this holds only
        // for rows with a white background; a hot row would fail.
        FrameworkCanvas canvas(16, 16);
        canvas.Fill(test::kWhite);
        GetCheckImageList()->DrawOnDC(&canvas.dc, image, 0, 0, 16, false, static_cast<COLORREF>(-1), false, 0);
        for (int dy = 0; dy < 16; ++dy) {
            for (int dx = 0; dx < 16; ++dx) {
                if (pixels.At(x + dx, y + dy) != canvas.At(dx, dy))
                    return false;
            }
        }
        return true;
    }
};

TEST_F(ComboPaintingTest, TreeLinesRunDottedFromEachChildToTheLevelsThatGoOn)
{
    Make();
    m_combo->AddItem(L"Teachers", kComboItemGroup);
    m_combo->AddItem(L"Ann", kComboItemCheck, 0, 1);
    m_combo->AddItem(L"Ann's class", kComboItemCheck, 0, 2);
    m_combo->AddItem(L"Bob", kComboItemCheck, 0, 1);
    Open();
    const PixelImage pixels = ListPixels();
    // Counts line pixels in a column one pixel wide. Each level's line lies ten pixels further
    // right, x 4 for level 1 and 14 for level 2. The line is dotted, so the checks ask for a few
    // pixels and not for the full height.
    const auto tree = [&](int item, int x, int fromY, int toY) {
        const RECT row = ItemRect(item);
        return CountNear(pixels, RECT{row.left + x, row.top + fromY, row.left + x + 1, row.top + toY}, kTreeLine);
    };
    const RECT first = ItemRect(1);
    const int middle = (first.bottom - first.top) / 2;
    const int height = first.bottom - first.top;
    const RECT branch{first.left + 4, first.top + middle, first.left + 12, first.top + middle + 1};
    EXPECT_GE(CountNear(pixels, branch, kTreeLine), 3) << "the branch to the child";
    EXPECT_GE(tree(1, 4, 0, middle), 2) << "down from the parent";
    EXPECT_GE(tree(1, 4, middle + 1, height), 2) << "on to Bob";
    // Row 2 carries two lines: level 1 passes through its full height because Bob follows, while
    // level 2 stops at the middle because nothing on that level follows.
    EXPECT_GE(tree(2, 4, 0, height), 4) << "level 1 goes on past the grandchild";
    EXPECT_GE(tree(2, 14, 0, middle), 2) << "the grandchild's own";
    EXPECT_EQ(tree(2, 14, middle + 1, height), 0) << "no later item of level 2";
    EXPECT_EQ(tree(3, 4, middle + 1, height), 0) << "Bob is the last of level 1";
    EXPECT_EQ(Count(pixels, ItemRect(0), [](std::uint32_t pixel) { return pixel == PixelOf(kTreeLine); }), 0);
    EXPECT_EQ(pixels.At(ItemRect(0).right - 2, middle), PixelOf(GetThemeColor(THEME_WINDOW))) << "the header's band";
    EXPECT_EQ(pixels.At(first.right - 2, first.top + middle), PixelOf(test::kWhite));
}

TEST_F(ComboPaintingTest, CheckBoxesImagesAndCountersShowTheirParts)
{
    Make();
    // The check strip also serves as the items' own image list here, so ShowsStateImage can
    // recognise the image 4 of the third item as well as the boxes.
    m_combo->SetItemImageList(GetCheckImageList(), 16, 16);
    m_combo->AddItem(L"Unchecked", kComboItemCheck);
    m_combo->AddItem(L"Checked", kComboItemRadio);
    m_combo->AddItem(L"With an image", kComboItemCheck, 0, 0, 4);
    m_combo->AddItem(L"Lessons", kComboItemCounter);
    m_combo->SetCheck(1, 1);
    m_combo->SetCheck(3, 3);
    Open();
    const PixelImage pixels = ListPixels();
    // Centres the 16-pixel image in the row. In a row of 20 it starts 2 down; in a row of 15 the
    // division gives 0, and the image's last line falls on the row below.
    const auto imageTop = [&](int item) {
        const RECT row = ItemRect(item);
        return row.top + (row.bottom - row.top - 16) / 2;
    };
    EXPECT_TRUE(ShowsStateImage(pixels, 1, 2, imageTop(0)));
    EXPECT_TRUE(ShowsStateImage(pixels, 2, 2, imageTop(1)));
    EXPECT_TRUE(ShowsStateImage(pixels, 4, 2, imageTop(2))) << "the image first";
    // An item's image pushes the box from x 2 to 21: 2 + 16 for the image and 3 pixels between.
    EXPECT_TRUE(ShowsStateImage(pixels, 1, 21, imageTop(2))) << "the check box after it";

    // From left to right the counter row has its box edge at x 2, the value up to 21, the arrows
    // around x 30 and the text from 36, and each check looks at its own stretch.
    const RECT counter = ItemRect(3);
    const int middle = (counter.top + counter.bottom) / 2;
    EXPECT_EQ(pixels.At(2, middle), PixelOf(GetThemeColor(THEME_ACCENT))) << "the box's edge";
    EXPECT_TRUE(test::NearPixel(pixels.At(3, middle), test::kWhite, 12)) << "the gradient starts white";
    EXPECT_GT(CountNear(pixels, RECT{3, counter.top + 2, 21, counter.bottom - 2}, GetThemeColor(THEME_TEXT), 60), 3)
        << "the value";
    EXPECT_EQ(pixels.At(30, counter.top + 5), PixelOf(GetThemeColor(THEME_FRAME))) << "the up arrow";
    EXPECT_EQ(pixels.At(30, counter.top + 11), PixelOf(GetThemeColor(THEME_FRAME))) << "the down arrow";
    EXPECT_GT(CountNear(pixels, RECT{36, counter.top, counter.right, counter.bottom}, RGB(0, 0, 255), 90), 3)
        << "a checked item's text is blue";
}

TEST_F(ComboPaintingTest, ARightToLeftItemHasItsCheckBoxAtTheRightAndItsTextBeforeIt)
{
    g_bRightToLeft = true;
    Make();
    m_combo->AddItem(L"Ann", kComboItemCheck);
    m_combo->AddItem(L"Bob");  // white under the image's last row, which the first row has no room for
    Open();
    const PixelImage pixels = ListPixels();
    const RECT row = ItemRect(0);
    const int top = row.top + (row.bottom - row.top - 16) / 2;
    // Tries five positions, from a box flush with the right edge to one 4 pixels in, so the exact
    // margin isn't fixed.
    bool found = false;
    for (int x = row.right - 20; x <= row.right - 16 && !found; ++x)
        found = ShowsStateImage(pixels, 1, x, top);
    EXPECT_TRUE(found);
    const RECT beforeBox{row.left, row.top, row.right - 20, row.bottom};
    const std::optional<RECT> text = test::InkBox(pixels, beforeBox, test::kWhite);
    ASSERT_TRUE(text);
    EXPECT_GT(text->left, (row.left + row.right) / 2) << "the text aligned to the right";
}

TEST_F(ComboPaintingTest, BadgesShowWhileTwoChoicesAreCheckedInTheirKindsColours)
{
    Make();
    m_combo->AddItem(L"Maths", kComboItemAll | kComboItemCycling);
    m_combo->AddItem(L"Physics", kComboItemAny);
    m_combo->AddItem(L"Music", kComboItemOne);
    Open();
    const auto box = [&](int item) {
        const RECT row = ItemRect(item);
        return RECT{3, row.top + 1, 29, row.bottom - 1};
    };
    const COLORREF red = RGB(255, 0, 0);
    ClickItem(0, 10);
    // No row hot while the boxes are looked at.
    MoveTo(kAway);
    PumpUntilIdle();
    PixelImage pixels = ListPixels();
    // Kept as the look of a single checked item, to compare with once the other two are unchecked
    // again.
    const PixelImage alone = pixels.Copy(box(0));
    EXPECT_EQ(CountNear(pixels, box(0), red, 60), 0);
    EXPECT_GT(ComparePixelMaps(alone, pixels.Copy(box(1)), 0).pixels, 10) << "an image where the unchecked has none";

    ClickItem(1, 10);
    ClickItem(2, 10);
    // The pointer still rests on the third row, so its background may be hot; counting near the
    // badge colours doesn't mind, unlike the exact comparison below, for which the pointer is
    // moved away first.
    pixels = ListPixels();
    EXPECT_GT(CountNear(pixels, box(0), red, 60), 3) << "All";
    EXPECT_GT(CountNear(pixels, box(1), RGB(0, 0, 255), 60), 3) << "Any";
    EXPECT_GT(CountNear(pixels, box(2), RGB(0, 128, 0), 60), 3) << "One";

    ClickItem(1, 10);
    ClickItem(2, 10);
    MoveTo(kAway);
    PumpUntilIdle();
    pixels = ListPixels();
    EXPECT_EQ(CountNear(pixels, box(0), red, 60), 0);
    EXPECT_EQ(ComparePixelMaps(pixels.Copy(box(0)), alone, 0).pixels, 0) << "back to the image of a single choice";
}

TEST_F(ComboPaintingTest, TheHotRowAndColumnsShowTheirColours)
{
    Make();
    m_combo->columnWidths = {50, 50};
    m_combo->AddItem(L"Room\t12");
    m_combo->AddItem(L"Lab\t30");
    Open();
    MoveTo(ItemPoint(0, 100));
    PumpUntilIdle();
    const PixelImage pixels = ListPixels();
    const RECT hot = ItemRect(0);
    const RECT cool = ItemRect(1);
    // The two equal column widths halve this width. With a right edge at 200, it is 198 and the
    // split lies at 2 + 99 = 101.
    const int width = hot.right - 2;  // the text starts 2 pixels in
    const int split = 2 + width / 2;
    EXPECT_EQ(pixels.At(hot.right - 4, hot.top + 3), PixelOf(GetThemeColor(THEME_LINE))) << "the hot background";
    EXPECT_EQ(pixels.At(split, hot.top + 3), PixelOf(GetThemeColor(THEME_LINE))) << "no separator when hot";
    EXPECT_GT(CountNear(pixels, hot, GetThemeColor(THEME_TEXT_ACCENT), 60), 3);
    EXPECT_EQ(pixels.At(split, cool.top + 3), PixelOf(GetThemeColor(THEME_FRAME))) << "the separator";
    EXPECT_EQ(pixels.At(split - 2, cool.top + 3), PixelOf(test::kWhite));
    EXPECT_EQ(pixels.At(cool.right - 2, cool.top + 3), PixelOf(m_combo->alternateColumnColor)) << "the odd column";
    EXPECT_GT(CountNear(pixels, RECT{split, cool.top, cool.right, cool.bottom}, GetThemeColor(THEME_TEXT), 60), 3)
        << "the second column's text";
}

// A level, a check mark and a counter would each leave pixels of other colours in the row if they
// were drawn, so the whole of both rows is compared with the window colour.
TEST_F(ComboPaintingTest, ADisabledComboDrawsItsItemsAsPlainBackground)
{
    Make();
    m_combo->AddItem(L"Ann", kComboItemCheck, 0, 1);
    m_combo->AddItem(L"Bob", kComboItemCounter);
    m_combo->SetCheck(0, 1);
    m_combo->EnableWindow(FALSE);
    Open();
    const PixelImage pixels = ListPixels();
    for (int item = 0; item < 2; ++item)
        EXPECT_TRUE(test::AllPixels(pixels, ItemRect(item), GetThemeColor(THEME_WINDOW))) << item;
}

TEST_F(ComboPaintingTest, TheClosedFaceInBothSchemesEditableAndListOnlyAndMirrored)
{
    const COLORREF window = GetThemeColor(THEME_WINDOW);
    const COLORREF button = GetThemeColor(THEME_FRAME);
    const struct {
        const char* name;
        DWORD style;
        bool highlighted;
        bool enabled;
        bool rightToLeft;
        COLORREF frame;
        COLORREF inside;
        COLORREF well;
        COLORREF text;  // of the display text, white for none
        // True only for the mirrored list-only combo; the mirrored editable one keeps its button
        // at the right.
        bool buttonLeft;
    } cases[] = {
        {"list only", CBS_DROPDOWNLIST, false, true, false, GetThemeColor(THEME_ACCENT), window, button, RGB(0, 0, 255),
            false},
        {"highlighted", CBS_DROPDOWNLIST, true, true, false, RGB(66, 217, 102), RGB(159, 240, 161), RGB(139, 217, 154),
            RGB(39, 159, 64), false},
        {"disabled", CBS_DROPDOWNLIST, false, false, false, GetThemeColor(THEME_FRAME), window, button,
            GetThemeColor(THEME_FRAME), false},
        {"editable", CBS_DROPDOWN, false, true, false, GetThemeColor(THEME_ACCENT), test::kWhite, button, test::kWhite,
            false},
        {"list only, mirrored", CBS_DROPDOWNLIST, false, true, true, GetThemeColor(THEME_ACCENT), window, button,
            RGB(0, 0, 255), true},
        {"editable, mirrored", CBS_DROPDOWN, false, true, true, GetThemeColor(THEME_ACCENT), test::kWhite, button,
            test::kWhite, false},
    };
    // Used to find the drop button. With a thumb of 17, the button is 19 wide, and in a face of
    // 200 it is sampled at x 200 - 2 - 19 + 3 = 182, or at 4 when it lies at the left.
    const int buttonWidth = ::GetSystemMetrics(SM_CXHTHUMB) + 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_bRightToLeft = c.rightToLeft;
        Make(c.style);
        m_combo->highlighted = c.highlighted;
        m_combo->SetDisplayText(L"Ann, Bob");
        m_combo->EnableWindow(c.enabled);
        const PixelImage pixels = FacePixels();
        const int width = pixels.Width();
        const int middle = pixels.Height() / 2;
        EXPECT_EQ(pixels.At(0, 0), PixelOf(c.highlighted ? RGB(159, 240, 161) : window));
        EXPECT_EQ(pixels.At(1, 1), PixelOf(c.highlighted ? RGB(159, 240, 161) : window)) << "a rounded corner";
        EXPECT_EQ(pixels.At(1, middle), PixelOf(c.frame));
        EXPECT_EQ(pixels.At(2, middle), PixelOf(c.inside));
        const int wellX = c.buttonLeft ? 1 + 3 : width - 2 - buttonWidth + 3;
        EXPECT_EQ(pixels.At(wellX, 3), PixelOf(c.well)) << "the drop button";
        const int otherX = c.buttonLeft ? width - 4 : 4;
        EXPECT_NE(pixels.At(otherX, 3), PixelOf(c.well)) << "the button on one side only";
        // Leaves out the button, since in the disabled case text and button share THEME_FRAME and
        // the button would be counted as text. With a face of 200 and a button of 19 this is x 3
        // to 177, or 24 to 197 with the button at the left.
        const RECT textArea = c.buttonLeft ? RECT{1 + buttonWidth + 4, 2, width - 3, pixels.Height() - 2}
                                           : RECT{3, 2, width - buttonWidth - 4, pixels.Height() - 2};
        if (c.text != test::kWhite) {
            EXPECT_GT(CountNear(pixels, textArea, c.text, 70), 3) << "the display text";
        }
    }
}

// Every look of the closed face, pixel for pixel.
TEST_F(ComboPaintingTest, EachLookOfTheClosedFaceStaysAsItsGoldenShowsIt)
{
    const struct {
        DWORD style;
        bool highlighted;
        bool enabled;
        bool rightToLeft;
    } looks[] = {
        {CBS_DROPDOWNLIST, false, true, false},
        {CBS_DROPDOWNLIST, true, true, false},
        {CBS_DROPDOWNLIST, false, false, false},
        {CBS_DROPDOWNLIST, true, false, false},
        {CBS_DROPDOWN, false, true, false},
        {CBS_DROPDOWN, true, true, false},
        {CBS_DROPDOWNLIST, false, true, true},
        {CBS_DROPDOWNLIST, true, true, true},
        {CBS_DROPDOWN, false, true, true},
    };
    // The images are stacked into one golden in the order of the table, so adding, removing or
    // moving a row there needs a new golden image.
    std::vector<PixelImage> painted;
    for (const auto& look : looks) {
        g_bRightToLeft = look.rightToLeft;
        Make(look.style);
        m_combo->highlighted = look.highlighted;
        m_combo->SetDisplayText(L"Ann, Bob");
        m_combo->EnableWindow(look.enabled);
        painted.push_back(FacePixels());
    }
    EXPECT_TRUE(MatchesGolden(test::Stacked(painted), TestDataPath("goldens/combo-face-looks.png"), 0, 0));
}

// The face paints the whole client area: the edit must stay on top of it.
TEST_F(ComboPaintingTest, AnEditableComboShowsItsEditsTextGreenWhenHighlighted)
{
    const struct {
        bool highlighted;
        COLORREF text;
    } cases[] = {{false, GetThemeColor(THEME_TEXT)}, {true, RGB(17, 89, 31)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highlighted);
        Make(CBS_DROPDOWN);
        m_combo->highlighted = c.highlighted;
        ::SetWindowText(m_combo->m_hWnd, L"Ann and Bob");
        PumpUntilIdle();
        const PixelImage pixels = FacePixels();
        // Stays 3 pixels inside the face and leaves 24 at the right for the drop button, so the
        // pixels counted are the edit's text.
        const RECT field{3, 3, pixels.Width() - 24, pixels.Height() - 3};
        EXPECT_GT(CountNear(pixels, field, c.text, 24), 3);
    }
}

}  // namespace

/*
 * Tests the closed field of a drop: hover and fade, wheel, right click, tip answers and painting.
 * Input tests move the pointer, pump the queue and read the field's state, with the fade ticks
 * given by hand. Painting tests render the owner window and cut the field's rectangle out of it,
 * then check single pixels, ink boxes or a stacked golden image. The base fixture makes the drop
 * and its page but leaves creating the window to each test, since direction and parent must be
 * chosen first.
 */
#include "controls/drop/CtrlDropUp.h"

#include "controls/CtrlTip.h"
#include "controls/CtrlToolBar.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/ui/painting/WindowRendering.h"
#include "tests/controls/TestPixels.h"
#include "tests/controls/drop/TestDropWindows.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {


// A drop of one page; the field 200 x 23 at (20, 20) of the owner.
class CtrlDropUpTest : public test::DropTest {
protected:
    void SetUp() override
    {
        DropTest::SetUp();
        MakeDrop();
        m_page = AddPage("page", 11);
    }
    CCtrlDropUp& Field() { return m_drop->GetField(); }
    // Each tick's fade value of the field, for the ticks that stepped it, until the fades end.
    std::vector<int> Faded()
    {
        std::vector<int> values;
        // The limit of 30 ends the loop should a fade not finish; normally it ends at the first
        // tick that brings no WM_APP_FADE_STEP.
        while (values.size() < 30) {
            m_fades.Tick();
            const std::vector<UINT> taken = PumpUntilIdle();
            if (std::ranges::find(taken, WM_APP_FADE_STEP) == taken.end())
                break;
            values.push_back(Field().m_nFade);
        }
        return values;
    }
    bool HoldsCapture() { return ::GetCapture() == Field().m_hWnd; }

    test::DropPage* m_page = nullptr;
};

TEST_F(CtrlDropUpTest, TheHoverLightsAtOnceAndFadesOutInStepsWithTheCaptureHeldWhileOverUnlessNoHoverIsSet)
{
    CreateDrop();
    MoveTo(kOnField);
    PumpUntilIdle();
    EXPECT_TRUE(Field().m_bHot);
    EXPECT_EQ(Field().m_nFade, 10);
    EXPECT_TRUE(HoldsCapture()) << "held to see the pointer leave";
    MoveTo(kParked);
    PumpUntilIdle();
    EXPECT_FALSE(HoldsCapture());
    EXPECT_FALSE(Field().m_bHot);
    // Each step takes 3 off and the last one stops at 0: from 10 to 7, 4, 1 and 0.
    EXPECT_EQ(Faded(), (std::vector<int>{7, 4, 1, 0}));

    Field().m_bNoHover = true;
    MoveTo(kOnField);
    PumpUntilIdle();
    EXPECT_FALSE(Field().m_bHot);
    EXPECT_EQ(Field().m_nFade, 0);
    EXPECT_TRUE(HoldsCapture()) << "the capture does not depend on the highlight";
    MoveTo(kParked);
    PumpUntilIdle();
    EXPECT_EQ(Faded(), std::vector<int>{}) << "nothing to fade";
}

TEST_F(CtrlDropUpTest, OnTheDropButtonTheFieldIsHotAndOverTheButton)
{
    CreateDrop();
    MoveTo(kOnField);
    PumpUntilIdle();
    EXPECT_FALSE(Field().m_bHotButton);
    // The field ends at x = 220, so this is 212, or 192 within the field, inside the button's 180
    // to 199.
    const POINT onButton{kFieldRect.right - 8, 30};
    MoveTo(onButton);
    PumpUntilIdle();
    EXPECT_TRUE(Field().m_bHot);
    EXPECT_TRUE(Field().m_bHotButton);
}

TEST_F(CtrlDropUpTest, TheWheelMovesTheCurrentPageByWholeNotchesAndAtLeastOneStepWhileThePopupIsClosed)
{
    CreateDrop();
    // Steps are the delta divided by 120 and cut toward zero, so 250 gives 2; a smaller turn such
    // as 30 or -30 still counts as one step in its direction. A delta of 0 reaches the page too,
    // as 0 steps.
    const struct {
        short delta;
        int steps;
    } cases[] = {{120, 1}, {30, 1}, {-30, -1}, {240, 2}, {250, 2}, {-360, -3}, {0, 0}};
    for (const auto& c : cases) {
        m_page->applied.clear();
        // The delta travels in the high word of wParam, and the cast to WORD keeps the bits of a
        // negative one.
        EXPECT_EQ(Field().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0), TRUE);
        EXPECT_EQ(m_page->applied, std::vector<int>{c.steps}) << c.delta;
    }
    EXPECT_FALSE(m_drop->IsDropped());
}

TEST_F(CtrlDropUpTest, ARightClickAsksTheOwnerForTheContextMenuAtTheFieldPoint)
{
    CreateDrop();
    MoveTo(kOnField);
    Click(kOnField, MouseButton::Right);
    PumpUntilIdle();
    ASSERT_EQ(m_owner.contextMenus.size(), 1u);
    EXPECT_EQ(m_owner.contextMenus[0].first, reinterpret_cast<WPARAM>(Field().m_hWnd));
    // The point is relative to the field's top left corner, not to the screen.
    EXPECT_EQ(m_owner.contextMenus[0].second,
        static_cast<LPARAM>(MAKELPARAM(kOnField.x - kFieldRect.left, kOnField.y - kFieldRect.top)));
    EXPECT_FALSE(m_drop->IsDropped());
}

TEST_F(CtrlDropUpTest, OnlyInCaptionModeTheFieldAnswersTheTipWithItsActiveArea)
{
    CreateDrop();
    for (const bool captionMode : {false, true}) {
        Field().m_bCaptionMode = captionMode;
        Field().Invalidate();
        Field().UpdateWindow();
        CCtrlTipToolInfo tool;
        tool.window = Field().m_hWnd;
        tool.id = 1;
        // A marker rectangle: outside caption mode it must come back untouched. The reply is 0 in
        // both modes, so only the rectangle tells them apart.
        tool.rect = CRect(1, 2, 3, 4);
        EXPECT_EQ(Field().SendMessage(WM_APP_TIP_QUERY, reinterpret_cast<WPARAM>(&tool), 0), 0);
        const RECT expected = captionMode ? RECT{0, 0, 200, 23} : RECT{1, 2, 3, 4};
        EXPECT_EQ(static_cast<const RECT&>(tool.rect), expected) << captionMode;
    }
}

// The field's own pixels, from the owner's.
class CtrlDropUpPaintingTest : public CtrlDropUpTest {
protected:
    PixelImage Painted()
    {
        // The paint is forced now, so the pixels show any state that a test has just written into
        // the field.
        Field().Invalidate();
        Field().UpdateWindow();
        const PixelImage owner = PixelsOf(m_owner.m_hWnd);
        PixelImage field(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                field.At(x, y) = owner.At(kFieldRect.left + x, kFieldRect.top + y);
        }
        return field;
    }
    // Creates the window as well, so a test that needs g_bRightToLeft sets it before this call.
    void MakeField(const wchar_t* text)
    {
        CreateDrop();
        m_drop->SetText(CDataStringID(text));
    }
    static std::uint32_t Slot(int slot) { return PixelOf(GetThemeColor(slot)); }

    static constexpr int kWidth = 200;
    static constexpr int kHeight = 23;
    // The drop button, 19 wide, inside the frames; its chevron about (189, 10).
    static constexpr RECT kButton{180, 1, 199, 22};
    // Right and bottom lie just outside, as in any RECT: the chevron covers columns 185 to 193 and
    // rows 9 to 14.
    static constexpr RECT kChevron{185, 9, 194, 15};
    static constexpr RECT kText{4, 2, 177, 21};
};

TEST_F(CtrlDropUpPaintingTest, TheNormalFieldHasTwoFramesRoundedCornersABevelledButtonWithItsChevronAndTheText)
{
    MakeField(L"Monday");
    const PixelImage pixels = Painted();
    EXPECT_EQ(pixels.At(0, 10), Slot(THEME_WINDOW)) << "the outer frame";
    EXPECT_EQ(pixels.At(1, 10), Slot(THEME_ACCENT)) << "the inner frame";
    EXPECT_EQ(pixels.At(100, 21), Slot(THEME_ACCENT));
    // The inner frame leaves out its four corner pixels, which makes it look rounded; they keep
    // the window colour.
    for (const POINT corner : {POINT{1, 1}, POINT{198, 1}, POINT{1, 21}, POINT{198, 21}})
        EXPECT_EQ(pixels.At(corner.x, corner.y), Slot(THEME_WINDOW)) << corner.x << ", " << corner.y;
    EXPECT_EQ(pixels.At(kButton.left, 10), Slot(THEME_ACCENT)) << "the button's frame";
    EXPECT_EQ(pixels.At(kButton.left + 1, 5), Slot(THEME_WINDOW)) << "the bevel's light side";
    EXPECT_EQ(pixels.At(kButton.left + 3, 5), Slot(THEME_FRAME)) << "the button's face";
    const auto chevron = test::InkBox(pixels, kButton, [](std::uint32_t pixel) { return pixel == Slot(THEME_TEXT); });
    ASSERT_TRUE(chevron);
    EXPECT_EQ(*chevron, kChevron);
    // The area ends where the button starts, so the chevron cannot count as text.
    const auto text = test::InkBox(pixels, RECT{2, 2, kButton.left, 21}, GetThemeColor(THEME_WINDOW));
    ASSERT_TRUE(text) << "the text is drawn";
    EXPECT_GE(text->left, kText.left);
    EXPECT_LT(text->left, kText.left + 4) << "from the leading edge";
    EXPECT_LE(text->right, kText.right);
}

// As a change of the UI language empties it.
TEST_F(CtrlDropUpPaintingTest, TheFieldStillPaintsItsTextAfterTheFontCacheIsEmptied)
{
    MakeField(L"Monday");
    m_drop->SetFont(L"Tahoma", 120);
    const PixelImage before = Painted();
    // From here the field has to obtain its font anew; equal ink boxes before and after show text
    // of the same size in the same place.
    DeleteAllFonts();
    const PixelImage after = Painted();
    const RECT text{2, 2, kButton.left, 21};
    EXPECT_EQ(test::InkBox(after, text, GetThemeColor(THEME_WINDOW)), test::InkBox(before, text, GetThemeColor(THEME_WINDOW)));
}

TEST_F(CtrlDropUpPaintingTest, HoveredTheFramesGoAndArrowAndTextAreBlendedToWhite)
{
    MakeField(L"Monday");
    MoveTo(kOnField);
    PumpUntilIdle();
    // The colours below hold only at full fade, since a lower value would give a blend between the
    // two looks.
    ASSERT_EQ(Field().m_nFade, 10);
    const PixelImage pixels = Painted();
    EXPECT_NE(pixels.At(1, 10), Slot(THEME_ACCENT)) << "no inner frame";
    EXPECT_NE(pixels.At(kButton.left, 10), Slot(THEME_ACCENT)) << "no button frame";
    EXPECT_EQ(pixels.At(189, 12), PixelOf(test::kWhite)) << "the chevron at full fade";
    EXPECT_FALSE(test::InkBox(pixels, kText, [](std::uint32_t pixel) { return pixel == Slot(THEME_TEXT); }))
        << "no text in the normal colour";
}

TEST_F(CtrlDropUpPaintingTest, DisabledTheFrameAndTextTakeTheFrameColourAndTheArrowTheAccent)
{
    MakeField(L"Monday");
    Field().EnableWindow(FALSE);
    const PixelImage pixels = Painted();
    EXPECT_EQ(pixels.At(1, 10), Slot(THEME_FRAME));
    EXPECT_EQ(pixels.At(kButton.left, 10), Slot(THEME_FRAME));
    EXPECT_EQ(pixels.At(189, 12), Slot(THEME_ACCENT));
    EXPECT_FALSE(test::InkBox(pixels, kText, [](std::uint32_t pixel) { return pixel == Slot(THEME_TEXT); }));
}

TEST_F(CtrlDropUpPaintingTest, RightToLeftTheButtonStandsAtTheLeftAndTheTextAtTheRight)
{
    g_bRightToLeft = true;
    MakeField(L"Monday");
    const PixelImage pixels = Painted();
    // Mirrored in a field 200 wide, column 180 becomes 199 - 180 = 19, and the chevron's right
    // edge of 194 becomes a left edge of 200 - 194 = 6.
    EXPECT_EQ(pixels.At(19, 10), Slot(THEME_ACCENT)) << "the button's frame, 19 from the left";
    EXPECT_EQ(pixels.At(kButton.left, 10), Slot(THEME_WINDOW)) << "nothing where it stands left to right";
    const auto chevron = test::InkBox(pixels, RECT{2, 2, 19, 21}, [](std::uint32_t pixel) {
        return pixel == Slot(THEME_TEXT);
    });
    ASSERT_TRUE(chevron);
    EXPECT_EQ(chevron->left, 6) << "about the button's middle, 10";
    const auto text = test::InkBox(pixels, RECT{20, 2, 198, 21}, GetThemeColor(THEME_WINDOW));
    ASSERT_TRUE(text);
    EXPECT_GT(text->right, 190) << "aligned at the right";
}

// Every look of the normal field, pixel for pixel.
TEST_F(CtrlDropUpPaintingTest, EachLookOfTheFieldStaysAsItsGoldenShowsIt)
{
    // The rows are stacked into one image in this order, so adding, moving or removing a row
    // changes the golden as well. The hover state is written straight into the field, without
    // pointer or ticks, which also allows a value in the middle of a fade, such as 4.
    const struct {
        bool rightToLeft;
        bool enabled;
        bool hot;
        bool hotButton;
        bool noHover;
        int fade;
    } looks[] = {
        {false, true, false, false, false, 0},
        {false, true, true, false, false, 10},
        {false, true, true, true, false, 10},
        {false, true, false, false, false, 4},
        {false, true, true, false, true, 10},
        {false, false, false, false, false, 0},
        {true, true, false, false, false, 0},
        {true, true, true, false, false, 10},
        {true, true, true, true, false, 10},
    };
    std::vector<PixelImage> painted;
    for (const auto& look : looks) {
        g_bRightToLeft = look.rightToLeft;
        // Each look gets a new drop, as the direction has to be set before the window is created.
        // The old page goes with the old drop, so m_page has to be set again.
        MakeDrop();
        m_page = AddPage("page", 11);
        MakeField(L"Monday");
        Field().EnableWindow(look.enabled);
        Field().m_bHot = look.hot;
        Field().m_bHotButton = look.hotButton;
        Field().m_bNoHover = look.noHover;
        Field().m_nFade = look.fade;
        painted.push_back(Painted());
    }
    EXPECT_TRUE(MatchesGolden(test::Stacked(painted), TestDataPath("goldens/drop-field-looks.png"), 0, 0));
}

// Over the menu bar's band and its lines, so that a background taken in the field's own coordinates
// would show.
TEST_F(CtrlDropUpPaintingTest, InCaptionModeOnAToolBarTheFieldShowsTheBarsBackground)
{
    CCtrlToolBar bar;
    ASSERT_TRUE(bar.Create(1, 24, CRect(), &m_owner, true));
    bar.SetWindowPos(nullptr, 0, 0, 600, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpUntilIdle();
    // Taken before the drop has a window on the bar, so it shows the bare background.
    const auto before = RenderWindow(bar.m_hWnd);
    ASSERT_TRUE(m_drop->Create(100, 30, 160, 60, &bar));
    Field().m_bCaptionMode = true;
    // True keeps the full height of 30; otherwise the field would be 23 high and the rows from 53
    // on would not be covered by it.
    m_drop->MoveWindow(100, 30, 160, 60, true);
    Field().Invalidate();
    PumpUntilIdle();
    const auto after = RenderWindow(bar.m_hWnd);
    ASSERT_TRUE(before && after);
    int differ = 0;
    for (int y = 30; y < 60; ++y) {
        for (int x = 100; x < 160; ++x)
            differ += before->At(x, y) != after->At(x, y);
    }
    EXPECT_EQ(differ, 0) << "an empty caption button shows only what lies behind it";
    // Guards the comparison above: on an even background a wrong offset would also give no
    // differences.
    EXPECT_NE(after->At(120, 57), after->At(120, 40)) << "the band's line lies behind the field";
    // The bar is a local and the field is its child, so the drop goes first, while its parent
    // still exists.
    m_drop.reset();
    bar.DestroyWindow();
}

}  // namespace

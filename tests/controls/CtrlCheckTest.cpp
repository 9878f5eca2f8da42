/*
 * Puts a check box or radio button through button messages, clicks and paints, and checks its
 * state, the commands its parent receives and the pixels it draws. Pixels are read from the parent
 * window, so positions in the tests are the parent's client coordinates, which equal screen
 * coordinates because the parent stands at the origin. The image lists are shared by the whole
 * program, so the fixture empties them before and after each test. Images are compared with a
 * reference drawing, captions by the box around their ink.
 */
#include "controls/fields/CtrlCheck.h"

#include "controls/paint/CheckImageList.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxImageLists.h"
#include "platform/ui/messages/SendMessage.h"
#include "tests/controls/TestButtonParent.h"
#include "tests/controls/TestPixels.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int kCheckId = 9;
// Whatever differs from this colour counts as drawn, so it has to differ from the colours of the
// images and the text.
constexpr COLORREF kBack = RGB(250, 250, 210);
constexpr COLORREF kText = RGB(200, 0, 0);

// A check box or radio button of 200 x 40 at (20, 20) of a popup parent at the origin, in colours of
// the test's own.
class CtrlCheckTest : public test::BaseWindowsTest {
protected:
    void SetUp() override
    {
        BaseWindowsTest::SetUp();
        // Starts every test without a registered strip, which the test of the first paint depends
        // on.
        DeleteAllImageLists();
        m_parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        m_check.backgroundColor = kBack;
        m_check.textColor = kText;
        // The same colour as unchecked, so one search for ink serves both states.
        m_check.checkedTextColor = kText;
    }
    void TearDown() override
    {
        // The child goes before its parent, and the lists only once no window is left to paint
        // with them.
        m_check.DestroyWindow();
        m_parent.DestroyWindow();
        DeleteAllImageLists();
        BaseWindowsTest::TearDown();
    }
    // Can be called again within a test, as it first destroys the box of the last call. A failed
    // ASSERT leaves only this function, not the calling test. The record is cleared at the end so
    // that messages sent during creation are not counted.
    void Make(DWORD type, const wchar_t* caption = L"Choose", RECT rect = RECT{20, 20, 220, 60}, DWORD style = 0)
    {
        m_check.DestroyWindow();
        ASSERT_TRUE(m_check.Create(caption, WS_CHILD | WS_VISIBLE | type | style, rect, &m_parent, kCheckId));
        PumpUntilIdle();
        m_parent.told.clear();
    }
    // UpdateWindow paints before it returns, so the pixels are current without pumping the queue.
    PixelImage Painted()
    {
        m_check.Invalidate();
        m_check.UpdateWindow();
        return PixelsOf(m_parent.m_hWnd);
    }
    LRESULT Check() { return ::SendMessage(m_check.m_hWnd, BM_GETCHECK, 0, 0); }

    test::ButtonParent m_parent;
    CCtrlCheck m_check;
};

TEST_F(CtrlCheckTest, OnlyASetCheckOfOneChecksAndTheOwnerDrawBitsAreAdded)
{
    Make(BS_CHECKBOX);
    // BS_CHECKBOX is 2 and BS_OWNERDRAW is 11, binary 1011, which already contains the bit of 2.
    // With those bits added the type reads as plain owner-draw and no longer tells a check box
    // from a radio button.
    EXPECT_EQ(m_check.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    const struct {
        WPARAM state;
        // Only 1 checks. The indeterminate state, 2, comes straight after a checked one, so its 0
        // shows that it clears the box and does not just leave it alone.
        LRESULT checked;
    } cases[] = {{BST_CHECKED, 1}, {BST_UNCHECKED, 0}, {BST_CHECKED, 1}, {BST_INDETERMINATE, 0}, {7, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(::SendMessage(m_check.m_hWnd, BM_SETCHECK, c.state, 0), 0);
        EXPECT_EQ(Check(), c.checked) << "state " << c.state;
    }
}

TEST_F(CtrlCheckTest, EveryPressTogglesAndPostsAClickToTheParentRadioButtonsToo)
{
    for (const DWORD type : {BS_CHECKBOX, BS_AUTOCHECKBOX, BS_RADIOBUTTON}) {
        SCOPED_TRACE(type);
        Make(type);
        const POINT inside{60, 40};
        // Two clicks at one point: the second may arrive as a double click and must still toggle.
        // A radio button goes back to unchecked too.
        for (const LRESULT expected : {1, 0}) {
            m_parent.told.clear();
            Click(inside);
            PumpUntilIdle();
            EXPECT_EQ(Check(), expected);
            const auto commands = m_parent.Told(WM_COMMAND);
            ASSERT_EQ(commands.size(), 1u);
            EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(MAKEWPARAM(kCheckId, BN_CLICKED)));
            EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(m_check.m_hWnd));
        }
        // Far from the last click, so that it is no double click.
        MoveTo(POINT{300, 250});
        Click(POINT{300, 250});
        PumpUntilIdle();
    }
}

// The 16-pixel square of the state's image, at the left and centred in the height, against the image
// of the strip drawn on the same background.
TEST_F(CtrlCheckTest, EachKindAndStateShowsItsImageOfTheStrip)
{
    // The image number is 1, plus 1 if checked, plus 2 for a radio button, plus 6 if disabled: a
    // checked, disabled radio button gives 1 + 1 + 2 + 6 = 10.
    const struct {
        DWORD type;
        bool checked;
        bool disabled;
        int image;
    } cases[] = {
        {BS_CHECKBOX, false, false, 1}, {BS_CHECKBOX, true, false, 2}, {BS_RADIOBUTTON, false, false, 3},
        {BS_RADIOBUTTON, true, false, 4}, {BS_CHECKBOX, false, true, 7}, {BS_CHECKBOX, true, true, 8},
        {BS_RADIOBUTTON, false, true, 9}, {BS_RADIOBUTTON, true, true, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        // Disabled through the creation style, and checked by message below, since a disabled
        // window takes no clicks.
        Make(c.type, L"Choose", RECT{20, 20, 220, 60}, c.disabled ? WS_DISABLED : 0);
        ::SendMessage(m_check.m_hWnd, BM_SETCHECK, c.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        const PixelImage pixels = Painted();
        FrameworkCanvas canvas(16, 16);
        canvas.Fill(kBack);
        GetCheckImageList()->DrawOnDC(&canvas.dc, c.image, 0, 0, 24, false, static_cast<COLORREF>(-1), false, 0);
        // Guards the comparison: if the strip failed to load, two blank squares would match. More
        // than 40 of the 256 pixels must differ from the background.
        ASSERT_GT(16 * 16 - canvas.Count(kBack), 40) << "the strip has the image";
        int differing = 0;
        // The box is 40 high and the image 16, so it starts (40 - 16) / 2 = 12 below the box's
        // top, at row 32 of the parent.
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                differing += pixels.At(20 + x, 20 + 12 + y) != canvas.At(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(CtrlCheckTest, ALongCaptionWrapsAndIsCentredAsABlockBesideTheImage)
{
    Make(BS_CHECKBOX, L"A caption far too long for one line of the box", RECT{20, 20, 180, 120});
    // The wide tolerance also takes in the softened edges of the letters.
    const auto ink = [](std::uint32_t pixel) { return test::NearPixel(pixel, kText, 90); };
    const std::optional<RECT> text = test::InkBox(Painted(), RECT{20, 20, 180, 120}, ink);
    ASSERT_TRUE(text.has_value());
    // The text starts after the 16 pixels of the image and a gap of 2.
    EXPECT_GE(text->left, 20 + 18);
    EXPECT_LE(text->right, 180);
    EXPECT_GT(text->bottom - text->top, 2 * 12) << "more than one line";
    // The box runs from 20 to 120, so its middle is 70; the margin of 4 allows for letters that do
    // not fill their lines evenly.
    EXPECT_NEAR((text->top + text->bottom) / 2, 70, 4) << "the block centred in the height";
}

TEST_F(CtrlCheckTest, ADisabledCaptionIsEngravedAWhiteCopyOnePixelRightAndDownUnderTheFrameColour)
{
    // Black, because a white copy would hardly show on the pale background of the other tests.
    m_check.backgroundColor = RGB(0, 0, 0);
    Make(BS_CHECKBOX, L"Choose", RECT{20, 20, 220, 60}, WS_DISABLED);
    const PixelImage pixels = Painted();
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    // Starts beyond the image, whose own pixels could otherwise pass for text.
    const RECT caption{20 + 18, 20, 220, 60};
    const std::optional<RECT> white = test::InkBox(pixels, caption, [](std::uint32_t pixel) {
        return test::NearPixel(pixel, RGB(255, 255, 255), 30);
    });
    const std::optional<RECT> text =
        test::InkBox(pixels, caption, [&](std::uint32_t pixel) { return test::NearPixel(pixel, frame, 8); });
    ASSERT_TRUE(white.has_value());
    ASSERT_TRUE(text.has_value());
    // The white copy lies underneath and is partly covered, but its right and bottom edges stick
    // out by the one pixel of the shift.
    EXPECT_EQ(white->right, text->right + 1);
    EXPECT_EQ(white->bottom, text->bottom + 1);
}

TEST_F(CtrlCheckTest, RightToLeftTheImageStandsSixteenPixelsFromTheRightAndTheTextIsRightAligned)
{
    // Set before the box is made, so creation and painting both see it; the old value returns when
    // the test ends.
    ScopedValue<bool> rightToLeft(g_bRightToLeft, true);
    Make(BS_CHECKBOX, L"Choose");
    const PixelImage pixels = Painted();
    const std::optional<RECT> image = test::InkBox(pixels, RECT{220 - 16, 20, 220, 60}, kBack);
    const auto ink = [](std::uint32_t pixel) { return test::NearPixel(pixel, kText, 90); };
    const std::optional<RECT> text = test::InkBox(pixels, RECT{20, 20, 220, 60}, ink);
    ASSERT_TRUE(image.has_value());
    ASSERT_TRUE(text.has_value());
    // The image takes columns 204 to 219, and a gap of 2 puts the text's right edge at 202 at
    // most.
    EXPECT_LE(text->right, 220 - 18);
    EXPECT_GT(text->right, 220 - 24) << "right-aligned against the image";
    EXPECT_FALSE(test::InkBox(pixels, RECT{20, 20, 36, 60}, kBack).has_value()) << "nothing at the left";
}

// With no list under the strip's id, the first paint registers the program's strip; a list that
// start-up registered there first stays.
TEST_F(CtrlCheckTest, TheFirstPaintWithoutAListRegistersTheStripAndARegisteredOneStays)
{
    ASSERT_EQ(FindImageList(kCheckImageListId), nullptr);
    Make(BS_CHECKBOX);
    // Called only for the paint; the pixels are not needed.
    Painted();
    const CGrfxImageList* registered = FindImageList(kCheckImageListId);
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->GetSource(), CString(L"Icons\\Checks.png"));
    // A registered list could still lack its picture, so the image and the drawn square are
    // checked as well.
    EXPECT_FALSE(registered->IsEmpty(0));
    EXPECT_TRUE(test::InkBox(PixelsOf(m_parent.m_hWnd), RECT{20, 32, 36, 48}, kBack).has_value()) << "drawn";

    DeleteAllImageLists();
    // A different strip under the same id: finding the same pointer after a paint shows that the
    // box did not put its own in its place.
    CGrfxImageList* first = LoadImageList(kCheckImageListId, L"Icons\\Tree.png", 2, 4, 0, 0, false, false);
    Painted();
    EXPECT_EQ(FindImageList(kCheckImageListId), first);
}

}  // namespace

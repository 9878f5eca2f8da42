/*
 * Paints a CCtrlButton in a real window and checks the resulting pixels: layouts, fonts, checked,
 * disabled, hovered and pressed looks, the hand cursor and transparency. Most tests use the
 * classic look, where MakeClassic sets the colours, image and layout and then creates the button,
 * Painted forces a repaint and copies the parent's pixels, and Box finds the extent of one kind of
 * ink in button coordinates. Caption, image and shadow have clearly different colours, so each can
 * be located separately. The last tests compare the painter mode and a transparent button pixel by
 * pixel with a reference.
 */
#include "controls/CtrlButton.h"

#include "controls/BaseDialog.h"
#include "controls/paint/CheckImageList.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/win/Resources.h"
#include "tests/controls/TestButtonParent.h"
#include "tests/controls/TestPixels.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace {

using test::kWhite;

// A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, unlike a COLORREF,
// which has red lowest. The values are signed so that differences between channels may go below
// zero.
int Red(std::uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xFF); }
int Green(std::uint32_t pixel) { return static_cast<int>((pixel >> 8) & 0xFF); }
int Blue(std::uint32_t pixel) { return static_cast<int>(pixel & 0xFF); }

// The red caption of the classic tests, against the images' greys and green.
bool CaptionInk(std::uint32_t pixel)
{
    return Red(pixel) - Green(pixel) > 60 && Red(pixel) - Blue(pixel) > 60;
}
// Whatever is neither nearly white nor caption red counts as the image, so this works only on a
// white face with a red caption.
bool ImageInk(std::uint32_t pixel)
{
    return !test::NearPixel(pixel, kWhite, 40) && !CaptionInk(pixel);
}

// A classic button on white with a red caption and the 16-pixel checked box as its image.
class CtrlButtonPaintingTest : public test::ButtonTest {
protected:
    // Everything is set before the button's window is created, so its first painting already has
    // the case's look. Destroy the previous window before calling this again.
    void MakeClassic(int layout, const wchar_t* caption = L"Go", DWORD style = WS_VISIBLE)
    {
        m_button.painterMode = false;
        m_button.faceColor = kWhite;
        m_button.textColor = RGB(255, 0, 0);
        m_button.SetImage(CGrfxImage(GetCheckImageList(), 2, 1), 1);
        m_button.SetImageLayout(layout);
        MakeButton(caption, style);
    }
    // The button's own rectangle in the parent's pixels, and a box found there in button coordinates.
    PixelImage Painted()
    {
        // Invalidate with UpdateWindow paints before returning, so the copy shows the current
        // settings.
        m_button.Invalidate();
        m_button.UpdateWindow();
        return PixelsOf(m_parent.m_hWnd);
    }
    // Empty when no pixel in the button's rectangle matches the ink.
    static std::optional<RECT> Box(const PixelImage& pixels, const std::function<bool(std::uint32_t)>& ink)
    {
        std::optional<RECT> box = test::InkBox(pixels, kButtonRect, ink);
        if (box)
            OffsetRect(&*box, -kButtonRect.left, -kButtonRect.top);
        return box;
    }
};

// The inner rectangle of the 160 x 60 button is (3, 1, 157, 59); the image is 16 pixels square.
TEST_F(CtrlButtonPaintingTest, TheClassicLayoutsPlaceImageAndCaptionAsTheirTableSays)
{
    // An image at the right edge starts at 157 - 16 = 141, and one centred vertically at 30 - 8 =
    // 22. Beside an image on the left, the caption starts at 24 or later, since 3 + 16 = 19 and 5
    // pixels of gap follow. The caption limits are ranges because letter shapes vary. A null check
    // means that no caption may appear.
    const struct {
        int layout;
        bool rightToLeft;
        POINT image;  // the image's square; y -1: below the caption
        std::function<bool(const RECT& caption)> captionPlaced;
    } cases[] = {
        {0, false, {141, 22},
            [](const RECT& c) { return c.left < 12 && c.right <= 141 && c.top > 15 && c.bottom < 45; }},
        {1, false, {3, 22}, [](const RECT& c) { return c.left >= 24 && c.left < 30 && c.top > 15 && c.bottom < 45; }},
        {1, true, {141, 22}, [](const RECT& c) { return c.right <= 136 && c.right > 128 && c.top > 15; }},
        {2, false, {3, 1}, [](const RECT& c) { return c.left < 12 && c.bottom <= 59 && c.bottom > 50; }},
        {3, false, {3, -1}, [](const RECT& c) { return c.left < 12 && c.top >= 1 && c.top < 8; }},
        {4, false, {3, 1}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << (c.rightToLeft ? " right to left" : ""));
        ScopedValue<bool> rightToLeft(g_bRightToLeft, c.rightToLeft);
        MakeClassic(c.layout);
        const PixelImage pixels = Painted();
        const std::optional<RECT> image = Box(pixels, ImageInk);
        const std::optional<RECT> caption = Box(pixels, CaptionInk);
        ASSERT_TRUE(image.has_value());
        // The ink has to lie inside the image's square but need not fill it, as light pixels at
        // the image's edge count as white.
        EXPECT_GE(image->left, c.image.x);
        EXPECT_LE(image->right, c.image.x + 16);
        if (c.captionPlaced) {
            ASSERT_TRUE(caption.has_value());
            EXPECT_TRUE(c.captionPlaced(*caption)) << "caption " << testing::PrintToString(*caption);
        } else {
            EXPECT_FALSE(caption.has_value()) << "only the image";
        }
        // For the image below the caption, the top is derived from the caption just found, 2
        // pixels under it. The caption is read only for layout 3, whose presence was asserted
        // above.
        const int top = c.image.y >= 0 ? c.image.y : caption->bottom + 2;
        EXPECT_GE(image->top, top);
        EXPECT_LE(image->bottom, top + 16 + 4);
        m_button.DestroyWindow();
    }
}

TEST_F(CtrlButtonPaintingTest, LayoutFourDrawsNoCaptionButTheIdealSizeMeasuresIt)
{
    MakeClassic(4, L"Somewhat longer");
    const CSize onlyImage = m_button.GetIdealSize();
    // Layout 4 shows no caption to measure, so layout 3 is painted to find the caption's extent.
    // Both layouts report the same ideal size.
    m_button.SetImageLayout(3);
    const PixelImage pixels = Painted();
    const std::optional<RECT> caption = Box(pixels, CaptionInk);
    ASSERT_TRUE(caption.has_value());
    EXPECT_EQ(m_button.GetIdealSize(), onlyImage);
    EXPECT_NEAR(onlyImage.cx - 6, caption->right - caption->left, 4) << "the caption and 6 pixels";
    EXPECT_GE(onlyImage.cy - 2, caption->bottom - caption->top);
}

// A weight passed as the value makes the font bold at the size it had; a value below is the size.
TEST_F(CtrlButtonPaintingTest, SetFontTakesAWeightForBoldAndKeepsAFontAlreadyMade)
{
    MakeClassic(3, L"Measured caption");
    const CString faces = L"Tahoma";
    m_button.SetFont(faces, 100, 0);
    // Serves as the reference for the fresh buttons below too, which have the same caption.
    const CSize plain = m_button.GetIdealSize();
    m_button.SetFont(faces, 200, 0);
    EXPECT_EQ(m_button.GetIdealSize(), plain) << "the font made first stays";

    // 700 and 600 are taken as weights, and 100 with the bold flag is an ordinary size: these
    // three get wider but not taller. 150 is a larger size and grows in both directions.
    const struct {
        int value;
        int bold;
        bool wider, taller;
    } cases[] = {{700, 0, true, false}, {600, 0, true, false}, {100, 1, true, false}, {150, 0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A new button for each case, because a font once made stays. It is created invisible and
        // not measured between the two SetFont calls, so here the second call takes effect,
        // whereas above the 200 that followed a measurement changed nothing.
        CCtrlButton fresh;
        fresh.painterMode = false;
        ASSERT_TRUE(fresh.Create(L"Measured caption", WS_CHILD | BS_OWNERDRAW, kButtonRect, &m_parent, 8));
        fresh.SetFont(faces, 100, 0);
        fresh.SetFont(faces, c.value, c.bold);
        const CSize size = fresh.GetIdealSize();
        EXPECT_EQ(size.cx > plain.cx, c.wider);
        EXPECT_EQ(size.cy > plain.cy, c.taller);
        fresh.DestroyWindow();
    }
}

TEST_F(CtrlButtonPaintingTest, ACheckedClassicFaceIsTenLighterInEveryChannelCappedAt255)
{
    // In the first case 100 becomes 110, 250 would become 260 and stops at 255, and 245 reaches
    // 255 exactly. White cannot get any lighter.
    const struct {
        COLORREF face;
        COLORREF checked;
    } cases[] = {
        {RGB(100, 250, 245), RGB(110, 255, 255)},
        {RGB(0, 0, 0), RGB(10, 10, 10)},
        {RGB(255, 255, 255), RGB(255, 255, 255)},
    };
    MakeClassic(3);
    for (const auto& c : cases) {
        m_button.faceColor = c.face;
        m_button.SetCheck(0, false, false);
        // The pixel at (1, 1) lies left of the inner rectangle, which starts at x = 3, so neither
        // caption nor image can cover it.
        EXPECT_EQ(Painted().At(kButtonRect.left + 1, kButtonRect.top + 1), PixelOf(c.face));
        m_button.SetCheck(1, false, false);
        EXPECT_EQ(Painted().At(kButtonRect.left + 1, kButtonRect.top + 1), PixelOf(c.checked));
    }
}

TEST_F(CtrlButtonPaintingTest, ADisabledClassicButtonShowsAnEmbossedCaptionAndNoImage)
{
    // Green, which neither the caption nor the image uses strongly, so the shadow copy can be told
    // from the text drawn in the frame colour.
    m_button.disabledShadowColor = RGB(0, 200, 0);
    MakeClassic(1, L"Go", WS_VISIBLE | WS_DISABLED);
    const PixelImage pixels = Painted();
    const auto shadowInk = [](std::uint32_t pixel) {
        return Green(pixel) - Red(pixel) > 60 && Green(pixel) - Blue(pixel) > 60;
    };
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    const std::optional<RECT> shadow = Box(pixels, shadowInk);
    const std::optional<RECT> text = Box(pixels, [&](std::uint32_t pixel) { return test::NearPixel(pixel, frame, 8); });
    ASSERT_TRUE(shadow.has_value());
    ASSERT_TRUE(text.has_value());
    // The right and bottom edges are compared because the text lies over its shadow, which sticks
    // out on those two sides.
    EXPECT_EQ(shadow->right, text->right + 1) << "the light copy one pixel right";
    EXPECT_EQ(shadow->bottom, text->bottom + 1) << "and one down";
    EXPECT_GE(text->left, 24) << "where the caption stands beside the image";
    // The place where layout 1 would put the image, x from 3 to 19 inside a button that stands at
    // (20, 20), must be entirely white.
    EXPECT_FALSE(test::InkBox(pixels, RECT{20 + 3, 20 + 1, 20 + 19, 20 + 59}, kWhite).has_value()) << "no image";
}

// Out of the normal state or checked, the caption takes the pressed colour (blue), but on a
// transparent button only when one of its two flags asks for it.
TEST_F(CtrlButtonPaintingTest, ACheckedClassicCaptionTakesThePressedColourUnlessTransparentWithoutAFlag)
{
    const auto pressedInk = [](std::uint32_t pixel) {
        return Blue(pixel) - Green(pixel) > 60 && Blue(pixel) - Red(pixel) > 60;
    };
    // The last two rows set one flag at a time, which shows that either is enough by itself.
    const struct {
        const char* name;
        bool checked;
        bool transparent;
        bool first, second;
        bool pressedColour;
    } cases[] = {
        {"unchecked", false, false, false, false, false},
        {"checked", true, false, false, false, true},
        {"checked and transparent", true, true, false, false, false},
        {"transparent with the first flag", true, true, true, false, true},
        {"transparent with the second flag", true, true, false, true, true},
    };
    MakeClassic(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_button.transparent = c.transparent;
        m_button.pressedColorWhenTransparent[0] = c.first;
        m_button.pressedColorWhenTransparent[1] = c.second;
        m_button.SetCheck(c.checked ? 1 : 0, false, false);
        const PixelImage pixels = Painted();
        // The two inks exclude each other, so a caption painted in the wrong colour fails on both
        // lines.
        EXPECT_EQ(Box(pixels, pressedInk).has_value(), c.pressedColour);
        EXPECT_EQ(Box(pixels, CaptionInk).has_value(), !c.pressedColour);
    }
}

// Hovered, the button is not in its normal state and its caption takes the pressed colour; a change
// of focus puts it back to normal, the caption in its own colour though the pointer stays.
TEST_F(CtrlButtonPaintingTest, AFocusChangeReturnsAnUnpressedButtonToItsNormalState)
{
    // This switches off the hover effects but not the hovered state, which still colours the
    // caption.
    m_button.noHoverEffects = true;
    MakeClassic(3);
    const auto pressedInk = [](std::uint32_t pixel) {
        return Blue(pixel) - Green(pixel) > 60 && Blue(pixel) - Red(pixel) > 60;
    };
    // The order matters: the first round leaves the focus on the button, so in the second round
    // moving it to the parent is a real loss of focus.
    for (const bool gained : {true, false}) {
        SCOPED_TRACE(gained ? "focus gained" : "focus lost");
        // Leaving and entering again brings back the hovered state that the previous round's focus
        // change had ended.
        MoveTo(kOutside);
        PumpUntilIdle();
        MoveTo(kInside);
        PumpUntilIdle();
        ASSERT_TRUE(Box(Painted(), pressedInk).has_value()) << "hovered";
        if (gained)
            m_button.SetFocus();
        else
            m_parent.SetFocus();
        PumpUntilIdle();
        const PixelImage pixels = Painted();
        EXPECT_FALSE(Box(pixels, pressedInk).has_value());
        EXPECT_TRUE(Box(pixels, CaptionInk).has_value());
    }
}

TEST_F(CtrlButtonPaintingTest, PressedTheClassicCaptionMovesOnePixelUnlessTheCommandGoesOnPress)
{
    for (const bool onPress : {false, true}) {
        SCOPED_TRACE(onPress ? "command on press" : "command on release");
        m_button.noHoverEffects = true;
        m_button.commandOnPress = onPress;
        MakeClassic(3);
        MoveTo(kInside);
        PumpUntilIdle();
        // Not in the normal state, the caption takes the pressed colour, blue.
        const auto pressedInk = [](std::uint32_t pixel) {
            return Blue(pixel) - Green(pixel) > 60 && Blue(pixel) - Red(pixel) > 60;
        };
        // Taken while hovered, not at rest, so that both boxes come from blue letters and differ
        // by the movement alone.
        const std::optional<RECT> hovered = Box(Painted(), pressedInk);
        Press(kInside);
        PumpUntilIdle();
        // With commandOnPress the command has arrived while the mouse button is still down;
        // without it nothing has been sent yet.
        EXPECT_EQ(m_parent.Told(WM_COMMAND).size(), onPress ? 1u : 0u);
        const std::optional<RECT> pressed = Box(Painted(), pressedInk);
        ASSERT_TRUE(hovered.has_value());
        ASSERT_TRUE(pressed.has_value());
        const int shift = onPress ? 0 : 1;
        EXPECT_EQ(pressed->left, hovered->left + shift);
        EXPECT_EQ(pressed->top, hovered->top + shift);
        // Released and moved away before the window is destroyed, so the next round starts without
        // a pressed or hovered button.
        Release(kInside);
        MoveTo(kOutside);
        PumpUntilIdle();
        m_button.DestroyWindow();
    }
}

TEST_F(CtrlButtonPaintingTest, InPainterModeTheButtonShowsWhatItsElementDraws)
{
    m_button.faceColor = RGB(230, 240, 250);
    m_button.SetImage(CGrfxImage(GetCheckImageList(), 2, 1), 1);
    MakeButton(L"Painted");
    const PixelImage pixels = Painted();

    // The reference: an element with the same text and image, drawn directly on a canvas of the
    // button's size that is first filled with the same face colour.
    CGrfxButton element(nullptr);
    element.SetText(CString(L"Painted"));
    element.SetImage(CGrfxImage(GetCheckImageList(), 2, 1));
    const RECT face{0, 0, 160, 60};
    FrameworkCanvas canvas(160, 60);
    canvas.Fill(RGB(230, 240, 250));
    {
        // The inner block ends the drawing context before the canvas is read.
        CGrfxDC dc(nullptr, false, &canvas.dc, face, 0);
        element.Draw(dc, face, false, false, false);
    }
    int differing = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 160; ++x)
            differing += pixels.At(kButtonRect.left + x, kButtonRect.top + y) != canvas.At(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    // Rules out that the two agree merely because both are blank.
    EXPECT_TRUE(test::InkBox(pixels, kButtonRect, RGB(230, 240, 250)).has_value()) << "something was drawn";
}

TEST_F(CtrlButtonPaintingTest, TheHandCursorShowsCursor20640AndNeverAHighlight)
{
    m_button.handCursor = true;
    MakeButton();
    MoveTo(kInside);
    PumpUntilIdle();
    const HCURSOR resource = LoadCursorW(nullptr, MAKEINTRESOURCE(kHandCursorId));
    const auto shown = Cursor::Find(::GetCursor());
    ASSERT_NE(shown, nullptr);
    // Compared by the address of the image data and not by handle, since the button may show a
    // handle of its own for the same cursor.
    EXPECT_EQ(shown->Png().data(), Cursor::Find(resource)->Png().data());
    // The pointer is over the button here, so a level of 0 shows that the highlight was held back.
    EXPECT_EQ(m_button.painter.m_hoverLevel, 0);
    DestroyCursor(resource);
}

// The dialog's band is 40 pixels high, so that a button near the bottom stands over its accent line,
// its frame colour and its gradient.
TEST_F(CtrlButtonPaintingTest, ATransparentButtonOnABaseDialogShowsExactlyTheDialogsBackground)
{
    // Set before the dialog is created, so its background is painted with this band from the
    // start.
    ScopedValue<int> band(UiHelpMargin, 40);
    CBaseDialog dialog(kPhraseDialogTemplate, &m_main);
    ASSERT_TRUE(dialog.Create(kPhraseDialogTemplate, &m_main));
    dialog.ShowWindow(SW_SHOW);
    // The dialog's own controls are removed so that nothing but background lies under the button.
    // The loop asks for the first child again each time, because the one just destroyed cannot
    // lead to the next.
    for (CWnd* child = dialog.GetWindow(GW_CHILD); child; child = dialog.GetWindow(GW_CHILD))
        ::DestroyWindow(child->m_hWnd);
    PumpUntilIdle();
    CRect client;
    dialog.GetClientRect(&client);
    // The band begins 40 pixels above the bottom and the button 50 above it, so the button covers
    // 10 pixels of plain background and most of the band.
    const CRect place(10, client.bottom - 50, 150, client.bottom - 2);
    CRect window;
    dialog.GetWindowRect(&window);
    POINT origin{0, 0};
    dialog.ClientToScreen(&origin);
    // The copied pixels start at the window's corner, frame included, so client coordinates are
    // moved by the width of the frame and caption.
    const POINT offset{origin.x - window.left, origin.y - window.top};
    // Taken before the button exists; afterwards the same area has to look identical with the
    // button on top.
    const PixelImage before = PixelsOf(dialog.m_hWnd);

    m_button.transparent = true;
    ASSERT_TRUE(m_button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, place, &dialog, kButtonId));
    m_button.UpdateWindow();
    const PixelImage after = PixelsOf(dialog.m_hWnd);
    int differing = 0;
    for (int y = place.top; y < place.bottom; ++y) {
        for (int x = place.left; x < place.right; ++x)
            differing += after.At(offset.x + x, offset.y + y) != before.At(offset.x + x, offset.y + y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    // Compares a point 48 pixels above the bottom, over the band, with one 14 above it, inside. On
    // a uniform background the comparison above would prove little.
    EXPECT_NE(
        before.At(offset.x + 20, offset.y + place.top + 2), before.At(offset.x + 20, offset.y + place.bottom - 12))
        << "the button stands over the band's edge";
    m_button.DestroyWindow();
    dialog.DestroyWindow();
}

}  // namespace

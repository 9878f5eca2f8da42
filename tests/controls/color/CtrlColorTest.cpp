/*
 * Scripted mouse and key input drives a colour button on a recording parent, and the tests read
 * back rectangles, rendered pixels, capture, focus and the parent's notices. The popup is found as
 * whatever window holds the capture once it is open, and its handle is later asked whether it
 * still lives. Open clears the notices gathered so far, so counts after it start at zero. The last
 * two tests destroy the button or its parent while a popup is up and check that no window or
 * global flag stays behind.
 */
#include "controls/color/CtrlColor.h"

#include "controls/PopupTransition.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/dialogs/Dialog.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/controls/Button.h"
#include "tests/controls/TestPixels.h"
#include "tests/controls/color/TestColorPicker.h"
#include "tests/support/ScopedValue.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// Pixels are read from a picture of the parent, so the offset of kButtonRect is added. That fits
// buttons from MakeButton, which puts them at that place in the parent.
class CtrlColorTest : public test::ColorPickerTest {
protected:
    // The button's pixels, in its own coordinates, at the point.
    std::uint32_t PixelAt(const PixelImage& pixels, int x, int y) const
    {
        return pixels.At(kButtonRect.left + x, kButtonRect.top + y);
    }
    PixelImage Painted()
    {
        m_button.Invalidate();
        m_button.UpdateWindow();
        return PixelsOf(m_parent.m_hWnd);
    }
};

TEST_F(CtrlColorTest, TheButtonIsOwnerDrawnAtLeastTwoArrowsWideAndAButtonHigh)
{
    // The first case keeps its width of 100 and is cut from 60 to 23 high. The second asks for 10
    // x 5 and gets the minimum, 2 * 2 + 2 * 17 = 38 wide and 23 high.
    const struct {
        RECT rect;
        SIZE size;
    } cases[] = {
        {{20, 20, 120, 80}, {100, kButtonHeight}},
        {{20, 20, 30, 25}, {2 * 2 + 2 * 17, kButtonHeight}},
    };
    for (const auto& c : cases) {
        m_button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, c.rect, &m_parent, kButtonId);
        // The borderless parent sits at the screen's origin, so the screen rectangle can be
        // compared with the one given to Create.
        RECT window{};
        ::GetWindowRect(m_button.m_hWnd, &window);
        EXPECT_EQ(window.left, c.rect.left);
        EXPECT_EQ(window.top, c.rect.top);
        EXPECT_EQ((SIZE{window.right - window.left, window.bottom - window.top}), c.size);
        // Button types are values in the low bits, not single flags, hence the mask. BS_PUSHBUTTON
        // was asked for and has to be replaced.
        EXPECT_EQ(m_button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
        m_button.DestroyWindow();
    }
}

// The 100 x 23 button's swatch lies 5 pixels inside on every side: (5, 5, 95, 18).
TEST_F(CtrlColorTest, TheSwatchIsTheColourFramedInsideTheMarginsUnlessItStandsForNoColour)
{
    // A width of -1 fills the space between the margins. A width of 20 keeps the leading edge: 5
    // to 25, or 95 - 20 = 75 to 95 from right to left. With blackWhiteNoColor just the exact
    // values count, so RGB(1, 1, 1) still gets its swatch.
    const struct {
        const char* name;
        COLORREF colour;
        bool blackWhiteNoColor;
        int width;
        bool rightToLeft;
        std::optional<RECT> swatch;
    } cases[] = {
        {"a colour", kRed, false, -1, false, RECT{5, 5, 95, 18}},
        {"cut from the left", kRed, false, 20, false, RECT{5, 5, 25, 18}},
        {"cut from the right", kRed, false, 20, true, RECT{75, 5, 95, 18}},
        {"black", RGB(0, 0, 0), false, -1, false, RECT{5, 5, 95, 18}},
        {"black as no colour", RGB(0, 0, 0), true, -1, false, std::nullopt},
        {"white as no colour", RGB(255, 255, 255), true, -1, false, std::nullopt},
        {"near-black with black as no colour", RGB(1, 1, 1), true, -1, false, RECT{5, 5, 95, 18}},
        {"no swatch", kColorNoSwatch, false, -1, false, std::nullopt},
        {"the other no swatch", kColorNoSwatchOther, false, -1, false, std::nullopt},
    };
    const COLORREF background = GetThemeColor(THEME_WINDOW);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedValue<bool> rightToLeft{g_bRightToLeft, c.rightToLeft};
        m_button.blackWhiteNoColor = c.blackWhiteNoColor;
        m_button.swatchWidth = c.width;
        MakeButton(POINT{20, 20}, c.colour);
        const PixelImage pixels = Painted();
        if (!c.swatch) {
            EXPECT_TRUE(test::AllPixels(pixels, RECT{20, 20, 120, 43}, background));
        } else {
            const RECT s = *c.swatch;
            EXPECT_EQ(PixelAt(pixels, s.left, s.top), PixelOf(GetThemeColor(THEME_LINE)));
            // The right and bottom edges are exclusive: the full swatch's last framed pixel is
            // (94, 17), and (95, 18) is already background.
            EXPECT_EQ(PixelAt(pixels, s.right - 1, s.bottom - 1), PixelOf(GetThemeColor(THEME_LINE)));
            EXPECT_EQ(PixelAt(pixels, (s.left + s.right) / 2, (s.top + s.bottom) / 2), PixelOf(c.colour));
            EXPECT_EQ(PixelAt(pixels, s.left - 1, s.top - 1), PixelOf(background));
            EXPECT_EQ(PixelAt(pixels, s.right, s.bottom), PixelOf(background));
        }
        m_button.DestroyWindow();
    }
}

TEST_F(CtrlColorTest, HoverTakesTheCaptureAndAPressMovesTheSwatch)
{
    MakeButton(POINT{20, 20}, kRed);
    Hover(POINT{70, 30});
    EXPECT_EQ(::GetCapture(), m_button.m_hWnd);
    const PixelImage hot = PixelsOf(m_parent.m_hWnd);
    EXPECT_NE(PixelAt(hot, 2, 2), PixelOf(GetThemeColor(THEME_WINDOW))) << "the hover element";

    ::Press(POINT{70, 30});
    PumpUntilIdle();
    const PixelImage pressed = PixelsOf(m_parent.m_hWnd);
    // A press shifts the swatch by one pixel both ways: its first corner goes from (5, 5) to (6,
    // 6), its last from (94, 17) to (95, 18), which is background at rest.
    EXPECT_EQ(PixelAt(pressed, 6, 6), PixelOf(GetThemeColor(THEME_LINE)));
    EXPECT_EQ(PixelAt(pressed, 95, 18), PixelOf(GetThemeColor(THEME_LINE)));

    ::Release(POINT{70, 30});
    PumpUntilIdle();
    m_popup = ::GetCapture();
    // The hot button held the capture before, so a non-null handle alone would not prove that the
    // popup opened.
    ASSERT_NE(m_popup, m_button.m_hWnd);
    ASSERT_NE(m_popup, nullptr);
    Stroke(VK_ESCAPE);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(::GetCapture(), m_button.m_hWnd) << "the cursor is still over the button";

    Hover(kOutside);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(test::AllPixels(Painted(), RECT{20, 20, 25, 25}, GetThemeColor(THEME_WINDOW)));
}

TEST_F(CtrlColorTest, OpenPopupOpensOnceAndTheDropDownIndicatorLastsWhileItIsOpen)
{
    MakeButton();
    EXPECT_FALSE(IsGridDropDownOpen());
    m_button.SetFocus();
    m_button.OpenPopup();
    m_popup = ::GetCapture();
    m_button.OpenPopup();
    PumpUntilIdle();
    EXPECT_EQ(m_parent.Count(WM_APP_COLOR_DROPDOWN), 1);
    EXPECT_TRUE(IsGridDropDownOpen());
    const RECT button = ButtonScreenRect();
    EXPECT_EQ((POINT{PopupRect().left, PopupRect().top}), (POINT{button.left, button.bottom}));
    Stroke(VK_RETURN);
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(IsGridDropDownOpen());
}

TEST_F(CtrlColorTest, TheFocusedButtonHandsItsKeysToThePopupAndSpaceDoesNotOpenItAgain)
{
    MakeButton();
    Open();
    ASSERT_EQ(::GetFocus(), m_button.m_hWnd);
    Hover(CellCentre(5));
    // The press ends the popup, but the release still arrives at the focused button, where Space
    // coming up normally means a click. That would open the popup anew and count a dropdown.
    Stroke(VK_SPACE);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(m_button.GetColor(), CCtrlColorPopup::PaletteColor(5, false));
    EXPECT_EQ(m_parent.Count(WM_APP_COLOR_DROPDOWN), 0) << "the key's release clicked the button";
    EXPECT_EQ(m_parent.notices.back().code, WM_APP_COLOR_SELECT_OK);

    Stroke(VK_SPACE);
    EXPECT_EQ(m_parent.Count(WM_APP_COLOR_DROPDOWN), 1) << "a closed button is clicked by Space";
}

// A dialog's navigation takes Escape and Enter for its own buttons unless the focus asks for them.
TEST_F(CtrlColorTest, InADialogTheOpenPopupGetsEscapeInsteadOfTheDialog)
{
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(kPhraseDialogTemplate, &m_main));
    dialog.ShowWindow(SW_SHOW);
    CCtrlColor button;
    button.SetColor(kInitial);
    button.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 10, 110, 30}, &dialog, kButtonId);
    button.SetFocus();
    button.OpenPopup();
    m_popup = ::GetCapture();
    ASSERT_NE(m_popup, nullptr);
    Tap(dialog.m_hWnd, VK_ESCAPE);
    MSG message;
    // IsDialogMessageW is where Escape becomes the dialog's cancel, after asking the focused
    // control which keys it wants, so the queue is emptied through it.
    while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!::IsDialogMessageW(dialog.m_hWnd, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
        }
    }
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog was cancelled";
    EXPECT_EQ(button.GetColor(), kInitial);
    button.DestroyWindow();
    dialog.DestroyWindow();
}

TEST_F(CtrlColorTest, ThePopupGoesWithTheWindowsItBelongsTo)
{
    const struct {
        const char* name;
        bool parent;  // else the button alone
    } cases[] = {{"the button destroyed", false}, {"the parent destroyed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeButton();
        Open();
        // Hovering makes the button take cell 4's colour as a preview, so finding kInitial
        // afterwards shows that the cancel put it back.
        Hover(CellCentre(4));
        ASSERT_TRUE(PopupOpen());
        if (c.parent)
            m_parent.DestroyWindow();
        else
            m_button.DestroyWindow();
        PumpUntilIdle();
        EXPECT_FALSE(PopupOpen());
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_FALSE(IsGridDropDownOpen());
        if (c.parent) {
            EXPECT_EQ(m_button.GetColor(), kInitial) << "the button heard of a cancel";
            m_parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        }
        m_parent.notices.clear();
    }
    MakeButton();
    // Open answers the holder of the capture, which would be the hovered button itself if no popup
    // came.
    EXPECT_NE(Open(), m_button.m_hWnd) << "a button whose popup went opens again";
    EXPECT_TRUE(PopupOpen());
}

TEST_F(CtrlColorTest, AParentThatGoesAtTheEndingTakesButtonAndPopupWithIt)
{
    MakeButton();
    Open();
    Hover(CellCentre(9));
    // The parent is destroyed while it is still handling the notice, and the button's window goes
    // with it in the middle of the popup's ending.
    m_parent.onNotice = [this](UINT code) {
        if (code == WM_APP_COLOR_SELECT_OK)
            m_parent.DestroyWindow();
    };
    Stroke(VK_RETURN);
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(::IsWindow(m_button.m_hWnd));
    EXPECT_FALSE(IsGridDropDownOpen());
    EXPECT_FALSE(g_bPopupTransition);
    // Only the window is gone: the C++ object lives on in the fixture and must hold the chosen
    // colour.
    EXPECT_EQ(m_button.GetColor(), CCtrlColorPopup::PaletteColor(9, false));
}

}  // namespace

/*
 * Checks that the system colours, their shared brushes and the default handling of the control
 * colour messages agree with one another. The first test walks a list of colour indices and
 * compares the colour, the brush's own description and a pixel painted through the index. The
 * second sends the messages to a window's default procedure and reads back what it set on the
 * device context.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// GetObject answers the number of bytes it wrote, so the description is read only after a full
// write. A handle that no longer names a brush gives nullopt, which equals no colour and fails the
// comparison.
std::optional<COLORREF> BrushColour(HBRUSH brush)
{
    LOGBRUSH description;
    if (GetObject(brush, sizeof description, &description) != sizeof description)
        return std::nullopt;
    return description.lbColor;
}

TEST(SystemColors, EveryColourHasAStockBrushThatDeletingLeavesAlone)
{
    const int indices[] = {COLOR_SCROLLBAR, COLOR_BACKGROUND, COLOR_MENU, COLOR_WINDOW, COLOR_WINDOWFRAME,
        COLOR_MENUTEXT, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_BTNFACE, COLOR_BTNSHADOW,
        COLOR_GRAYTEXT, COLOR_BTNTEXT, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_INFOTEXT,
        COLOR_INFOBK, COLOR_HOTLIGHT};
    MemoryCanvas canvas(4, 4);
    const RECT all{0, 0, 4, 4};
    for (const int index : indices) {
        SCOPED_TRACE(index);
        const COLORREF colour = GetSysColor(index);
        const HBRUSH brush = GetSysColorBrush(index);
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(BrushColour(brush), colour);
        // The answer of DeleteObject is not checked; what counts is that the handle still
        // describes the same colour and is still the one handed out afterwards.
        DeleteObject(brush);
        EXPECT_EQ(BrushColour(brush), colour) << "a stock brush outlives DeleteObject";
        EXPECT_EQ(GetSysColorBrush(index), brush) << "the same brush each time";
        // As a window class names it.
        ASSERT_NE(FillRect(canvas.Dc(), &all, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(index + 1))), 0);
        // The fill was given index + 1 in place of a handle. The offset keeps COLOR_SCROLLBAR,
        // index 0, from looking like a null brush.
        EXPECT_EQ(canvas.At(1, 1), PixelOf(colour));
    }
    // Text and background stay apart where they meet.
    EXPECT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_NE(GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_NE(GetSysColor(COLOR_INFOBK), GetSysColor(COLOR_INFOTEXT));
    // Zero is also the value of black, so GetSysColor alone cannot tell an unknown index from a
    // black one. The null brush can.
    EXPECT_EQ(GetSysColorBrush(2), nullptr) << "a colour the layer does not know";
    EXPECT_EQ(GetSysColor(2), 0u);
}

TEST(SystemColors, EditsAndListsDrawInTheWindowColoursOtherControlsOnTheButtonFace)
{
    const struct {
        UINT message;
        int background;
        int text;
    } cases[] = {
        {WM_CTLCOLOREDIT, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {WM_CTLCOLORLISTBOX, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {WM_CTLCOLORSTATIC, COLOR_BTNFACE, COLOR_BTNTEXT},
        {WM_CTLCOLORBTN, COLOR_BTNFACE, COLOR_BTNTEXT},
        {WM_CTLCOLORDLG, COLOR_BTNFACE, COLOR_BTNTEXT},
    };
    ScriptedWindow script;
    const HWND window = script.Create();
    MemoryCanvas canvas(2, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Colours that differ from the expected ones are set before each message. Edits and list
        // boxes expect the same pair, so without this reset the second case could pass on what the
        // first left behind.
        SetTextColor(canvas.Dc(), RGB(1, 2, 3));
        SetBkColor(canvas.Dc(), RGB(4, 5, 6));
        // The device context travels in WPARAM and the brush comes back as the result. It is the
        // shared system brush, so the test does not delete it.
        const LRESULT brush = DefWindowProc(window, c.message, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(c.background));
        EXPECT_EQ(GetBkColor(canvas.Dc()), GetSysColor(c.background));
        EXPECT_EQ(GetTextColor(canvas.Dc()), GetSysColor(c.text));
    }
    DestroyWindow(window);
}

}  // namespace

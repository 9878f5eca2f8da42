/*
 * Checks by pixels where right-aligned and centred text stands in a narrow and a wide control. The
 * controls sit apart in one host, get the same text and font, and are rendered together into one
 * image. InkColumns measures the text's extent in each rectangle, and the whole image is then
 * compared with a stored one.
 */
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/richedit/RichEdit.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/platform/ui/controls/EditFixture.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/gdi/TestFonts.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::uint32_t kRichWhite = 0xFFFFFFFFu;

// The leftmost and rightmost columns of the rectangle that hold a pixel other than white.
std::pair<int, int> InkColumns(const PixelImage& image, const RECT& rect)
{
    // Both start past the opposite edge, so a rectangle without ink gives left greater than right,
    // such as {100, 9} for columns 10 to 99, which the caller's ASSERT_LT catches.
    int left = rect.right;
    int right = rect.left - 1;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (image.At(x, y) != kRichWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

TEST(RichEditPixels, AlignedParagraphsAtTwoWidths)
{
    const LOGFONTW description = TestLogFont(L"Tahoma", -13);
    const HFONT font = CreateFontIndirectW(&description);
    EditHost host(RECT{16000, 16000, 16330, 16150});
    struct Paragraph {
        WORD alignment;
        RECT rect;
    };
    const Paragraph paragraphs[] = {
        {PFA_RIGHT, RECT{10, 10, 100, 70}},
        {PFA_CENTER, RECT{10, 80, 100, 140}},
        {PFA_RIGHT, RECT{110, 10, 320, 70}},
        {PFA_CENTER, RECT{110, 80, 320, 140}},
    };
    UINT_PTR id = 100;
    for (const Paragraph& paragraph : paragraphs) {
        const HWND rich = host.AddEdit(ES_MULTILINE, 0, L"Header of the week\rpage 1", paragraph.rect, id++,
            kRichEditClassName);
        SendMessage(rich, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Alignment applies to the selected paragraphs, so both lines are selected first.
        SendMessage(rich, EM_SETSEL, 0, -1);
        PARAFORMAT2 format;
        format.dwMask = PFM_ALIGNMENT;
        format.wAlignment = paragraph.alignment;
        ASSERT_TRUE(SendMessage(rich, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
        // Collapses the selection, whose highlight would otherwise count as ink.
        SendMessage(rich, EM_SETSEL, 0, 0);
    }
    PumpUntilIdle();
    const auto image = RenderWindow(host.Window());
    ASSERT_TRUE(image);
    for (const Paragraph& paragraph : paragraphs) {
        const auto [left, right] = InkColumns(*image, paragraph.rect);
        ASSERT_LT(left, right) << "no text in the paragraph at " << paragraph.rect.left;
        const int leftRoom = left - paragraph.rect.left;
        // rect.right is exclusive while right is the last inked column: with 100 and 99 no room is
        // left, 0.
        const int rightRoom = paragraph.rect.right - 1 - right;
        if (paragraph.alignment == PFA_RIGHT)
            EXPECT_LE(rightRoom, 3) << "right-aligned at " << paragraph.rect.left;
        else
            EXPECT_LE(std::abs(leftRoom - rightRoom), 3) << "centred at " << paragraph.rect.left;
    }
    EXPECT_TRUE(MatchesGolden(*image, TestDataPath("goldens/rich-edit-alignment.png"), 0, 0));
    DeleteObject(font);
}

}  // namespace

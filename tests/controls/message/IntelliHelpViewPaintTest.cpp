#include "tests/controls/message/TestIntelliHelpView.h"

#include "graphics/GrfxDC.h"
#include "tests/controls/TestPixels.h"
#include "tests/graphics/TestTint.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/gdi/PixelMaps.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using test::IntelliHelpViewFixture;

constexpr int kWidth = 300;

// The colour of a pixel, for comparing two pixels.
COLORREF ColourOf(std::uint32_t pixel)
{
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

constexpr int kHeight = 420;

// A picture with title and separator over check lines of every kind, a swatch, a step number, a pie
// at 50 percent, a bold link and an arrow link, two columns of links and the footer.
constexpr wchar_t kMessage[] = L"|{[Icons\\Functions.png:12]}+{A title}+{~0 zero\n~1 one\n~2 two\n~3 three\n~4 four}"
                               L"|{#255}+{}+{Red}|{505}+{}+{Step}|{650}+{}+{Half}"
                               L"@{}+{>Bold}+{1}+{Arrow>}+{2}@{\r2}+{Left}+{3}+{Right}+{4}\vFooter";

class IntelliHelpViewPaintTest : public IntelliHelpViewFixture {
protected:
    // The message painted in the direction, with box "one" ticked; text in the colour.
    PixelImage Paint(bool rightToLeft, std::optional<COLORREF> textColour = std::nullopt)
    {
        g_bRightToLeft = rightToLeft;
        // Away from the view before its text is set: a link under the cursor would light up.
        MoveTo(Screen(CPoint(kWidth + 50, 10)));
        PumpUntilIdle();
        CIntelliHelpView& view = MakeView(kWidth, kHeight);
        if (textColour) {
            view.m_clrTree2.SetRgb(*textColour);
            view.m_clrLink.SetRgb(*textColour);
        }
        view.SetText(kMessage);
        view.GetCheckBoxes().GetAt(view.GetCheckBoxes().FindIndex(1))->ticked = true;
        return ViewPixels();
    }
    void Close()
    {
        m_view->DestroyWindow();
        m_view = nullptr;
    }
};

TEST_F(IntelliHelpViewPaintTest, EveryKindOfContentInBothDirections)
{
    EXPECT_TRUE(MatchesGolden(Paint(false), TestDataPath("goldens/message-view.png"), 8, 20));
    Close();
    EXPECT_TRUE(MatchesGolden(Paint(true), TestDataPath("goldens/message-view-rtl.png"), 8, 20));
}

// With the text in the background colour only the pictures, which keep their own orientation, differ
// between the two directions; the footer keeps its place in both.
TEST_F(IntelliHelpViewPaintTest, TheTwoDirectionsAgreeAsMirrors)
{
    const COLORREF background = RGB(0xEF, 0xEF, 0xEF);
    const PixelImage leftToRight = Paint(false, background);
    std::vector<CRect> pictures;
    for (POSITION at = m_view->GetSections().GetHeadPosition(); at;) {
        const CIntelliHelpView::CSection* section = m_view->GetSections().GetNext(at);
        if (section->GetKind() == CIntelliHelpView::CSection::Kind::Text)
            pictures.emplace_back(section->GetRect().left, section->GetRect().top, section->GetRect().left + 26,
                section->GetRect().bottom);
    }
    for (POSITION at = m_view->GetCheckBoxes().GetHeadPosition(); at;) {
        CRect box = m_view->GetCheckBoxes().GetNext(at)->boxRect;
        box.InflateRect(5, 5);
        pictures.push_back(box);
    }
    Close();
    const PixelImage rightToLeft = Paint(true, background);

    int compared = 0;
    int differing = 0;
    for (int y = 0; y < kHeight - 17; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inPicture = std::any_of(
                pictures.begin(), pictures.end(), [x, y](const CRect& rect) { return rect.PtInRect(CPoint(x, y)); });
            if (inPicture)
                continue;
            ++compared;
            if (!test::NearPixel(leftToRight.At(x, y), ColourOf(rightToLeft.At(kWidth - 1 - x, y)), 8))
                ++differing;
        }
    }
    EXPECT_GT(compared, kWidth * kHeight / 2);
    EXPECT_EQ(differing, 0);

    // What was left out lies at the mirrored place: the first section's picture, not itself mirrored.
    const CRect square = pictures[0];
    const CRect mirrored(kWidth - square.right, square.top, kWidth - square.left, square.bottom);
    const auto ink = test::InkBox(leftToRight, square, background);
    const auto mirroredInk = test::InkBox(rightToLeft, mirrored, background);
    ASSERT_TRUE(ink && mirroredInk);
    EXPECT_EQ(ink->top, mirroredInk->top);
    EXPECT_EQ(ink->right - ink->left, mirroredInk->right - mirroredInk->left);
}

// Hovered, a picture button stands out in a frame lighter at the top left than at the bottom right;
// disabled or not hovered it has none.
TEST_F(IntelliHelpViewPaintTest, AButtonFramesItselfOnlyWhenHovered)
{
    CIntelliHelpView& view = MakeView(kWidth, kHeight);
    CIntelliHelpView::CLinkButton* button = view.AddLinkButton(1);
    EXPECT_TRUE(button->enabled);
    EXPECT_EQ(view.GetLinks().GetTail(), button);
    const COLORREF face = RGB(10, 200, 10);
    const struct {
        const char* name;
        bool enabled, hover, framed;
    } cases[] = {{"plain", true, false, false}, {"hovered", true, true, true}, {"disabled", false, true, false}};
    for (const auto& c : cases) {
        MemoryCanvas canvas(40, 40);
        canvas.Fill(face);
        CDC dc;
        dc.Attach(canvas.Dc());
        {
            CGrfxDC grfx(nullptr, false, &dc, RECT{0, 0, 40, 40}, 0);
            button->enabled = c.enabled;
            button->hover = c.hover;
            button->Draw(grfx, 4, 4, 32, 32);
        }
        dc.Detach();
        EXPECT_EQ(button->GetRect(), CRect(4, 4, 32, 32)) << c.name;
        const COLORREF light = c.framed ? RGB(0xF7, 0xF7, 0xF7) : face;
        const COLORREF dark = c.framed ? RGB(0x77, 0x77, 0x77) : face;
        EXPECT_TRUE(test::NearPixel(canvas.At(4, 20), light, 1)) << c.name;
        EXPECT_TRUE(test::NearPixel(canvas.At(31, 20), dark, 1)) << c.name;
    }
}

// With recoloured pictures every picture of one key comes from one copy made on the background.
TEST_F(IntelliHelpViewPaintTest, RecolouredPicturesShowInThePictureColour)
{
    constexpr COLORREF tint = RGB(20, 40, 220);
    CIntelliHelpView& view = MakeView(kWidth, kHeight);
    view.m_recolorPictures = true;
    view.m_pictureColor = tint;
    view.SetText(L"|{[Icons\\Functions.png:12]}|{[Icons\\Functions.png:12]}");
    const PixelImage pixels = ViewPixels();
    for (POSITION at = view.GetSections().GetHeadPosition(); at;) {
        const CRect section = view.GetSections().GetNext(at)->GetRect();
        const CRect square(section.left, section.top + 1, section.left + 24, section.top + 25);
        // The arrow's outline, in the picture colour.
        const COLORREF outline = TintOf(RGB(0x3a, 0x73, 0x04), tint);
        EXPECT_TRUE(
            test::InkBox(pixels, square, [outline](std::uint32_t pixel) { return test::NearPixel(pixel, outline, 30); })
                .has_value());
    }
}

}  // namespace

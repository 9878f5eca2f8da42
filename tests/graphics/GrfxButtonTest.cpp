/*
 * Buttons are laid out, measured and drawn on a canvas in memory, and the tests compare
 * rectangles, sizes and single pixels. The fixture loads a strip that counts its drawings, which
 * shows when a button makes its images anew, and holds theme, image style and reading direction at
 * fixed values. Drawn returns the canvas as rows of 32-bit pixels, 4 wider than the face's right
 * edge, and the tests index into them with that row width.
 */
#include "graphics/GrfxButton.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxTextSize.h"
#include "tests/graphics/TestStrips.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A strip that counts how often an image of it is drawn: the button draws one per image it makes.
class CountingImageList : public CGrfxImageList {
public:
    void Draw(CDC* dc, Gdiplus::Graphics* graphics, int index, int x, int y, int size, bool mono, COLORREF tint,
        bool force, int themeSlot) override
    {
        // Counts and then draws for real, since other tests look at the pixels of the image.
        ++draws;
        CGrfxImageList::Draw(dc, graphics, index, x, y, size, mono, tint, force, themeSlot);
    }
    int draws = 0;
};

constexpr COLORREF kText = RGB(0, 150, 0);
constexpr COLORREF kBack = RGB(240, 240, 240);

class GrfxButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestStrips();
        strip.Load(kStrip14, 1, 4, 0, 0, false, 0);
    }
    void TearDown() override { DeleteAllFonts(); }
    // A button of the test font with a 24-pixel image of the strip.
    std::unique_ptr<CGrfxButton> Button(const wchar_t* caption = L"")
    {
        // Fields and setters are both used before the first drawing, while the button has no face
        // size, so nothing is rendered here. The image refers to the fixture's strip, which
        // outlives the buttons of a test.
        auto button = std::make_unique<CGrfxButton>(nullptr);
        button->m_fontFace = L"Tahoma";
        button->m_fontSize = 80;
        button->m_textColor = kText;
        button->m_backgroundColor = kBack;
        button->SetImage(CGrfxImage(&strip, 1, 2));
        button->SetText(caption);
        return button;
    }
    static std::vector<std::uint32_t> Drawn(CGrfxButton& button, const CRect& face, bool pressed = false,
        bool disabled = false)
    {
        // The row width follows from this: 64 for a face of 60, 84 for 80 and 204 for 200. The
        // pixel at x, y is at y times that width plus x.
        FrameworkCanvas canvas(face.right + 4, face.bottom + 4);
        {
            // The drawing context is destroyed before the pixels are read, so that nothing it may
            // still hold is missed.
            CGrfxDC dc(nullptr, false, &canvas.dc, RECT{0, 0, face.right + 4, face.bottom + 4}, 0);
            button.Draw(dc, face, pressed, disabled, false);
        }
        return canvas.Pixels();
    }

    CountingImageList strip;
    // The expected values hold for these settings. They are global, so a test that needs others
    // changes them for itself.
    ScopedValue<int> theme{CurrentThemeId, 1};
    ScopedValue<int> style{CurrentImageStyle, 0};
    ScopedValue<bool> dark{DarkThemeActive, false};
    ScopedValue<bool> direction{g_bRightToLeft, false};
};

TEST_F(GrfxButtonTest, TheLayoutOfImageAndCaption)
{
    // The inputs of one layout and the two rectangles expected from it, in the face's own
    // coordinates.
    struct Case {
        const char* name;
        CRect face;
        const wchar_t* caption;
        bool rightToLeft;
        bool vertical;
        int imageWidth;
        int reflection;
        CRect image;
        CRect text;
    };
    // Alone, the image is centred: (60 - 24) / 2 = 18, and at width 61 the half pixel rounds up to
    // 19. With a caption it starts at 5 and ends at 29, and the text follows 4 pixels on at 33.
    // Right-to-left mirrors this in the width: 60 - 29 = 31 and 60 - 33 = 27. A reflection of 8
    // counts for the height, (36 - 24 - 8) / 2 = 2. In the small face both stop at the margin of
    // 2, and the text is left with no width.
    const Case cases[] = {
        {"alone, centred", {0, 0, 60, 36}, L"", false, false, 24, 0, {18, 6, 42, 30}, {33, 2, 58, 34}},
        {"odd width, a pixel right", {0, 0, 61, 36}, L"", false, false, 24, 0, {19, 6, 43, 30}, {33, 2, 59, 34}},
        {"alone in right-to-left", {0, 0, 61, 36}, L"", true, false, 24, 0, {19, 6, 43, 30}, {2, 2, 28, 34}},
        {"before the caption", {0, 0, 60, 36}, L"Maths", false, false, 24, 0, {5, 6, 29, 30}, {33, 2, 58, 34}},
        {"right-to-left", {0, 0, 60, 36}, L"Maths", true, false, 24, 0, {31, 6, 55, 30}, {2, 2, 27, 34}},
        {"no image", {0, 0, 60, 36}, L"Maths", false, false, 0, 0, {5, 18, 5, 18}, {4, 2, 58, 34}},
        {"vertical", {0, 0, 60, 50}, L"Maths", false, true, 24, 0, {18, 2, 42, 48}, {2, 30, 58, 48}},
        {"with its reflection", {0, 0, 60, 36}, L"Maths", false, false, 24, 8, {5, 2, 29, 26}, {33, 2, 58, 34}},
        {"clamped", {0, 0, 20, 14}, L"Maths", false, false, 24, 0, {5, 2, 18, 12}, {18, 2, 18, 12}},
    };
    for (const Case& c : cases) {
        const ScopedValue<bool> readingDirection(g_bRightToLeft, c.rightToLeft);
        // A bare button with its fields set directly: the layout needs the image's size, not an
        // image.
        CGrfxButton button(nullptr);
        button.m_caption = c.caption;
        button.m_verticalLayout = c.vertical;
        button.m_imageSize = CSize(c.imageWidth, c.imageWidth);
        button.m_reflectionHeight = c.reflection;
        EXPECT_EQ(button.GetImageRect(c.face), c.image) << c.name;
        EXPECT_EQ(button.GetTextRect(c.face), c.text) << c.name;
    }
}

TEST_F(GrfxButtonTest, TheNaturalSize)
{
    const auto empty = Button();
    int extra = 5;
    // An empty caption that is shown still takes 6 pixels beside the image, and the margins add 2
    // on either side. The 5 in the last argument has to be overwritten with 0.
    EXPECT_EQ(empty->CalcSize(100000, 100000, &extra), CSize(24 + 6 + 4, 24 + 4));
    EXPECT_EQ(extra, 0);
    empty->m_showCaption = false;
    EXPECT_EQ(empty->CalcSize(100000, 100000), CSize(24 + 4, 24 + 4));

    const auto maths = Button(L"Mathematics");
    maths->m_selected = true;
    // Measured in bold, as a selected button's caption is.
    const CSize text = MeasureTextInFont(80, L"Tahoma", L"Mathematics", 100000, true);
    EXPECT_EQ(maths->CalcSize(100000, 100000), CSize(24 + text.cx + 10 + 4, 24 + 4));
    // With this flag an unselected button is measured in bold as well, so its width stays the same
    // when the selection changes.
    maths->m_measureBold = true;
    maths->m_selected = false;
    EXPECT_EQ(maths->CalcSize(100000, 100000).cx, 24 + text.cx + 10 + 4) << "measured bold";
}

TEST_F(GrfxButtonTest, ImagesAreMadeAtTheFirstDrawingAndAgainOnlyWhenAValueChanges)
{
    const auto button = Button(L"Maths");
    EXPECT_EQ(strip.draws, 0) << "no face size yet";
    Drawn(*button, CRect(0, 0, 60, 36));
    EXPECT_EQ(strip.draws, 3) << "normal, highlighted, disabled";
    Drawn(*button, CRect(0, 0, 60, 36), true, true);
    EXPECT_EQ(strip.draws, 3);

    button->SetText(L"Maths");
    button->SetSelected(false);
    button->SetImage(CGrfxImage(&strip, 1, 2));
    // 10 is the level a new button has, as the unchanged count shows.
    button->SetBadgeLevel(10);
    EXPECT_EQ(strip.draws, 3) << "the values they had";
    button->SetText(L"Art");
    button->SetSelected(true);
    button->SetImage(CGrfxImage(&strip, 2, 2));
    button->SetBadgeLevel(4);
    // With a face size known, a setter that changes a value makes the three images at once, with
    // no drawing in between: 3 + 4 * 3 = 15.
    EXPECT_EQ(strip.draws, 15);

    Drawn(*button, CRect(0, 0, 70, 36));
    EXPECT_EQ(strip.draws, 18) << "a new face size";
    EXPECT_EQ(button->m_layoutSize, CSize(70, 36));

    button->m_reflectionHeight = 8;
    // The face is just 20 high, but the layout does not go below 24 + 8 = 32.
    Drawn(*button, CRect(0, 0, 70, 20));
    EXPECT_EQ(button->m_layoutSize, CSize(70, 32)) << "as high as image and reflection";
}

TEST_F(GrfxButtonTest, ADisabledElementShowsItsImageFaintAndItsCaptionHalfWayToTheBackground)
{
    const auto button = Button(L"Maths");
    const CRect face(0, 0, 80, 36);
    const std::vector<std::uint32_t> enabled = Drawn(*button, face);
    const std::vector<std::uint32_t> disabled = Drawn(*button, face, false, true);
    const int width = 84;
    // The image sits at (5, 6); its band of blue takes its first 4 columns.
    EXPECT_EQ(enabled[12 * width + 15] >> 24, 255u);
    // 89 of 255 is about 35 percent.
    EXPECT_EQ(disabled[12 * width + 15] >> 24, 89u);
    const auto count = [](const std::vector<std::uint32_t>& pixels, COLORREF colour) {
        return std::count(pixels.begin(), pixels.end(), PixelOf(colour));
    };
    // Counts exact matches of a colour, so the checks ask whether it occurs and not how often.
    EXPECT_GT(count(enabled, kText), 0);
    EXPECT_EQ(count(disabled, kText), 0);
    EXPECT_GT(count(disabled, BlendColor(kText, kBack, 50)), 0);
}

TEST_F(GrfxButtonTest, TheCheckedGradientRunsByTheThemeAndTheCircleMarkReplacesIt)
{
    const CRect face(0, 0, 60, 30);
    // Column 30 is the middle of the face, and rows 3 and 26 lie near its top and bottom.
    const auto alphaAt = [](const std::vector<std::uint32_t>& pixels, int y) { return pixels[y * 64 + 30] >> 24; };
    for (const bool darkTheme : {false, true}) {
        DarkThemeActive = darkTheme;
        const auto button = Button();
        button->m_showCaption = false;
        // Without image and caption, what the middle column shows is the checked background alone.
        button->m_image = CGrfxImage();
        button->m_checked = true;
        const std::vector<std::uint32_t> pixels = Drawn(*button, face);
        // The gradient is stronger at the bottom in the dark theme and at the top in the light
        // one.
        if (darkTheme)
            EXPECT_LT(alphaAt(pixels, 3), alphaAt(pixels, 26));
        else
            EXPECT_GT(alphaAt(pixels, 3), alphaAt(pixels, 26));

        button->m_circleMarkWhenChecked = true;
        const std::vector<std::uint32_t> marked = Drawn(*button, face);
        EXPECT_EQ(alphaAt(marked, 15), 0u) << "no gradient";
        // The centre is empty, so the mark has to be found by its pixels elsewhere on the canvas.
        EXPECT_GT(std::count_if(marked.begin(), marked.end(), [](std::uint32_t p) { return p != 0; }), 100);
    }
}

TEST_F(GrfxButtonTest, ABadgeShowsForAnExtraValueAndItsNumberFromLevelFour)
{
    const CRect face(0, 0, 60, 36);
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    // The badge's 16 pixels end at the image's top right, (29, 6), right of the image's blue band.
    const auto inBadge = [](auto test) {
        int found = 0;
        for (int y = 6; y < 22; ++y) {
            for (int x = 13; x < 29; ++x)
                found += test(y * 64 + x);
        }
        return found;
    };
    const auto plain = Button(L"Maths");
    plain->m_textColor = kBlue;
    const std::vector<std::uint32_t> without = Drawn(*plain, face);
    // A pixel counts as blue if its lowest byte exceeds red and green by more than 40, which lets
    // blended edges of the digit count too.
    const auto blue = [](std::uint32_t p) {
        return (p & 0xFF) > ((p >> 16) & 0xFF) + 40 && (p & 0xFF) > ((p >> 8) & 0xFF) + 40;
    };
    // The image has no blue of its own in this square, so blue found there later comes from the
    // number.
    EXPECT_EQ(inBadge([&](int i) { return blue(without[i]); }), 0);

    for (const int level : {3, 4, 10}) {
        const auto button = Button(L"Maths");
        button->m_textColor = kBlue;
        CGrfxImage image(&strip, 1, 2);
        // The extra value is set before the button gets the image.
        image.SetExtra(7);
        button->SetImage(image);
        button->SetBadgeLevel(level);
        const std::vector<std::uint32_t> pixels = Drawn(*button, face);
        EXPECT_GT(inBadge([&](int i) { return pixels[i] != without[i]; }), 100) << level;
        // At level 3 the badge changes the square but has no number; 4 is the first level with
        // one.
        const int number = inBadge([&](int i) { return blue(pixels[i]); });
        if (level > 3)
            EXPECT_GT(number, 3) << level << ": the number in the text colour";
        else
            EXPECT_EQ(number, 0) << level;
    }
}

TEST_F(GrfxButtonTest, ACopyDrawsLikeTheOriginalWithImagesOfItsOwn)
{
    const auto original = Button(L"Maths");
    // Values other than the defaults, so that a field left out of the assignment could show in the
    // pixels.
    original->m_hoverLevel = 6;
    original->m_reflectionHeight = 6;
    original->m_captionGlow = true;
    const CRect face(0, 0, 70, 40);
    const std::vector<std::uint32_t> drawn = Drawn(*original, face);
    CGrfxButton copy(nullptr);
    copy = *original;
    // The assignment draws nothing. The copy makes its own three images when it is first drawn,
    // which brings the count to 6.
    EXPECT_EQ(strip.draws, 3);
    EXPECT_EQ(Drawn(copy, face), drawn);
    EXPECT_EQ(strip.draws, 6);
}

TEST_F(GrfxButtonTest, TheHoverHighlightCoversTheFaceOrOnlyTheContent)
{
    const auto button = Button(L"Maths");
    button->m_hoverLevel = 10;
    const CRect face(0, 0, 200, 36);
    const std::vector<std::uint32_t> whole = Drawn(*button, face);
    // Column 190 in the middle row is far beyond image and caption, so colour there can come from
    // the highlight alone.
    EXPECT_NE(whole[18 * 204 + 190], 0u);
    EXPECT_EQ(button->m_lastFaceRect, face);

    button->m_fitHighlight = true;
    const std::vector<std::uint32_t> fitted = Drawn(*button, face);
    // The fitted highlight is 10 pixels wider than the natural width and keeps the full height;
    // the remembered face shrinks with it, and column 190 stays empty.
    const int content = button->CalcSize(100000, 100000).cx;
    EXPECT_EQ(button->m_lastFaceRect, CRect(0, 0, 10 + content, 36));
    EXPECT_EQ(fitted[18 * 204 + 190], 0u);
}

}  // namespace

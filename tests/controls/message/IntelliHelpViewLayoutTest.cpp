/*
 * Tests the pixel geometry of the message view in a real window: columns, mirroring, check boxes,
 * the picture box, the scroll parts and what is drawn again. Most cases use sections made of a
 * picture alone, whose height does not depend on the fonts, so that positions can be written as
 * exact numbers. MakeView creates the view and the tests then read its rectangles. The reading
 * direction is a global that is set before the view is made, and tests that loop destroy one view
 * before they make the next.
 */
#include "tests/controls/message/TestIntelliHelpView.h"

#include "graphics/DataFont.h"
#include "vocabulary/WindowTranslation.h"

#include <string>
#include <vector>

namespace {

using test::IntelliHelpViewFixture;

class IntelliHelpViewLayoutTest : public IntelliHelpViewFixture {};

// A text section of a picture alone: 24 + 3 pixels high whatever the fonts.
CString PictureSections(int count)
{
    CString markup;
    for (int n = 0; n < count; ++n)
        markup += L"|{5}";
    return markup;
}

// Follows the view's list, so index n is the nth section of the markup whatever column it landed
// in.
std::vector<CRect> SectionRects(const CIntelliHelpView& view)
{
    std::vector<CRect> rects;
    for (POSITION at = view.GetSections().GetHeadPosition(); at;)
        rects.push_back(view.GetSections().GetNext(at)->GetRect());
    return rects;
}

// A view of 400 x 300: the section area runs from x 5 to 382 (the scroll column off the right) and from
// y 2; two columns are 188 pixels wide with a gap of 5.
TEST_F(IntelliHelpViewLayoutTest, SectionsTakeTheirColumnsLeftToRightAndMirrored)
{
    struct Case {
        const char* name;
        const wchar_t* markup;
        bool rightToLeft;
        std::vector<CRect> rects;
        int contentHeight;  // with the top margin of 4
    };
    // Rows: 2 + 27 = 29, then a gap of 10 gives 39 and 39 + 27 = 66. Columns: the second starts at
    // 5 + 188 = 193, and the first ends 5 before it, at 188. Mirroring takes x to 400 - x, so 5 to
    // 188 becomes 212 to 395. The height of the single column is 66 - 2 + 4 = 68.
    const Case cases[] = {
        {"one column", L"|{5}|{5}", false, {{5, 2, 382, 29}, {5, 39, 382, 66}}, 68},
        {"the third under the first, not the second", L"|:0:0:{5}|:1:0:{5}|:1:0:{5}|:0:0:{5}", false,
            {{5, 2, 188, 29}, {193, 2, 376, 29}, {193, 39, 376, 66}, {5, 39, 188, 66}}, 78},
        {"a span of 1 under both columns", L"|:0:0:{5}|:1:0:{5}|:1:0:{5}|:0:1:{5}", false,
            {{5, 2, 188, 29}, {193, 2, 376, 29}, {193, 39, 376, 66}, {5, 76, 376, 103}}, 105},
        {"a span beyond the columns stays in them", L"|:0:5:{5}|:1:0:{5}", false,
            {{5, 2, 376, 29}, {193, 39, 376, 66}}, 68},
        {"mirrored", L"|:0:0:{5}|:1:0:{5}|:0:0:{5}", true, {{212, 2, 395, 29}, {24, 2, 207, 29}, {212, 39, 395, 66}},
            68},
        {"a left-to-right section keeps its mirrored place", L"|{5}|{}+{}+{<a}", true,
            {{18, 2, 395, 29}, {18, 39, 395, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before MakeView, so that the first layout already runs in the wanted
        // direction.
        g_bRightToLeft = c.rightToLeft;
        CIntelliHelpView& view = MakeView(400, 300, c.markup);
        std::vector<CRect> rects = SectionRects(view);
        ASSERT_EQ(rects.size(), c.rects.size());
        for (size_t n = 0; n < rects.size(); ++n) {
            EXPECT_EQ(rects[n].left, c.rects[n].left) << n;
            EXPECT_EQ(rects[n].right, c.rects[n].right) << n;
            EXPECT_EQ(rects[n].top, c.rects[n].top) << n;
            // A height of 0 marks the case that contains text. Its bottom depends on the fonts, so
            // there only the left, right and top are compared.
            if (c.contentHeight) {
                EXPECT_EQ(rects[n].bottom, c.rects[n].bottom) << n;
            }
        }
        if (c.contentHeight) {
            EXPECT_EQ(view.GetContentHeight(), c.contentHeight);
        }
        // The next case makes its own view; the pointer is cleared so that the destroyed one is
        // not used again.
        m_view->DestroyWindow();
        m_view = nullptr;
    }
}

// A huge first column would have the layout keep a bottom for each column up to it.
TEST_F(IntelliHelpViewLayoutTest, AFirstColumnFarBeyondAnyMessageLandsInTheLastColumn)
{
    // Both numbers fit an int, but their sum of 3000000000 does not, so the column and the span
    // have to be limited before they are added.
    CIntelliHelpView& view = MakeView(400, 300, L"|:1000000000:2000000000:{5}|{5}");
    const std::vector<CRect> rects = SectionRects(view);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_GT(rects[0].left, rects[1].left);
    EXPECT_LT(rects[0].right, 382);
    // The second section is in the first column and still starts at the top, so the first one has
    // not spread over both columns.
    EXPECT_EQ(rects[1].top, 2);
}

// The check boxes sit at the reading start of their section: a left-to-right section in a
// right-to-left view keeps them on the left.
TEST_F(IntelliHelpViewLayoutTest, ABoxStartsWhereItsSectionReads)
{
    struct Case {
        const char* name;
        bool rightToLeft;
        const wchar_t* markup;
        bool boxOnLeft;
    };
    const Case cases[] = {
        {"left to right", false, L"|{}+{}+{~0 a}", true},
        {"right to left", true, L"|{}+{}+{~0 a}", false},
        {"a left-to-right section in a mirrored view", true, L"|{}+{}+{<~0 a}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_bRightToLeft = c.rightToLeft;
        CIntelliHelpView& view = MakeView(400, 300, c.markup);
        // The body holds one mark, and GetHead below needs a list that is not empty.
        ASSERT_EQ(view.GetCheckBoxes().GetCount(), 1);
        const CRect box = view.GetCheckBoxes().GetHead()->boxRect;
        const CRect section = view.GetSections().GetHead()->GetRect();
        EXPECT_EQ(box.Width(), 16);
        // The box is compared with the edges of its own section, so the test does not depend on
        // where the section lies in the view.
        if (c.boxOnLeft)
            EXPECT_EQ(box.left, section.left);
        else
            EXPECT_EQ(box.right, section.right);
        m_view->DestroyWindow();
        m_view = nullptr;
    }
}

// The picture box keeps the sections clear of it: 24 + 16 pixels off their right, 8 in and 8 down.
TEST_F(IntelliHelpViewLayoutTest, ThePictureBoxMovesTheSections)
{
    CIntelliHelpView& view = MakeView(400, 300);
    // Set before the text, so that the layout of that text already leaves room for the box.
    view.m_picture = CGrfxImage(FindImageList(20710), 3, 2);
    view.SetText(L"|{5}");
    const std::vector<CRect> rects = SectionRects(view);
    ASSERT_EQ(rects.size(), 1u);
    // The plain section of 5, 2, 382, 29 moves to 5 + 8 = 13 and 2 + 8 = 10, ends at 382 - 40 =
    // 342 on the right, and keeps its height of 27, which gives 37.
    EXPECT_EQ(rects[0], CRect(13, 10, 342, 37));
    EXPECT_EQ(view.GetContentHeight(), 40 + 4) << "at least the box";
}

TEST_F(IntelliHelpViewLayoutTest, ScrollPartsShowOnlyWhenTheMessageScrolls)
{
    struct Case {
        const char* name;
        int height;
        int sections;
        bool up, down, bar;
        int upPicture, downPicture;  // as drawn; -1 for not drawn
    };
    // An arrow can be drawn and yet be disabled: at the top of a long message the up arrow shows
    // picture 6 but does not react. The track runs from 17 to the view's height less 17, so 35
    // pixels leave a track of 1 pixel, 34 leave 0, and the bar needs at least that 1.
    const Case cases[] = {
        {"short message", 300, 2, false, false, false, -1, -1},
        {"tall message at the top", 300, 20, false, true, true, 6, 3},
        {"a view of 32 pixels never scrolls", 32, 20, false, false, false, -1, -1},
        // The track of a 33 or 34 pixel view has no height: the arrows alone scroll.
        {"a view of 33 pixels", 33, 20, false, true, false, 6, 3},
        {"a view of 34 pixels", 34, 20, false, true, false, 6, 3},
        {"a view of 35 pixels", 35, 20, false, true, true, 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIntelliHelpView& view = MakeView(400, c.height, PictureSections(c.sections));
        EXPECT_EQ(view.GetUpArrow()->enabled, c.up);
        EXPECT_EQ(view.GetDownArrow()->enabled, c.down);
        EXPECT_EQ(view.GetScrollBar()->enabled, c.bar);
        EXPECT_EQ(view.GetUpArrow()->GetShownPicture(), c.upPicture);
        EXPECT_EQ(view.GetDownArrow()->GetShownPicture(), c.downPicture);
        // The down arrow is enabled in just those cases that scroll, so the places of the arrows
        // are checked there. The lower one moves with the height: for 300 it runs from 283 to 299.
        if (c.down) {
            EXPECT_EQ(view.GetUpArrow()->GetRect(), CRect(382, 1, 398, 18));
            EXPECT_EQ(view.GetDownArrow()->GetRect(), CRect(382, c.height - 17, 398, c.height - 1));
        }
        m_view->DestroyWindow();
        m_view = nullptr;
    }
}

TEST_F(IntelliHelpViewLayoutTest, TheTrackAndThumbFollowThePosition)
{
    CIntelliHelpView& view = MakeView(400, 300, PictureSections(20));
    // 20 sections of 27 with 19 gaps of 10: 730 pixels in an area of 296.
    ASSERT_EQ(view.GetMaxScrollPos(), 730 - 296);
    EXPECT_EQ(view.GetScrollTrackRect(), CRect(382, 17, 397, 283));
    SCROLLINFO info;
    view.GetScrollInfo(info);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nPage, 266u);
    // The range includes both ends: 0 to 700 are 701 steps, the divisor used for the thumb below.
    // The page is the length of the track, 283 - 17 = 266.
    EXPECT_EQ(info.nMax, 434 + 266);
    EXPECT_EQ(info.nPos, 0);

    struct Case {
        int position;
        CRect thumb;
    };
    // Length 266 x 266 / 701 = 100; top = position x 266 / 701 + 17.
    const Case cases[] = {{0, {383, 17, 397, 117}}, {200, {383, 92, 397, 192}}, {434, {383, 181, 397, 281}}};
    for (const Case& c : cases) {
        view.ScrollTo(c.position);
        EXPECT_EQ(view.GetScrollBar()->GetHitRect(), c.thumb) << c.position;
    }

    // The view already exists, so changing the global is not enough; the message makes it lay out
    // again. The track 382 to 397 mirrors to 400 - 397 = 3 and 400 - 382 = 18.
    g_bRightToLeft = true;
    view.SendMessage(WM_APP_LANGUAGE_CHANGED);
    EXPECT_EQ(view.GetScrollTrackRect(), CRect(3, 17, 18, 283)) << "along the left edge";
}

TEST_F(IntelliHelpViewLayoutTest, ThumbStaysTenPixelsLongInsideItsTrack)
{
    // 400 sections are 14790 pixels high, which gives a maximum position of 14494. The computed
    // length would be 266 x 266 / 14761 = 4, so the minimum of 10 applies. The computed top of 261
    // + 17 = 278 would then put the end at 288, so the thumb has to be held back to end with the
    // track at 283.
    CIntelliHelpView& view = MakeView(400, 300, PictureSections(400));
    view.ScrollTo(view.GetMaxScrollPos());
    const CRect thumb = view.GetScrollBar()->GetHitRect();
    EXPECT_EQ(thumb.Height(), 10);
    EXPECT_EQ(thumb.bottom, view.GetScrollTrackRect().bottom);
}

TEST_F(IntelliHelpViewLayoutTest, TheLayoutMessageGoesOnToTheParentWhenTheHeightChanged)
{
    CIntelliHelpView& view = MakeView(400, 300);
    // The steps build on each other in one view, and what counts is the height before each step.
    // Another picture of the same size or the same text again sends nothing.
    const struct {
        const wchar_t* markup;
        bool changed;
    } steps[] = {{L"|{5}", true}, {L"|{6}", false}, {L"|{5}|{5}", true}, {L"|{5}|{5}", false}};
    for (const auto& step : steps) {
        // Drops the messages of the earlier step, including those from making the view, so that
        // the log holds this step's alone.
        m_log.clear();
        view.SetText(step.markup);
        PumpUntilIdle();
        if (step.changed) {
            ASSERT_EQ(Names(), std::vector<std::string>{"layout"}) << static_cast<const wchar_t*>(step.markup);
            EXPECT_EQ(m_log[0].wParam, reinterpret_cast<WPARAM>(view.m_hWnd));
        } else {
            EXPECT_TRUE(m_log.empty()) << static_cast<const wchar_t*>(step.markup);
        }
    }
}

// Sections outside the clip box are neither laid out nor drawn: they keep their remembered height.
TEST_F(IntelliHelpViewLayoutTest, APaintOfTwoSectionsDrawsOnlyThoseTwo)
{
    // Notes its number at each draw and leaves the work to the base class. The base result must be
    // returned, because the layout goes on from it.
    class CountingSection : public CIntelliHelpView::CTextSection {
    public:
        CountingSection(CIntelliHelpView* view, std::vector<int>& draws, int number)
            : CTextSection(view, L"", L"", CGrfxImage(nullptr, 5, 2), false, false)
            , m_draws(draws)
            , m_number(number)
        {
        }
        int Draw(CGrfxDC& dc, int left, int top, int right, int bottom) override
        {
            m_draws.push_back(m_number);
            return CTextSection::Draw(dc, left, top, right, bottom);
        }

    private:
        std::vector<int>& m_draws;
        int m_number;
    };

    // Tall enough for all twelve: 12 x 27 + 11 x 10 = 434 pixels in an area of 596, so none is
    // left out of the first paint.
    CIntelliHelpView& view = MakeView(400, 600);
    std::vector<int> draws;
    for (int n = 0; n < 12; ++n)
        view.AppendSection(new CountingSection(&view, draws, n));
    view.RedrawWindow();
    PumpUntilIdle();
    ASSERT_EQ(draws.size(), 12u) << "the first layout draws every section";
    const int height = view.GetContentHeight();
    m_log.clear();

    // Sections at 2 + 37 n, 27 high: 1 and 2 lie in 40 to 100.
    draws.clear();
    // Section 0 ends at 29 and section 3 starts at 113, both outside the strip. UpdateWindow
    // paints at once, so draws can be compared before the queue is pumped.
    view.InvalidateRect(CRect(0, 40, 400, 100), FALSE);
    view.UpdateWindow();
    EXPECT_EQ(draws, (std::vector<int>{1, 2}));
    // The ten skipped sections still count in the height; if they did not, a partial paint would
    // shrink the message and cause a layout message.
    EXPECT_EQ(view.GetContentHeight(), height);
    PumpUntilIdle();
    EXPECT_TRUE(m_log.empty()) << "no layout message";
}

// A view made taller keeps its position within the new, smaller range.
TEST_F(IntelliHelpViewLayoutTest, AResizeCutsThePositionToTheNewMaximum)
{
    CIntelliHelpView& view = MakeView(400, 300, PictureSections(20));
    view.ScrollTo(view.GetMaxScrollPos());
    ASSERT_EQ(view.GetScrollPos(), 434);
    // The area grows to 496 and the old position of 434 is cut to 234. At a height of 800 the
    // whole message of 730 fits, so the position returns to 0 and scrolling is switched off.
    view.MoveWindow(0, 0, 400, 500);
    PumpUntilIdle();
    EXPECT_EQ(view.GetMaxScrollPos(), 730 - 496);
    EXPECT_EQ(view.GetScrollPos(), 730 - 496);
    view.MoveWindow(0, 0, 400, 800);
    PumpUntilIdle();
    EXPECT_EQ(view.GetScrollPos(), 0);
    EXPECT_FALSE(view.GetDownArrow()->enabled);
}

// Sizes in tenths of a point, 0 or less the user's setting; the fonts follow.
TEST_F(IntelliHelpViewLayoutTest, TheFontSizeMakesTheFontsAgain)
{
    CIntelliHelpView& view = MakeView(400, 300);
    view.SetFontSize(0);
    EXPECT_EQ(view.GetFontSize(), 100);
    // The height is copied as a number because the next SetFontSize makes the fonts again, after
    // which the earlier font may no longer be used.
    const LONG normal = view.GetFont(CIntelliHelpView::kFontNormal)->metrics.tmHeight;
    view.SetFontSize(150);
    EXPECT_EQ(view.GetFontSize(), 150);
    EXPECT_GT(view.GetFont(CIntelliHelpView::kFontNormal)->metrics.tmHeight, normal);
    // Weights are compared with the normal font rather than with fixed values, which would tie the
    // test to one typeface.
    EXPECT_GT(view.GetFont(CIntelliHelpView::kFontBold)->metrics.tmWeight,
        view.GetFont(CIntelliHelpView::kFontNormal)->metrics.tmWeight);
    EXPECT_GT(view.GetFont(CIntelliHelpView::kFontTitle)->metrics.tmWeight,
        view.GetFont(CIntelliHelpView::kFontNormal)->metrics.tmWeight);
}

}  // namespace

/*
 * Checks text measuring against pango and against the ink that drawing really leaves. The
 * parameterised tests run texts in several scripts through a few fonts, comparing widths, partial
 * fits and ink bounds at different alignments. The remaining tests cover the reuse of laid out
 * lines, agreement between threads and calls without a device context. PangoLogicalWidth is the
 * independent reference: it lays the text out directly and bypasses the measuring calls.
 */
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/FontLibrary.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/gdi/TextLine.h"
#include "platform/gdi/TextMetrics.h"
#include "platform/gdi/TextOutput.h"
#include "platform/win/NativeText.h"
#include "tests/support/TextOfThisRun.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct ExtentFontCase {
    const wchar_t* face;
    LONG height;
    bool italic;
};

constexpr ExtentFontCase kExtentFonts[] = {{L"Tahoma", -11, false}, {L"Arial", -12, false}, {L"Georgia", -12, true}};

struct ExtentTextCase {
    std::wstring text;
    // How far the ink may reach above and below the cell: Arabic marks stand out of it, as on Windows.
    int beyondCell = 0;
};

// The Arabic entry contains lam followed by alef, which join into one glyph. Several characters
// can thus form one cluster, which measuring must not split.
const std::vector<ExtentTextCase> kExtentTexts = {
    {L"Timetable 2026, Mon-Fri"},
    {L"\x0420\x0430\x0441\x043F\x0438\x0441\x0430\x043D\x0438\x0435 \x0443\x0440\x043E\x043A\x043E\x0432"},
    {L"\x05DE\x05E2\x05E8\x05DB\x05EA \x05E9\x05E2\x05D5\x05EA"},
    {L"\x0627\x0644\x0633\x0644\x0627\x0645 \x0644\x0627 \x0628\x0623\x0633", 2},
    {L"Room 12 \x05D7\x05D3\x05E8 3B"},
};

// What pango itself reports for the font's description in the thread's context.
int PangoLogicalWidth(HFONT font, const std::wstring& text)
{
    const ResolvedFont& resolved = GdiHandleTable::Find<Font>(font)->Resolved();
    // Uses the calling thread's own context and the resolved font's description, so the comparison
    // is about measuring and not about a different choice of font.
    PangoLayout* const layout = pango_layout_new(FontLibrary::ThreadContext(false));
    pango_layout_set_font_description(layout, resolved.PangoDescription());
    const std::string bytes = WideToUtf8(text);
    // Pango takes the length in UTF-8 bytes, not in characters of the wide string.
    pango_layout_set_text(layout, bytes.data(), static_cast<int>(bytes.size()));
    PangoRectangle logical;
    // The logical rectangle covers the advance including spaces and side bearings. The ink
    // rectangle is not needed, so null is passed for it.
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return logical.width;
}

class TextExtentTest : public ::testing::TestWithParam<ExtentFontCase> {
protected:
    MemoryCanvas m_canvas{320, 80};
};

TEST_P(TextExtentTest, ExtentsAreWhatPangoMeasuresAndCountWholeClusters)
{
    const ExtentFontCase& font = GetParam();
    const SelectedFont selected(m_canvas.Dc(), font.face, font.height, FW_NORMAL, font.italic);
    TEXTMETRICW metrics;
    GetTextMetricsW(m_canvas.Dc(), &metrics);
    for (const ExtentTextCase& test : kExtentTexts) {
        const std::wstring& text = test.text;
        const int count = static_cast<int>(text.size());
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32W(m_canvas.Dc(), text.c_str(), count, &size));
        EXPECT_EQ(size.cx, PangoLogicalWidth(selected.Handle(), text));
        EXPECT_EQ(size.cy, metrics.tmHeight);

        std::vector<int> advances(text.size());
        int fit = -1;
        SIZE exSize{};
        ASSERT_TRUE(GetTextExtentExPointW(
            m_canvas.Dc(), text.c_str(), count, size.cx / 2, &fit, advances.data(), &exSize));
        // The width limit only affects fit. The running advances and the size still cover the
        // whole text.
        EXPECT_EQ(advances.back(), size.cx);
        EXPECT_EQ(exSize.cx, size.cx);
        // Both bounds are needed before indexing: fit - 1 and fit must be valid positions in
        // advances.
        ASSERT_GT(fit, 0);
        ASSERT_LT(fit, count);
        // With a limit of 50 and running advances 20, 45, 70, 100, fit is 2: the entry at 1 is 45
        // and within the limit, the entry at 2 is 70 and beyond it.
        EXPECT_LE(advances[static_cast<std::size_t>(fit - 1)], size.cx / 2);
        // The next cluster would not fit: it ends beyond the half.
        EXPECT_GT(advances[static_cast<std::size_t>(fit)], size.cx / 2);
        // Neighbours may be equal, since characters of one cluster can share the same end.
        for (std::size_t index = 1; index < advances.size(); ++index)
            EXPECT_GE(advances[index], advances[index - 1]);
        // The limit is far beyond any of these texts, so the whole text fits. The advances are
        // optional and left out here.
        GetTextExtentExPointW(m_canvas.Dc(), text.c_str(), count, 10'000'000, &fit, nullptr, &exSize);
        EXPECT_EQ(fit, count);
    }
}

TEST_P(TextExtentTest, TheInkLiesInsideTheExtentBoxAtTheAlignmentsPlace)
{
    const ExtentFontCase& font = GetParam();
    struct InkAlignCase {
        UINT align;
        POINT at;
    };
    for (const auto& [text, beyondCell] : kExtentTexts) {
        for (const InkAlignCase& test : {InkAlignCase{TA_LEFT | TA_TOP, {10, 10}},
                 InkAlignCase{TA_RIGHT | TA_BASELINE, {310, 40}}, InkAlignCase{TA_CENTER | TA_BOTTOM, {160, 70}}}) {
            // A new canvas for each case, because InkBounds looks at the whole canvas and would
            // include text drawn earlier.
            const MemoryCanvas canvas(320, 80);
            const SelectedFont selected(canvas.Dc(), font.face, font.height, FW_NORMAL, font.italic);
            // An opaque background would count as ink and fill the cell, hiding where the glyphs
            // lie.
            SetBkMode(canvas.Dc(), TRANSPARENT);
            SetTextAlign(canvas.Dc(), test.align);
            ASSERT_TRUE(TextOutW(canvas.Dc(), test.at.x, test.at.y, text.c_str(), static_cast<int>(text.size())));
            SIZE size{};
            GetTextExtentPoint32W(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), &size);
            TEXTMETRICW metrics;
            GetTextMetricsW(canvas.Dc(), &metrics);
            // TA_CENTER is 6 and contains the bit of TA_RIGHT, 2, so the masked value is compared
            // for equality instead of testing single bits. With an extent of 120, right alignment
            // at 310 puts the left edge at 190, and centring at 160 puts it at 100.
            const UINT horizontal = test.align & TA_CENTER;
            const LONG left = horizontal == TA_CENTER ? test.at.x - size.cx / 2
                              : horizontal == TA_RIGHT ? test.at.x - size.cx
                                                       : test.at.x;
            // The same overlap exists here: TA_BASELINE is 24 and contains TA_BOTTOM, 8.
            const UINT vertical = test.align & TA_BASELINE;
            const LONG top = vertical == TA_BASELINE ? test.at.y - metrics.tmAscent
                             : vertical == TA_BOTTOM ? test.at.y - size.cy
                                                     : test.at.y;
            const auto ink = InkBounds(canvas);
            ASSERT_TRUE(ink);
            // An italic slant may lean a pixel past the advance.
            const LONG slant = font.italic ? 1 : 0;
            EXPECT_GE(ink->left, left - slant) << test.align;
            EXPECT_LE(ink->right, left + size.cx + slant) << test.align;
            EXPECT_GE(ink->top, top - beyondCell) << test.align;
            EXPECT_LE(ink->bottom, top + size.cy + beyondCell) << test.align;
        }
    }
}

// The TEST_P bodies run only through this line, once for each entry of kExtentFonts, so a font
// added there is covered by both.
INSTANTIATE_TEST_SUITE_P(StandIns, TextExtentTest, ::testing::ValuesIn(kExtentFonts));

TEST(TextExtentCacheTest, MeasuringTheSameTextInTheSameFontAgainMakesNoLayout)
{
    const MemoryCanvas canvas(1, 1);
    const SelectedFont font(canvas.Dc(), L"Tahoma", -11);
    // The cache keeps the lines of earlier runs.
    const std::wstring text = TextOfThisRun(L"A text measured twice, once laid out ");
    SIZE first{};
    GetTextExtentPoint32W(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), &first);
    // Read after the first measurement, so the checks below compare differences and do not depend
    // on layouts made earlier.
    const long made = TextLine::LayoutsMade();
    SIZE second{};
    int fit = 0;
    // A different call with a width limit must still find the line already laid out, as the limit
    // only changes fit.
    GetTextExtentExPointW(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), 50, &fit, nullptr, &second);
    EXPECT_EQ(TextLine::LayoutsMade(), made);
    EXPECT_EQ(second.cx, first.cx);
    // Only the height differs, which must be enough to need one new layout for the same text.
    const SelectedFont other(canvas.Dc(), L"Tahoma", -12);
    GetTextExtentPoint32W(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), &second);
    EXPECT_EQ(TextLine::LayoutsMade(), made + 1);
}

TEST(TextExtentCacheTest, EveryThreadMeasuresAlike)
{
    const std::wstring text = L"\x05D7\x05D3\x05E8 12, Room 12";
    // Each call makes its own canvas and font, so the threads share nothing here but the constant
    // text.
    auto measured = [&] {
        const MemoryCanvas canvas(1, 1);
        const SelectedFont font(canvas.Dc(), L"Georgia", -12, FW_BOLD, true);
        SIZE size{};
        GetTextExtentPoint32W(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    };
    std::vector<LONG> widths(4);
    std::vector<std::thread> threads;
    // Each thread writes to its own element. The vector keeps its size and is read only after the
    // joins, so no lock is needed.
    for (LONG& width : widths)
        threads.emplace_back([&] { width = measured(); });
    for (std::thread& thread : threads)
        thread.join();
    for (const LONG width : widths)
        EXPECT_EQ(width, measured());
}

TEST(TextExtentCacheTest, CallsWithoutAContextFail)
{
    SIZE size{};
    EXPECT_FALSE(GetTextExtentPoint32W(nullptr, L"x", 1, &size));
    EXPECT_FALSE(TextOutW(nullptr, 0, 0, L"x", 1));
    // Failure is GDI_ERROR rather than 0, because 0 is a valid previous setting, TA_LEFT with
    // TA_TOP.
    EXPECT_EQ(SetTextAlign(nullptr, TA_RIGHT), GDI_ERROR);
    TEXTMETRICW metrics;
    EXPECT_FALSE(GetTextMetricsW(nullptr, &metrics));
}

}  // namespace

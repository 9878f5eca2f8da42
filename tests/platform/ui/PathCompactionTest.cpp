/*
 * Checks how a long path is shortened to a width in pixels and to a number of characters. One
 * table of expected results serves both ways, since in a monospaced font a width is a whole number
 * of columns. A proportional font is then tested by properties instead of exact texts.
 */
#include "platform/gdi/DrawText.h"
#include "platform/ui/painting/PathCompaction.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const wchar_t* kPath = L"\\home\\teacher\\Schools\\North\\plan.xml";

int Width(HDC dc, const std::wstring& text)
{
    RECT bounds{0, 0, 0, 0};
    // DT_CALCRECT only measures and draws nothing; DT_NOPREFIX makes an ampersand count as a
    // character.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return bounds.right;
}

std::wstring Compacted(HDC dc, const std::wstring& path, int width)
{
    wchar_t buffer[MAX_PATH] = {};
    // The call shortens in place, so it gets a copy; stopping at MAX_PATH - 1 keeps the final
    // zero.
    path.copy(buffer, MAX_PATH - 1);
    EXPECT_TRUE(PathCompactPathW(dc, buffer, static_cast<UINT>(width)));
    return buffer;
}

// The widest column count comes first. The path has 36 characters; at 35 North gives way to dots,
// which leaves 34, and at 7 even the name is cut.
const struct {
    int columns;
    const wchar_t* shortened;
} kByColumns[] = {
    {36, kPath},
    {35, L"\\home\\teacher\\Schools\\...\\plan.xml"},
    {30, L"\\home\\teacher\\...\\plan.xml"},
    {20, L"\\home\\...\\plan.xml"},
    {14, L"\\...\\plan.xml"},
    {12, L"...\\plan.xml"},
    {7, L"plan..."},
    {2, L""},
};

}  // namespace

TEST(PathCompaction, FoldersGoFromTheMiddleAndTheNameStays)
{
    const MemoryCanvas canvas(8, 8);
    const SelectedFont font(canvas.Dc(), L"DejaVu Sans Mono", -12);
    const int advance = Width(canvas.Dc(), L"x");
    ASSERT_GT(advance, 0);
    for (const auto& test : kByColumns)
        EXPECT_EQ(Compacted(canvas.Dc(), kPath, test.columns * advance), test.shortened) << test.columns;
}

TEST(PathCompaction, ByCharactersTheTerminatorCounts)
{
    for (const auto& test : kByColumns) {
        wchar_t out[MAX_PATH] = {};
        // The count includes the terminator, so 36 columns are asked for as 37.
        EXPECT_TRUE(PathCompactPathExW(out, kPath, static_cast<UINT>(test.columns + 1), 0));
        EXPECT_EQ(std::wstring(out), test.shortened) << test.columns;
    }
    wchar_t out[MAX_PATH] = {};
    EXPECT_FALSE(PathCompactPathExW(out, kPath, MAX_PATH, 1));
    EXPECT_FALSE(PathCompactPathExW(nullptr, kPath, MAX_PATH, 0));
}

TEST(PathCompaction, InAProportionalFontTheTextFitsWithRootAndName)
{
    const MemoryCanvas canvas(8, 8);
    const SelectedFont font(canvas.Dc(), L"Tahoma", -13);
    const std::wstring path = L"C:\\Users\\Wide Names\\Mmmmm Documents\\iiii\\timetable 2026.vnt";
    const int rootAndName = Width(canvas.Dc(), L"C:\\...\\timetable 2026.vnt");
    // Starts where root, dots and name just fit, and ends within 4 pixels past the full path.
    for (int width = rootAndName; width <= Width(canvas.Dc(), path) + 4; width += 7) {
        const std::wstring shortened = Compacted(canvas.Dc(), path, width);
        EXPECT_LE(Width(canvas.Dc(), shortened), width) << shortened;
        EXPECT_EQ(shortened.substr(0, 3), L"C:\\") << width;
        EXPECT_TRUE(shortened.ends_with(L"\\timetable 2026.vnt")) << width;
    }
}

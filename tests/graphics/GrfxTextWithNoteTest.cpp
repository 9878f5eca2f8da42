/*
 * Checks text whose trailing part in parentheses is drawn as a note in a second colour. Each test
 * draws with DrawTextWithNote on one canvas, builds the expected picture on another with plain
 * DrawText calls, and compares all pixels. Both canvases must have the same size, font and
 * background mode, which is why the fixture sets them up alike. The device context must also come
 * back with the text colour and alignment it had.
 */
#include "graphics/GrfxTextWithNote.h"

#include "platform/gdi/DcMapping.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/TextOutput.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/gdi/TestFonts.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kNoteWidth = 160;
constexpr int kNoteHeight = 24;
constexpr COLORREF kMainInk = RGB(0, 0, 160);
constexpr COLORREF kNoteInk = RGB(0, 150, 0);

struct Drawn {
    const wchar_t* text;
    int left;  // -1: the rectangle's, with the alignment flags
    COLORREF colour;
};

class GrfxTextWithNote : public ::testing::Test {
protected:
    // The unnamed font argument does nothing but make a caller have a font selected before it
    // draws.
    static void Prepare(FrameworkCanvas& canvas, const SelectedFont&)
    {
        canvas.dc.SetBkMode(TRANSPARENT);
        canvas.dc.SetTextColor(kMainInk);
    }
    static int Width(const wchar_t* text)
    {
        // One pixel is enough, since the text is measured and not drawn. The font has to be the
        // one the tests draw with, or the computed positions would not fit.
        FrameworkCanvas canvas(1, 1);
        const SelectedFont font(canvas.Dc(), L"Tahoma", -13);
        return canvas.dc.GetTextExtent(text, static_cast<int>(wcslen(text))).cx;
    }
    // The strings drawn one after another with DrawText in their colours.
    static std::vector<std::uint32_t> Expected(const std::vector<Drawn>& strings, UINT flags)
    {
        FrameworkCanvas canvas(kNoteWidth, kNoteHeight);
        const SelectedFont font(canvas.Dc(), L"Tahoma", -13);
        Prepare(canvas, font);
        for (const Drawn& each : strings) {
            // A left of -1 takes the whole width and leaves the placing to the flags. A computed
            // left already includes the alignment, so the flags are dropped there, or the text
            // would be aligned a second time.
            RECT rect{each.left < 0 ? 0 : each.left, 0, kNoteWidth, kNoteHeight};
            canvas.dc.SetTextColor(each.colour);
            // DT_NOPREFIX keeps the ampersand of A&B as a character instead of underlining the B.
            canvas.dc.DrawText(each.text, -1, &rect, (each.left < 0 ? flags : 0) | DT_SINGLELINE | DT_NOPREFIX);
        }
        return canvas.Pixels();
    }
};

TEST_F(GrfxTextWithNote, TheTrailingNoteIsDrawnAfterTheMainTextInItsColour)
{
    const int room = Width(L"Room 12");
    // The blank belongs to the note's part. Main text and note are aligned as one piece: with
    // widths of 50 and 40, say, centring in 160 starts at (160 - 90) / 2 = 35 and puts the note at
    // 85.
    const int pair = room + Width(L" (North)");
    struct Case {
        const wchar_t* text;
        UINT flags;
        std::vector<Drawn> expected;
    };
    // Parentheses with a comma or semicolon inside are no note and stay in the main colour, while
    // a text that is nothing but a note takes the note colour whole.
    const Case cases[] = {
        {L"Room 12 (North)", 0, {{L"Room 12", 0, kMainInk}, {L" (North)", room, kNoteInk}}},
        {L"(North)", 0, {{L"(North)", 0, kNoteInk}}},
        {L"A (b, c)", 0, {{L"A (b, c)", 0, kMainInk}}},
        {L"A (b; c)", 0, {{L"A (b; c)", 0, kMainInk}}},
        {L"Room 12", DT_CENTER, {{L"Room 12", -1, kMainInk}}},
        {L"Room 12 (North)", DT_CENTER,
            {{L"Room 12", (kNoteWidth - pair) / 2, kMainInk}, {L" (North)", (kNoteWidth - pair) / 2 + room, kNoteInk}}},
        {L"Room 12 (North)", DT_RIGHT,
            {{L"Room 12", kNoteWidth - pair, kMainInk}, {L" (North)", kNoteWidth - pair + room, kNoteInk}}},
        {L"A&B (x)", 0, {{L"A&B", 0, kMainInk}, {L" (x)", Width(L"A&B"), kNoteInk}}},
    };
    for (const Case& c : cases) {
        FrameworkCanvas canvas(kNoteWidth, kNoteHeight);
        const SelectedFont font(canvas.Dc(), L"Tahoma", -13);
        Prepare(canvas, font);
        DrawTextWithNote(&canvas.dc, c.text, CRect(0, 0, kNoteWidth, kNoteHeight), c.flags, kNoteInk);
        EXPECT_EQ(canvas.Pixels(), Expected(c.expected, c.flags)) << c.text << " " << c.flags;
        EXPECT_EQ(canvas.dc.GetTextColor(), kMainInk) << "the text colour is put back";
    }
}

TEST_F(GrfxTextWithNote, ANoteColourOf0IsTheTextsAndEmptyInputDrawsNothing)
{
    FrameworkCanvas canvas(kNoteWidth, kNoteHeight);
    const SelectedFont font(canvas.Dc(), L"Tahoma", -13);
    Prepare(canvas, font);
    // As 0 stands for no colour of its own, black cannot be asked for as a note colour; the text
    // is drawn as one string.
    DrawTextWithNote(&canvas.dc, L"Room 12 (North)", CRect(0, 0, kNoteWidth, kNoteHeight), 0, 0);
    EXPECT_EQ(canvas.Pixels(), Expected({{L"Room 12 (North)", 0, kMainInk}}, 0));

    canvas.Fill(0);
    const std::vector<std::uint32_t> untouched = canvas.Pixels();
    DrawTextWithNote(&canvas.dc, L"", CRect(0, 0, kNoteWidth, kNoteHeight), 0, kNoteInk);
    // Left and right are both 10, so the rectangle has no width.
    DrawTextWithNote(&canvas.dc, L"Room 12 (North)", CRect(10, 0, 10, kNoteHeight), 0, kNoteInk);
    EXPECT_EQ(canvas.Pixels(), untouched);
}

TEST_F(GrfxTextWithNote, RightToLeftReadingIsTheCallsOnly)
{
    const ScopedValue direction(g_bRightToLeft, true);
    // A hex escape takes in every hex digit that follows, so each one here must be followed by a
    // backslash, a blank or a parenthesis.
    const CString hebrew = L"\x05D7\x05D3\x05E8 12 (\x05E6\x05E4\x05D5\x05DF)";
    for (const UINT flags : {UINT{DT_CENTER}, UINT{DT_RIGHT}}) {
        FrameworkCanvas canvas(kNoteWidth, kNoteHeight);
        const SelectedFont font(canvas.Dc(), L"Tahoma", -13);
        Prepare(canvas, font);
        // With a note colour of 0 the text is one run, so a single DrawText call can give the
        // expected picture.
        DrawTextWithNote(&canvas.dc, hebrew, CRect(0, 0, kNoteWidth, kNoteHeight), flags, 0);
        EXPECT_EQ(canvas.dc.GetTextAlign(), 0u) << "TA_RTLREADING only for the call";

        FrameworkCanvas expected(kNoteWidth, kNoteHeight);
        const SelectedFont expectedFont(expected.Dc(), L"Tahoma", -13);
        Prepare(expected, expectedFont);
        RECT rect{0, 0, kNoteWidth, kNoteHeight};
        // DrawText gets the reading direction as a flag here, and the language setting has to lead
        // to the same pixels.
        expected.dc.DrawText(hebrew, &rect, flags | DT_SINGLELINE | DT_NOPREFIX | DT_RTLREADING);
        EXPECT_EQ(canvas.Pixels(), expected.Pixels()) << flags << ": read right to left as one";
    }
}

}  // namespace

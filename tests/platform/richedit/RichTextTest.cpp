/*
 * Checks the edited text and its undo history apart from any window. The first tests start from
 * one sample of three differently aligned paragraphs, change it by character positions, and look
 * at the text, the paragraph formats and the runs that result. The later ones feed a history with
 * hand-made typing steps and walk it back with Undo, reading from each step what was merged,
 * dropped or moved. Nothing is shared between tests, as each builds its own text or history.
 */
#include "platform/richedit/RichHistory.h"
#include "platform/richedit/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

RichParaFormat Aligned(WORD alignment)
{
    RichParaFormat format;
    format.alignment = alignment;
    return format;
}

RichCharFormat Bold()
{
    RichCharFormat format;
    format.SetEffect(CFE_BOLD, true);
    return format;
}

// "left\rcentre\rright", each paragraph aligned as it says.
RichText ThreeParagraphs()
{
    // Positions used by the tests: "left" is 0 to 3, its mark 4, "centre" 5 to 10, its mark 11,
    // "right" 12 to 16, so the length is 17. Two marks make three paragraphs, and the list of
    // formats must have one entry for each.
    RichFragment whole = RichFragment::Plain(L"left\rcentre\rright", RichCharFormat{}, RichParaFormat{});
    whole.paragraphs = {Aligned(PFA_LEFT), Aligned(PFA_CENTER), Aligned(PFA_RIGHT)};
    RichText text;
    text.Assign(std::move(whole));
    return text;
}

std::vector<WORD> Alignments(const RichText& text)
{
    std::vector<WORD> alignments;
    for (const RichParaFormat& format : text.Paragraphs())
        alignments.push_back(format.alignment);
    return alignments;
}

TEST(RichTextTest, ParagraphFormatsGoAndComeWithTheirMarks)
{
    struct Case {
        const char* name;
        std::size_t start;
        std::size_t end;
        RichFragment with;
        std::wstring text;
        std::vector<WORD> alignments;
    };
    // The last paragraph has no mark of its own and is given another alignment than the two before
    // it, so the cases can tell whether its format came along.
    RichFragment twoMarks = RichFragment::Plain(L"a\rb\rc", RichCharFormat{}, RichParaFormat{});
    twoMarks.paragraphs = {Aligned(PFA_JUSTIFY), Aligned(PFA_JUSTIFY), Aligned(PFA_LEFT)};
    const RichFragment plain = RichFragment::Plain(L"x", RichCharFormat{}, RichParaFormat{});
    // A paragraph's format belongs to the mark that ends it. Taking 2 to 7 removes the mark at 4,
    // and the joined "lexntre" ends at the centred mark, so it is centred. Text brought in gives
    // formats only for the marks it has: put at 17, the two justified ones come, but "c" takes the
    // right alignment the last paragraph already had.
    const Case cases[] = {
        {"the first mark taken", 2, 7, plain, L"lexntre\rright", {PFA_CENTER, PFA_RIGHT}},
        {"both marks taken", 0, 13, plain, L"xight", {PFA_RIGHT}},
        {"inside one paragraph", 5, 6, plain, L"left\rxentre\rright", {PFA_LEFT, PFA_CENTER, PFA_RIGHT}},
        {"marks brought", 4, 4, twoMarks, L"lefta\rb\rc\rcentre\rright",
            {PFA_JUSTIFY, PFA_JUSTIFY, PFA_LEFT, PFA_CENTER, PFA_RIGHT}},
        {"at the end", 17, 17, twoMarks, L"left\rcentre\rrighta\rb\rc",
            {PFA_LEFT, PFA_CENTER, PFA_JUSTIFY, PFA_JUSTIFY, PFA_RIGHT}},
    };
    for (const Case& test : cases) {
        RichText text = ThreeParagraphs();
        text.Replace(test.start, test.end, test.with);
        EXPECT_EQ(text.Text(), test.text) << test.name;
        EXPECT_EQ(Alignments(text), test.alignments) << test.name;
    }
}

TEST(RichTextTest, ACopyPutBackLeavesTheTextAsItWas)
{
    RichText text = ThreeParagraphs();
    // Bold from 2 to 8 crosses the mark at 4, so the copies below cut through runs as well as
    // paragraphs.
    text.FormatCharacters(2, 8, [](RichCharFormat& format) { format = Bold(); });
    const RichFragment before = text.Copy(0, text.Length());
    ASSERT_EQ(text.Runs().size(), 3U);
    for (std::size_t start = 0; start <= text.Length(); ++start) {
        // Starting with end equal to start takes in the empty copy, which must change nothing
        // either. The text is not made anew between rounds, so the assertion stops at the first
        // range that alters it.
        for (std::size_t end = start; end <= text.Length(); end += 3) {
            text.Replace(start, end, text.Copy(start, end));
            ASSERT_EQ(text.Copy(0, text.Length()), before) << start << ".." << end;
        }
    }
}

TEST(RichTextTest, RunsStayMerged)
{
    RichText text = ThreeParagraphs();
    text.FormatCharacters(1, 3, [](RichCharFormat& format) { format = Bold(); });
    // The second stretch begins where the first ends and has the same format, so 1 to 3 and 3 to 6
    // must become one run of 5, between the plain runs of 1 and 11.
    text.FormatCharacters(3, 6, [](RichCharFormat& format) { format = Bold(); });
    ASSERT_EQ(text.Runs().size(), 3U);
    EXPECT_EQ(text.Runs()[1].length, 5U);
    text.FormatCharacters(0, text.Length(), [](RichCharFormat& format) { format = RichCharFormat{}; });
    EXPECT_EQ(text.Runs().size(), 1U);
}

// A step that removes nothing and inserts one character at the given place. The last value marks
// it as typing, which lets the history join it to the step before.
RichEditStep Typed(std::size_t at, wchar_t character)
{
    return RichEditStep{at, RichFragment{}, RichFragment::Plain(std::wstring(1, character), RichCharFormat{}, RichParaFormat{}),
        at, at, true};
}

TEST(RichHistoryTest, TypingIsOneStepUntilTheCaretMoves)
{
    RichHistory history;
    history.Record(Typed(0, L'a'));
    history.Record(Typed(1, L'b'));
    // After "a" at 0 and "b" at 1 the next joined character would have to come at 2; 5 is
    // elsewhere, so a second step begins.
    history.Record(Typed(5, L'c'));
    const RichEditStep* step = history.Undo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->inserted.text, L"c");
    step = history.Undo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->inserted.text, L"ab");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());
    history.Record(Typed(0, L'z'));
    EXPECT_FALSE(history.CanRedo()) << "a new edit forgets what was undone";
}

TEST(RichHistoryTest, KeepsTheLatestSteps)
{
    RichHistory history;
    for (std::size_t index = 0; index < RichHistory::kLimit + 5; ++index) {
        RichEditStep step = Typed(index, L'x');
        // The starts follow one another as in real typing, so without this the steps would be
        // joined and their number would say nothing about the limit.
        step.typing = false;
        history.Record(std::move(step));
    }
    std::size_t undone = 0;
    std::size_t last = 0;
    while (const RichEditStep* step = history.Undo()) {
        last = step->start;
        ++undone;
    }
    EXPECT_EQ(undone, RichHistory::kLimit);
    // Of the steps starting at 0, 1, 2 and so on, the five oldest are gone, so the last one undone
    // starts at 5.
    EXPECT_EQ(last, 5U);
}

TEST(RichHistoryTest, EditsThatCannotBeUndoneMoveTheStepsOrDropThem)
{
    struct Case {
        const char* name;
        std::size_t start;
        std::size_t removed;
        std::size_t inserted;
        std::vector<std::size_t> starts;  // of the steps left, newest first
    };
    // Steps: "ab" typed at 10, then "c" at 20 (in the text after the first).
    const Case cases[] = {
        {"before both", 2, 1, 4, {23, 13}},
        {"between them", 15, 2, 0, {18, 10}},
        {"after both", 30, 5, 1, {20, 10}},
        {"over the older", 11, 1, 1, {20}},
        {"over the newer", 19, 3, 0, {}},
    };
    for (const Case& test : cases) {
        RichHistory history;
        history.Record(Typed(10, L'a'));
        history.Record(Typed(11, L'b'));
        history.Record(Typed(20, L'c'));
        // The history is only told of the change, which is not itself recorded as a step.
        history.Pass(test.start, test.removed, test.inserted);
        std::vector<std::size_t> starts;
        while (const RichEditStep* step = history.Undo())
            starts.push_back(step->start);
        EXPECT_EQ(starts, test.starts) << test.name;
    }
}

}  // namespace

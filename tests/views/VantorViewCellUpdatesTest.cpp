/*
 * Checks two updates that rewrite sections of a cell's formatted text in place: the scheduled
 * count in an object's header, and the periods and times of a lesson being dragged. Each test
 * fills text block 4 of an inner cell with sections whose text is stale, calls the view, and
 * compares the texts read back. A section is tied to the value it shows by a key built from a
 * property id, and a section of another property has to come through unchanged. Settings that a
 * test alters in the options or the browse are put back at its end.
 */
#include "tests/views/TestWeekGrid.h"

#include "foundation/data/ObjPropertyIds.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "model/ObjActivity.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "options/Opts.h"
#include "schedule/cells/SchedCell.h"

#include <memory>

namespace test {
namespace {

class VantorViewCellUpdatesTest : public WeekGridTest {
protected:
    // The property id sits above the low 16 bits and the cell kind fills both bytes below it. The
    // header test uses keys with those low bits zero instead.
    static int Key(int propId) { return propId * 65536 + kKindCell * 256 + kKindCell; }
    // A section of one sub-section between its prefix and postfix.
    static CGrfxFormattedTextSection Section(int key, const CString& prefix, const CString& text, const CString& postfix)
    {
        return CGrfxFormattedTextSection(prefix, text, postfix, nullptr, CDataColor(), 1, key,
                                         CDataColor(CGrfxFormattedTextSection::kNoBackground), 1, true, false, false,
                                         false);
    }
    // The text read here already includes prefix and postfix, so a section made of "[", "Tom", "]"
    // compares as "[Tom]".
    static std::vector<CString> Texts(const CGridInnerTextCell& block)
    {
        std::vector<CString> texts;
        for (const CGrfxFormattedTextSection& section : block.m_blocks[4].sections)
            texts.push_back(section.text);
        return texts;
    }
    // Start and end are minutes of the day: 9 * 60 to 11 * 60 is 9:00 to 11:00 on D1.
    std::unique_ptr<CSchedCell> Lesson(int start, int end) const
    {
        auto cell = std::make_unique<CSchedCell>(static_cast<CObjActivity*>(Obj(L"A1").m_pObj)->m_selfRef);
        cell->m_time = CSchedTime(Obj(L"D1"), start, end);
        return cell;
    }
    CGridInnerTextCell TimesBlock(const CSchedCell& first) const
    {
        CGridInnerTextCell block;
        block.m_cells = CSchedCellPtr(&first, false);
        // The order fixes the indexes the tests compare: periods 0, start 1, end 2, and the name
        // 3, which no time update may touch.
        for (const int propId : {kPropCellPeriods, kPropCellStartTime, kPropCellEndTime})
            block.m_blocks[4].AppendFormattedTextSection(Section(Key(propId), L"<", L"old", L">"));
        block.m_blocks[4].AppendFormattedTextSection(Section(Key(kPropName), L"", L"Tom", L""));
        return block;
    }
    COptFormatTextCell& PeriodHeaderFormat() const
    {
        return dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions())
            ->GetCellOptions(kKindTeacher, false, false)
            ->GetFormat(COptCellSettings::kKeyPeriod);
    }
};

TEST_F(VantorViewCellUpdatesTest, AScheduledSectionIsRewrittenAloneWithItsPrefixAndPostfix)
{
    // The object header of the first teacher on Monday.
    CGridTextCell* const header = m_grid->GetCell(2, 1);
    ASSERT_NE(header, nullptr);
    CGridInnerTextCell& block = header->m_innerCells.GetHead();
    // Clearing every block first leaves just the two sections added below, so the size check also
    // shows that none was added or lost.
    for (CGrfxFormattedText& text : block.m_blocks)
        text.Clear();
    CGrfxFormattedTextSection counted = Section(kPropScheduled * 65536, L"(", L"old", L")");
    // The subsection follows the postfix, so the rewritten text must still end in ") of Tom",
    // which is 8 characters.
    counted.subSections.Add(CGrfxFormattedTextSubSection{kPropName * 65536, L" of Tom", L"", L""});
    block.m_blocks[4].AppendFormattedTextSection(Section(kPropName * 65536, L"[", L"Tom", L"]"));
    block.m_blocks[4].AppendFormattedTextSection(counted);
    m_view->FillScheduledCounts(m_browse, 2, 1);
    const std::vector<CString> texts = Texts(m_grid->GetCell(2, 1)->m_innerCells.GetHead());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], L"[Tom]");
    const CString& rewritten = texts[1];
    EXPECT_EQ(rewritten.Left(1), L"(");
    EXPECT_EQ(rewritten.Right(8), L") of Tom");
    EXPECT_EQ(rewritten.Find(L"old"), -1);
    EXPECT_GT(rewritten.GetLength(), 8);  // a blank at least
}

TEST_F(VantorViewCellUpdatesTest, ADraggedLessonShowsItsPeriodsAndTheTimesTheHeaderDoesNot)
{
    // Periods 2 and 3.
    const auto lesson = Lesson(9 * 60, 11 * 60);
    CGridInnerTextCell block = TimesBlock(*lesson);
    m_view->RefreshDraggedCellTimes(m_browse, block);
    EXPECT_EQ(Texts(block), (std::vector<CString>{L"<2-3>", L"<9:00>", L"<11:00>", L"Tom"}));

    // The period header shows the start of each period, and the lesson covers whole periods.
    COptFormatTextCellProperty& start = *PeriodHeaderFormat().GetTextCellFormat(kKindPeriod).GetPropertyFormat(
        kPropFirstStartTime, true);
    start.m_visible = true;
    // The refresh has overwritten the "old" texts, so a new block is needed to show that this call
    // rewrites them too. A hidden time keeps its prefix and postfix and reads "<>".
    block = TimesBlock(*lesson);
    m_view->RefreshDraggedCellTimes(m_browse, block);
    EXPECT_EQ(Texts(block), (std::vector<CString>{L"<2-3>", L"<>", L"<11:00>", L"Tom"}));
    // Not whole periods: the start shows.
    const auto shorter = Lesson(9 * 60 + 30, 11 * 60);
    // The header tells the period's start, 9:00, which is not where this lesson starts, so 9:30
    // has to appear although the header's start property is visible.
    block = TimesBlock(*shorter);
    m_view->RefreshDraggedCellTimes(m_browse, block);
    EXPECT_EQ(Texts(block)[1], L"<9:30>");
    start.m_visible = false;
}

TEST_F(VantorViewCellUpdatesTest, ALessonOfTwoTimeRangesShowsBothStartsAndNoEnd)
{
    ProportionalBrowseTime(m_browse) = 1;
    const auto first = Lesson(8 * 60, 9 * 60);
    const auto second = Lesson(10 * 60, 11 * 60);
    // The chain is needed only while the block is built. The expected text with both starts relies
    // on the block having taken it over by the time the link is cut.
    first->m_next = second.get();
    CGridInnerTextCell block = TimesBlock(*first);
    first->m_next = nullptr;
    m_view->RefreshDraggedCellTimes(m_browse, block);
    // Periods 1 and 3 read as "1-3" although the hour between them is free; the two starts are
    // joined by a bar and the end is left empty.
    EXPECT_EQ(Texts(block), (std::vector<CString>{L"<1-3>", L"<8:00|10:00>", L"<>", L"Tom"}));
    ProportionalBrowseTime(m_browse) = 0;
}

}  // namespace
}  // namespace test

/*
 * Checks how the view fills a timetable cell with one block per lesson, and how it writes a label
 * into a single block. Two tests link hand-made lessons through m_next, pass the first to
 * FillInnerCells and read back the blocks left in the target cell. The third calls SetCellLabel
 * directly and changes the teachers' key-cell format between calls. The browse for teacher T1
 * serves all of them, and its m_printed field switches the filling from the screen's rules to
 * those of print.
 */
#include "tests/views/TestTimetableWindow.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "model/ObjActivity.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "options/Opts.h"
#include "schedule/cells/SchedCell.h"
#include "views/VantorCellLabel.h"

#include <memory>

namespace test {
namespace {

class VantorViewInnerCellsTest : public TimetableWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenTimetable({
            {L"T", L"<T><t i=\"T1\" N=\"Tom\" S=\"TM\"/></T>"},
            {L"A", L"<A><a i=\"A1\"/><a i=\"A2\"/></A>"},
        }));
        m_browse = CSchedBrowse(kKindTeacher, Objs({L"T1"}), CDataObjs());
        m_browse.m_viewKind = kKindTeacher;
    }

    // Gives the format held by the document's options, not a copy, so a change made through it
    // counts from the next SetCellLabel call on.
    COptFormatTextCell& Format() const
    {
        return dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions())
            ->GetCellOptions(kKindTeacher, false, false)
            ->GetFormat(COptCellSettings::kKeyCell);
    }
    // The caller owns the lesson, while m_next takes a plain pointer, so the owners must outlive
    // each use of the chain. Times are in minutes: 8 * 60 = 480 is 08:00 and 540 is 09:00.
    std::unique_ptr<CSchedCell> Lesson(const wchar_t* activity, BYTE flags) const
    {
        auto cell = std::make_unique<CSchedCell>(static_cast<CObjActivity*>(Obj(activity).m_pObj)->m_selfRef);
        cell->m_time = CSchedTime(CDataObj(), 8 * 60, 9 * 60);
        cell->m_flags = flags;
        return cell;
    }
    // The flags of the blocks' lessons, in the cell's order.
    std::vector<int> Filled(const CSchedCell* first)
    {
        // A repeated call is expected to replace the blocks of the one before. They stay in
        // m_target afterwards, where the tests look at their marks.
        m_view->FillInnerCells(m_browse, m_target, first, Objs({L"T1"}), nullptr);
        std::vector<int> flags;
        for (POSITION at = m_target.m_innerCells.GetHeadPosition(); at != nullptr;) {
            const CGridInnerTextCell& block = m_target.m_innerCells.GetNext(at);
            // -1 tells a block without a lesson from one whose lesson has no flags, which gives 0.
            flags.push_back(block.m_cells.IsEmpty() ? -1 : block.m_cells.GetFirst()->m_flags);
        }
        return flags;
    }

    CSchedBrowse m_browse;
    CGridTextCell m_target;
};

// Cuts a test's chain of cells before its cells go, whatever their order of going.
struct ChainCut {
    CSchedCell& first;
    ~ChainCut() { first.m_next = nullptr; }
};

TEST_F(VantorViewInnerCellsTest, EachLessonOfTheChainGetsABlockAndABlockedOneOnlyWherePrinted)
{
    const auto blocked = Lesson(L"A1", CSchedCell::kBlocked);
    const auto lesson = Lesson(L"A2", CSchedCell::kFixated);
    blocked->m_next = lesson.get();
    // Declared after both lessons and so destroyed before them: the link is gone by the time
    // either cell is deleted.
    const ChainCut cut{*blocked};
    EXPECT_EQ(Filled(blocked.get()), (std::vector<int>{CSchedCell::kBlocked, CSchedCell::kFixated}));
    EXPECT_FALSE(m_target.m_innerCells.GetHead().m_bCornerMark);
    EXPECT_TRUE(m_target.m_innerCells.GetTail().m_bCornerMark);  // fixated, on screen

    m_browse.m_printed = 1;
    EXPECT_EQ(Filled(blocked.get()), (std::vector<int>{CSchedCell::kBlocked, CSchedCell::kFixated}));
    EXPECT_FALSE(m_target.m_innerCells.GetTail().m_bCornerMark);  // printed
    // Printing alone kept the blocked lesson; it takes print together with this option switched
    // off to drop its block.
    m_view->m_printGridOptions.blockedCells = false;
    EXPECT_EQ(Filled(blocked.get()), (std::vector<int>{CSchedCell::kFixated}));
    m_view->m_printGridOptions.blockedCells = true;
}

TEST_F(VantorViewInnerCellsTest, AGridMarkedLessonComesFirstAndAnOnlineOneIsMarked)
{
    const auto plain = Lesson(L"A1", 0);
    const auto marked = Lesson(L"A2", CSchedCell::kGridMark);
    plain->m_next = marked.get();
    const ChainCut cut{*plain};
    // The online state belongs to the activity, not to the lesson's flags, so the flags expected
    // below do not show it.
    static_cast<CObjActivity*>(Obj(L"A2").m_pObj)->m_online = true;
    EXPECT_EQ(Filled(plain.get()), (std::vector<int>{CSchedCell::kGridMark, 0}));
    EXPECT_EQ(m_target.m_innerCells.GetHead().m_nStatusMark, 1);
    EXPECT_EQ(m_target.m_innerCells.GetTail().m_nStatusMark, 0);
    // A left-out copy is not marked fixated.
    marked->m_flags = CSchedCell::kGridMark | CSchedCell::kFixated | CSchedCell::kDisplayCopy;
    // kGridMark still brings this lesson to the head, so the head is the block to check. On screen
    // kFixated alone gives the corner mark, as the first test shows; kDisplayCopy suppresses it.
    Filled(plain.get());
    EXPECT_FALSE(m_target.m_innerCells.GetHead().m_bCornerMark);
}

TEST_F(VantorViewInnerCellsTest, ALabelShowsItsTextAsTheKindsEntryPlacesAndWrapsIt)
{
    COptFormatTextCellObj& teachers = Format().GetTextCellFormat(kKindTeacher);
    COptFormatTextCellProperty& name = *teachers.GetPropertyFormat(kPropName, true);
    name.m_visible = true;
    name.m_prefix = L"<";
    name.m_suffix = L">";
    name.m_position = 0;
    teachers.GetPropertyFormat(kPropShortName, true)->m_visible = false;
    CGridInnerTextCell block;
    CVantorCellLabel label;
    label.browse = &m_browse;
    label.block = &block;
    label.kind = kKindTeacher;
    // This id can use two entries: the short name's if visible, otherwise the name's. The short
    // name is hidden above, so the name's entry applies first.
    label.propId = kPropShortOrName;
    label.text = L"Tom";
    label.forcedAngle = 90;
    label.background = CDataColor(RGB(1, 2, 3));
    m_view->SetCellLabel(label);
    const CGrfxFormattedText& text = block.m_blocks[0];
    EXPECT_EQ(text.GetPlainText(CDataArrMap<int>()), L"<Tom>");
    EXPECT_EQ(text.GetAngle(), 90);
    ASSERT_EQ(text.sections.size(), 1u);
    // The angle has to reach the section's font as well as the text as a whole.
    EXPECT_EQ(text.sections.front().font->desc.angle, 90);
    EXPECT_EQ(block.m_bkColors[0].GetRgb(), RGB(1, 2, 3));

    // The short name's entry, once shown, takes the label; a hidden entry shows nothing.
    teachers.GetPropertyFormat(kPropShortName, true)->m_visible = true;
    teachers.GetPropertyFormat(kPropShortName, true)->m_prefix = L"[";
    m_view->SetCellLabel(label);
    // The entry supplies only the prefix and the wording still comes from label.text: "[" + "Tom".
    // Nothing of the earlier "<Tom>" may remain.
    EXPECT_EQ(block.m_blocks[0].GetPlainText(CDataArrMap<int>()), L"[Tom");
    teachers.GetPropertyFormat(kPropShortName, true)->m_visible = false;
    name.m_visible = false;
    // With both entries hidden, the call must also clear the "[Tom" left in the block by the
    // previous one.
    m_view->SetCellLabel(label);
    EXPECT_TRUE(block.IsEmpty());
}

}  // namespace
}  // namespace test

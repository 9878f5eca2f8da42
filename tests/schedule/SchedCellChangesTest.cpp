/*
 * Runs planned and changed chains of schedule cells through the marking calls and compares the
 * outcome as text. The fixture builds lessons with chosen objects, and a helper flattens a marked
 * chain into a string of mark numbers and lost objects. Marks land on the changed chain, while the
 * planned or reference chain is passed as const. Cells are paired before they are marked, so an
 * expected string shows both which cell was picked and how it differs.
 */
#include "foundation/data/ObjKinds.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellEx.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/schedule/TestCells.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using test::ChainText;
using test::Ids;

class SchedCellChanges : public testing::Test, protected test::TestCells {
protected:
    SchedCellChanges()
    {
        b1.m_sourceActivity = a1.m_selfRef;  // b1 stands for a1 in the changes
    }

    // A lesson from 480 to 540 on the first day with its objects chosen (the activities leave every kind
    // open).
    CSchedCell Lesson(CObjActivity& activity, std::initializer_list<CObj*> objects, int end = 540)
    {
        CSchedCell cell = Cell(&activity, d1, 480, end);
        for (CObj* obj : objects) {
            // The current list is fetched, extended and stored back, so for {&t1, &t2} the second
            // round keeps T1 and the choice ends with both.
            CDataObjs chosen = cell.GetChoices(obj->m_kind);
            chosen.Add(obj->m_selfRef);
            cell.SetChoices(obj->m_kind, chosen);
        }
        return cell;
    }

    // Per cell, its activity, the change marks it carries and the objects it lost, as "B1: 0 41 -T1".
    static std::string Marks(const CSchedCellPtr& chain)
    {
        std::string text;
        for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
            text += (text.empty() ? "" : "; ") + test::ObjectId(cell->m_activity) + ":";
            // Marks come out in ascending number, then losses in ascending kind, and the expected
            // strings rely on this order. A cell with neither leaves just its name and colon.
            for (int bit = 0; bit < 64; ++bit) {
                if (cell->HasChangeMark(bit))
                    text += " " + std::to_string(bit);
            }
            for (int kind = 0; kind <= kKindLastResource; ++kind) {
                if (!cell->GetRemovedObjects(kind).IsEmpty())
                    text += " -" + Ids(cell->GetRemovedObjects(kind));
            }
        }
        return text;
    }

    CObjActivity& b1 = school.AddActivity(L"B1");
    CObjActivity& b2 = school.AddActivity(L"B2");
};

TEST_F(SchedCellChanges, PlannedCellsPairWithTheBestChangedCellOnTheirRange)
{
    const CSchedCell noted = [&] {
        CSchedCell cell = Lesson(a2, {&t1});
        cell.SetText(L"moved");
        cell.SetType(L"lab");
        return cell;
    }();
    // An added object sets a mark while a lost one is just listed: B2 gains T2 and shows 0, B1
    // lacks T1 and shows -T1. In the case of people over subjects, A2 shares U1 with the plan and
    // B2 shares T1, so B2 is the pair, and U2 in place of U1 shows as 5 -U1.
    const struct {
        const char* what;
        int kind;
        std::vector<CSchedCell> planned;
        std::vector<CSchedCell> changed;
        std::string marks;
    } cases[] = {
        {"the source with shared subjects over an earlier people match", kKindRoom, {Lesson(a1, {&t1, &u1})},
         {Lesson(a2, {&t1}), Lesson(b1, {&u1})}, "A2:; B1: -T1"},
        {"the source alone does not pair", kKindRoom, {Lesson(a1, {&t1, &u1})}, {Lesson(b1, {&g1})}, "B1:"},
        {"people over subjects", kKindRoom, {Lesson(a1, {&t1, &u1})}, {Lesson(a2, {&u1}), Lesson(b2, {&t1, &u2})},
         "A2:; B2: 5 -U1"},
        {"groups and students are people too", kKindRoom, {Lesson(a1, {&g1, &s1, &u1})},
         {Lesson(a2, {&u1}), Lesson(b2, {&s1})}, "A2:; B2: -G1 -U1"},
        {"both sorts over one sort", kKindRoom, {Lesson(a1, {&t1, &u1})}, {Lesson(a2, {&t1}), Lesson(b2, {&t1, &t2, &u1})},
         "A2:; B2: 0"},
        {"the kind's own people do not count", kKindTeacher, {Lesson(a1, {&t1, &u1})},
         {Lesson(a2, {&t1, &t2}), Lesson(b2, {&u1})}, "A2:; B2: -T1"},
        {"another range pairs nothing", kKindRoom, {Lesson(a1, {&t1})}, {Lesson(a2, {&t1}, 600)}, "A2:"},
        {"a changed cell pairs once", kKindRoom, {Lesson(a1, {&t1}), Lesson(a2, {&t1})}, {Lesson(b2, {&t1, &t2})},
         "B2: 0"},
        {"texts that differ", kKindRoom, {Lesson(a1, {&t1})}, {noted}, "A2: 41 46"},
    };
    for (const auto& c : cases) {
        CSchedCellPtr changed = Chain(c.changed);
        const CSchedCellPtr planned = Chain(c.planned);
        changed.MarkChanges(c.kind, planned, false);
        EXPECT_EQ(Marks(changed), c.marks) << c.what;
        EXPECT_FALSE(changed.HasAnyFlag(CSchedCell::kHandled) || planned.HasAnyFlag(CSchedCell::kHandled)) << c.what;
    }
}

TEST_F(SchedCellChanges, UnpairedPlannedCellsJoinWhenAsked)
{
    a1.m_strLink = L"https://m/a1";
    CSchedCellPtr changed = Chain({Lesson(b2, {&t1, &t2})});
    // A1 and the first A2 both share T1 with B2, but B2 pairs once, here with A1. The first A2 and
    // the one to 600, which has no changed cell on its range, join the chain without marks.
    const CSchedCellPtr planned = Chain({Lesson(a1, {&t1}), Lesson(a2, {&t1}), Lesson(a2, {&g1}, 600)});
    changed.MarkChanges(kKindRoom, planned, true);
    EXPECT_EQ(ChainText(changed), "A2 D1 480-540; A2 D1 480-600; B2 D1 480-540");
    EXPECT_EQ(Marks(changed), "A2:; A2:; B2: 0 49");  // the planned link was the activity's
    EXPECT_FALSE(changed.HasAnyFlag(CSchedCell::kHandled));
}

TEST_F(SchedCellChanges, CellsWithoutMarksAreMarkedAgainstTheirReferenceMatch)
{
    CSchedCell display = Lesson(a1, {&t1});
    display.m_flags |= CSchedCell::kDisplayCopy;
    CSchedCell marked = Lesson(b1, {&t1});
    // This mark prints as 41 and must come back alone, which shows that the cell was not compared.
    marked.SetChangeMark(CSchedCellEx::kChangedNote);
    CSchedCell noted = Lesson(a1, {&t1, &g1});
    noted.SetText(L"moved");
    CSchedCellPtr changed = Chain({noted, display, marked, Cell(&b2, d2, 480, 540), Blocked(t1, d1, 600, 660)});
    // The reference cell holds a part of the noted cell's objects and covers its range; the display copy,
    // the marked cell and the blocked cell are passed over.
    const CSchedCellPtr reference = Chain({Lesson(a2, {&t1}, 600)});
    changed.MarkChangesAgainst(reference);
    // The noted cell has G1 and a text that its reference lacks and gets 1 and 41; T1 is in both,
    // so 0 stays off. B2 on the second day has no reference cell and gets ten marks.
    EXPECT_EQ(Marks(changed), "A1:; A1: 1 41; B1: 41; (none):; B2: 0 1 2 3 4 5 41 45 46 49");
}

}  // namespace

/*
 * Checks how the changes stored for a teacher become list rows, how two rows compare, and how the
 * text of an empty list is put together. The fixture holds a document, a writer and the rows it
 * fills; a test stores changes, runs the writer and compares the rows. The writer takes the number
 * of the first row to write, counted from 1, and returns the next free number, so calls can be
 * chained. The last test needs no document and calls the composing function directly.
 */
#include "tests/views/panes/lists/TestChangesList.h"

#include "model/ObjTeacher.h"
#include "schedule/SchedObjectChanges.h"
#include "views/panes/lists/PaneListEmptyText.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <tuple>

namespace test {
namespace {

using Row = std::tuple<int, int, int, int>;
constexpr int kCanceled = CSchedObjectChanges::kCanceled;
constexpr int kChanged = CSchedObjectChanges::kChanged;
constexpr int kAdded = CSchedObjectChanges::kAdded;

using ChangesListRows = TestChangesList;

TEST_F(ChangesListRows, AdjacentSectionsOfOneTypeMakeOneRow)
{
    AddChange(*teacher, *changesDay, 480, 540, kCanceled);
    AddChange(*teacher, *changesDay, 540, 600, kCanceled);
    AddChange(*teacher, *changesDay, 600, 660, kCanceled);
    // One row written from number 1 returns 2, so the three touching sections were merged before
    // writing.
    EXPECT_EQ(writer.AddSectionRows(1, teacher->m_selfRef, changesDay->m_selfRef), 2);
    EXPECT_EQ(Rows(), (std::vector<Row>{{9, 480, 660, kCanceled}}));
    EXPECT_EQ(rows[0].object, teacher->m_selfRef);
    // The low 16 bits of the type word hold one bit for the kind of the object, apart from the
    // change type.
    EXPECT_EQ(rows[0].typeWord & 0xFFFF, 1 << kKindTeacher);
}

TEST_F(ChangesListRows, ATypeChangeOrAGapSplitsTheRun)
{
    AddChange(*teacher, *changesDay, 480, 540, kCanceled);
    AddChange(*teacher, *changesDay, 540, 600, kAdded);
    AddChange(*teacher, *changesDay, 600, 660, kAdded);
    AddChange(*teacher, *changesDay, 670, 700, kAdded);
    // Three rows from number 3 take the numbers 3, 4 and 5, so 6 is free next.
    EXPECT_EQ(writer.AddObjectRows(3, teacher->m_selfRef), 6);
    // The list grows to reach number 5, which leaves two unwritten rows in front; the comparison
    // skips them.
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<Row> written = Rows();
    EXPECT_EQ(std::vector<Row>(written.begin() + 2, written.end()),
              (std::vector<Row>{{9, 480, 540, kCanceled}, {9, 540, 660, kAdded}, {9, 670, 700, kAdded}}));
}

TEST_F(ChangesListRows, EveryKeyOfTheObjectButNoneOfADeletedOne)
{
    AddChange(*teacher, *changesDay, 480, 540, kChanged);
    AddChange(*teacher, *days[0], 600, 660, kAdded);
    EXPECT_EQ(writer.AddObjectRows(1, teacher->m_selfRef), 3);
    // The rows come from two day keys whose visiting order is not relied on, so they are sorted
    // before the comparison.
    SortRows();
    EXPECT_EQ(Rows(), (std::vector<Row>{{0, 600, 660, kAdded}, {9, 480, 540, kChanged}}));

    rows.clear();
    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    // With nothing to write the start number comes back unchanged.
    EXPECT_EQ(writer.AddObjectRows(1, other.m_selfRef), 1) << "no changes";
    EXPECT_EQ(writer.AddSectionRows(1, teacher->m_selfRef, days[1]->m_selfRef), 1) << "no sections";
    // The changes stay stored under the teacher; the flag alone keeps them out of the list.
    teacher->m_deleted = true;
    EXPECT_EQ(writer.AddObjectRows(1, teacher->m_selfRef), 1);
    EXPECT_TRUE(rows.empty());
}

TEST_F(ChangesListRows, RowsSortByDayThenStartThenObject)
{
    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    const auto row = [](const CObj& obj, const CObj& day, int start) {
        return CVantorChangesListRows::CChangeData{obj.m_selfRef, CSchedTime(day.m_selfRef, start, start + 30), 0};
    };
    // The order of two references is not known beforehand, so the expected sign is taken from
    // their own comparison.
    const bool teacherFirst = teacher->m_selfRef.Compare(other.m_selfRef);
    struct Case {
        const char* name;
        CVantorChangesListRows::CChangeData first;
        CVantorChangesListRows::CChangeData second;
        int order;
    };
    for (const Case& c : {
             Case{"an earlier day whatever its start", row(other, *days[0], 600), row(*teacher, *days[1], 480), -1},
             Case{"the start on one day", row(other, *days[0], 480), row(*teacher, *days[0], 600), -1},
             Case{"the object at one start", row(*teacher, *days[0], 480), row(other, *days[0], 480),
                  teacherFirst ? -1 : 1},
             Case{"the same", row(*teacher, *days[0], 480), row(*teacher, *days[0], 480), 0},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CVantorChangesListRows::CompareRows(c.first, c.second), c.order);
        // Swapping the operands must flip the sign, or a sort using the comparison would be
        // inconsistent.
        EXPECT_EQ(CVantorChangesListRows::CompareRows(c.second, c.first), -c.order);
    }
}

TEST(PaneListEmptyText, TheScopeLabelsBeforeThePhrase)
{
    const CString phrase = GetPhrase(6097);
    struct Case {
        const wchar_t* resource;
        const wchar_t* time;
        CString text;
    };
    // The parts present are joined by a comma and a line break, and a colon ends them. With
    // neither part the phrase stands alone, without a colon.
    for (const Case& c : {Case{L"Teachers", L"Mon 8:00-9:00", L"Teachers,\nMon 8:00-9:00:\n" + phrase},
                          Case{L"Teachers", L"", L"Teachers:\n" + phrase}, Case{L"", L"Mon", L"Mon:\n" + phrase},
                          Case{L"", L"", phrase}}) {
        EXPECT_STREQ(ComposePaneListEmptyText(c.resource, c.time, 6097), c.text);
    }
}

}  // namespace
}  // namespace test

/*
 * Checks a browse of schedule objects on a small school: the titles it forms, its history, copying
 * and assignment, comparison, and the rows of its days. Title and comparison cases stand in
 * tables, where each row changes a fresh browse and names itself in a failure. The parts on owners
 * also follow the reference count, since the last release affects the grid that shows the browse.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/browse/SchedBrowseExportData.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestEnglishPhrases.h"
#include "vocabulary/KindNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::List;

class SchedBrowses : public testing::Test, protected test::TestCells {
protected:
    test::TestEnglishPhrases phrases;

    // The body runs after the members below are initialised, so t3 and t4 already refer to objects
    // of the school when they are named.
    SchedBrowses()
    {
        t1.m_strName = L"Anna";
        t2.m_strName = L"Ben";
        t3.m_strName = L"Carl";
        t4.m_strName = L"Dora";
        g1.m_strName = L"Class 1";
    }

    static std::string Text(const CString& text) { return WideToUtf8(static_cast<LPCTSTR>(text)); }
    struct OwnerGrid : CSchedBrowseOwner {};

    CObj& t3 = school.Add(kKindTeacher, L"T3");
    CObj& t4 = school.Add(kKindTeacher, L"T4");
    CObjSet& named = school.AddSet(L"Choir");
    CObjSet& unnamed = school.AddSet(L"Y2");
};

TEST_F(SchedBrowses, TitlesDescribeTheObjects)
{
    unnamed.m_strName.Empty();
    a1.m_strShortKey = L"Math";
    // Made by the same formatter that the title should use, so the cases check that the objects
    // are counted, not how the count is worded.
    const std::string fourTeachers = Text(FormatKindCount(4, kKindTeacher, false, CString(), CString()));
    // Two teachers are listed by name and four are counted, so the limit lies at two or three.
    // Kind -1 leaves the kind to the first object. For a group, the kind asked for chooses between
    // its participants and its supervisors. A subtitle follows a formed title after a dash, while
    // a fixed title stands alone.
    const struct {
        const char* what;
        int kind;
        CDataObjs objects;
        const wchar_t* title;
        const wchar_t* subtitle;
        std::string expected;
    } cases[] = {
        {"names", kKindTeacher, List({&t1, &t2}), L"", L"", "Anna, Ben"},
        {"counted past the maximum", kKindTeacher, List({&t1, &t2, &t3, &t4}), L"", L"", fourTeachers},
        {"the first object's kind", -1, List({&t1, &t2, &t3, &t4}), L"", L"", fourTeachers},
        {"a named set", kKindActivity, List({&named}), L"", L"", "Set Choir"},
        {"an unnamed set", kKindActivity, List({&unnamed}), L"", L"", "Set"},
        {"an activity", kKindActivity, List({&a1}), L"", L"", "Activity Math"},
        {"activities", kKindActivity, List({&a1, &a2}), L"", L"", "Activities (2)"},
        {"a group's students", kKindStudent, List({&g1}), L"", L"", "Class 1 - Participants"},
        {"a group's teachers", kKindTeacher, List({&g1}), L"", L"", "Class 1 - Supervisors"},
        {"a subtitle", kKindTeacher, List({&t1}), L"", L"week 2", "Anna - week 2"},
        {"a fixed title", kKindTeacher, List({&t1}), L"Staff", L"week 2", "Staff"},
    };
    for (const auto& c : cases) {
        CSchedBrowse browse(c.kind, c.objects, CDataObjs());
        browse.m_title = c.title;
        browse.m_subtitle = c.subtitle;
        EXPECT_EQ(Text(browse.GetText()), c.expected) << c.what;
        // The wrapper around the browse's address has to give the same text as the browse itself.
        EXPECT_EQ(Text(CDataStringID(&browse).GetText()), c.expected) << c.what;
    }
}

TEST_F(SchedBrowses, HistoryKeepsTwentyDistinctEntries)
{
    CSchedBrowse browse(kKindTeacher, List({&t1}), CDataObjs());
    browse.PushHistory();
    // The state has not changed since the first push, so no second entry is made.
    browse.PushHistory();
    EXPECT_EQ(browse.GetHistoryCount(), 1);

    // Twenty distinct subtitles after the first entry make 21 pushes that count. The entry with
    // the empty subtitle drops out, which leaves "1" at index 0 and "20" at index 19, the current
    // position.
    for (int i = 1; i <= 20; ++i) {
        browse.m_subtitle.Format(L"%d", i);
        browse.PushHistory();
    }
    ASSERT_EQ(browse.GetHistoryCount(), CSchedBrowse::kMaxHistory);
    EXPECT_EQ(Text(browse.GetHistoryEntry(0)->m_subtitle), "1") << "the oldest went";
    EXPECT_EQ(Text(browse.GetHistoryEntry(19)->m_subtitle), "20");
    EXPECT_EQ(browse.GetHistoryPosition(), 19);
    EXPECT_EQ(browse.GetHistoryEntry(0)->GetHistoryCount(), 0) << "entries are copies without history";
}

TEST_F(SchedBrowses, CopiesTakeTheExportDataAndLeaveTheHistory)
{
    CSchedBrowse source(kKindTeacher, List({&t1}), CDataObjs());
    CSchedBrowseExportData& data = *source.GetExportData(true);
    data.m_number = 3;
    data.m_recipients.AddTail(CString(L"office"));
    data.m_item.SetText(L"staff room");
    source.m_scrollX = 40;
    source.PushHistory();

    const CSchedBrowse copy(source);
    ASSERT_NE(copy.m_exportData, nullptr);
    // The copy owns export data of its own: another address with equal contents, so a later change
    // to one browse does not reach the other.
    EXPECT_NE(copy.m_exportData.get(), source.m_exportData.get());
    EXPECT_EQ(copy.m_exportData->m_number, 3);
    EXPECT_EQ(copy.m_exportData->m_recipients.GetCount(), 1);
    EXPECT_EQ(Text(copy.m_exportData->m_item.GetText()), "staff room");
    EXPECT_EQ(copy.GetHistoryCount(), 0);
    // The scroll position is not copied, although the source stood at 40. As the comparison below
    // still holds, neither the scroll position nor the history counts for equality.
    EXPECT_EQ(copy.m_scrollX, -1);
    EXPECT_EQ(copy.GetRefCount(), 0);
    EXPECT_TRUE(copy == source);

    CSchedBrowse plain(kKindTeacher, List({&t2}), CDataObjs());
    // Assignment differs from copying in what happens to the history: the target keeps its own
    // single entry, while its export data goes because the assigned browse has none.
    source = plain;
    EXPECT_EQ(source.m_exportData, nullptr);
    EXPECT_EQ(source.GetHistoryCount(), 1);
    EXPECT_TRUE(source == plain);
}

TEST_F(SchedBrowses, SamenessAndTheOwnerGrid)
{
    // The grids are declared before the browses that point to them as owners, so they are
    // destroyed after them.
    OwnerGrid grid;
    OwnerGrid other;
    const CSchedBrowse base(kKindTeacher, List({&t1}), CDataObjs(d1));
    // Each change is made to the right browse only. In the case of one owner the left has none,
    // and a missing owner matches any; two different owners are compared after the loop. The
    // selection at index 2 takes no part in the comparison.
    const struct {
        const char* what;
        void (*change)(CSchedBrowse&, OwnerGrid&, OwnerGrid&);
        bool same;
        bool sameIgnoringOwner;
    } cases[] = {
        {"a copy", [](CSchedBrowse&, OwnerGrid&, OwnerGrid&) {}, true, true},
        {"one owner", [](CSchedBrowse& b, OwnerGrid& g, OwnerGrid&) { b.m_owner = &g; }, true, true},
        {"another subtitle", [](CSchedBrowse& b, OwnerGrid&, OwnerGrid&) { b.m_subtitle = L"x"; }, false, false},
        {"another layout", [](CSchedBrowse& b, OwnerGrid&, OwnerGrid&) { b.m_oneObjectLayout = 1; }, false, false},
        {"an uncompared selection", [](CSchedBrowse& b, OwnerGrid&, OwnerGrid&) { b.m_selections[2] = 4; }, true, true},
        {"another filter", [](CSchedBrowse& b, OwnerGrid&, OwnerGrid&) { b.m_filter.m_start = 60; }, false, false},
    };
    for (const auto& c : cases) {
        CSchedBrowse left(base);
        CSchedBrowse right(base);
        c.change(right, grid, other);
        EXPECT_EQ(left.IsSame(right, false), c.same) << c.what;
        EXPECT_EQ(left.IsSame(right, true), c.sameIgnoringOwner) << c.what;
    }
    CSchedBrowse left(base);
    CSchedBrowse right(base);
    left.m_owner = &grid;
    right.m_owner = &other;
    EXPECT_FALSE(left == right);
    // The second argument leaves the owners out, and nothing else differs between the two.
    EXPECT_TRUE(left.IsSame(right, true));

    // Lives on the heap because its references decide how long it lasts: the test neither deletes
    // it nor touches it after the last Release. Two AddRef calls make the first Release leave the
    // grid's pointer alone, and the second one clears it.
    auto* shown = new CSchedBrowse(base);
    shown->m_owner = &grid;
    grid.m_pCurrentBrowse = shown;
    shown->AddRef();
    shown->AddRef();
    shown->Release();
    EXPECT_EQ(grid.m_pCurrentBrowse, shown);
    shown->Release();
    EXPECT_EQ(grid.m_pCurrentBrowse, nullptr);

    auto* replaced = new CSchedBrowse(base);
    replaced->m_owner = &other;
    // The owner is shown another browse than the one released, so the last Release must leave its
    // pointer as it is.
    other.m_pCurrentBrowse = &left;
    replaced->AddRef();
    replaced->Release();
    EXPECT_EQ(other.m_pCurrentBrowse, &left) << "the grid shows another browse";
}

TEST_F(SchedBrowses, RowsOfTheShownObjects)
{
    CSchedBrowse browse(kKindDay, CDataObjs(), List({&first, &second}));
    // The numbers of a day are its first row and its count of rows: the first covers rows 0 to 2,
    // the second rows 3 to 6. The last row is therefore 3 + 4 - 1 = 6, and row 7 belongs to no
    // day.
    browse.m_browseDays = {{nullptr, 0, 3}, {nullptr, 3, 4}};
    // Starts at a value that is no row, so the 3 expected below can only come from the call.
    int firstRow = -1;
    browse.FindBrowseDay(d2, firstRow);
    EXPECT_EQ(firstRow, 3);
    EXPECT_EQ(browse.GetLastRow(), 6);
    EXPECT_EQ(browse.FindDayOfRow(2), 0);
    EXPECT_EQ(browse.FindDayOfRow(3), 1);
    EXPECT_EQ(browse.FindDayOfRow(7), -1);
    // Without days the last row is 0, and looking up a day gives null.
    browse.ResetBrowseDays();
    EXPECT_EQ(browse.GetLastRow(), 0);
    EXPECT_EQ(browse.FindBrowseDay(d1, firstRow), nullptr);
}

}  // namespace

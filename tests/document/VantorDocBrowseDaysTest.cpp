// The days of a view tab's lessons: the loaded days on which the tab's objects have cells.

#include "document/VantorDoc.h"

#include "model/ObjDay.h"
#include "model/ObjSemester.h"
#include "model/SchedFilter.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/document/TestDocTimetable.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace test {
namespace {

// Fills the day list of a browse filter from the lessons placed in the timetable and checks the
// list and the returned flag. The list is input as well as output: it can serve as the days to
// keep or as the selection that limits the search, so the tests set it before such calls.
class DocBrowseDaysTest : public DocTimetableTest {
protected:
    CDataObjs Days(std::initializer_list<int> indexes) const
    {
        CDataObjs list;
        for (const int index : indexes)
            list.Add(days[static_cast<std::size_t>(index)]->m_selfRef);
        return list;
    }
    // Lessons put on the same day share the same 45 minutes, so a day can hold several cells at
    // once.
    void PlaceLessonOn(int day, const wchar_t* id)
    {
        Place(Cell(AddLesson(id, true, 45), At(day, kDayStart, kDayStart + 45)));
    }
};

TEST_F(DocBrowseDaysTest, ATeacherWithoutLessonsEmptiesTheDays)
{
    ASSERT_EQ(browse.m_filter.m_days.GetCount(), 5);
    EXPECT_TRUE(m_document->FillBrowseDays(&browse, false, false, false));
    EXPECT_TRUE(browse.m_filter.m_days.IsEmpty());
    // The list is already empty and the days in it are to be kept, so nothing changes and the
    // result is false.
    EXPECT_FALSE(m_document->FillBrowseDays(&browse, false, true, false)) << "nothing to add";
}

TEST_F(DocBrowseDaysTest, TheDaysWithLessonsAreListedInTheCalendarsOrder)
{
    // Placed out of order and with two lessons on day 1, yet the list comes out as 1, 3: calendar
    // order, with no day repeated. Day 4 has a lesson too but is marked as not loaded.
    PlaceLessonOn(3, L"A");
    PlaceLessonOn(1, L"B");
    PlaceLessonOn(1, L"C");
    PlaceLessonOn(4, L"D");
    CObjDay::FromRef(days[4]->m_selfRef)->m_schedLoaded = false;
    EXPECT_TRUE(m_document->FillBrowseDays(&browse, false, false, false));
    EXPECT_EQ(browse.m_filter.m_days.GetText(), Days({1, 3}).GetText()) << "an unread day is passed over";
    EXPECT_TRUE(m_document->FillBrowseDays(&browse, true, false, false)) << "the list starts empty";
    EXPECT_TRUE(browse.m_filter.m_days.IsEmpty()) << "no changes day has lessons";

    // Kept days stay, and only a day added changes the list.
    browse.m_filter.m_days = Days({0});
    EXPECT_TRUE(m_document->FillBrowseDays(&browse, false, true, false));
    EXPECT_EQ(browse.m_filter.m_days.GetText(), Days({0, 1, 3}).GetText());
    EXPECT_FALSE(m_document->FillBrowseDays(&browse, false, true, false));
}

TEST_F(DocBrowseDaysTest, ASelectionAndTheTermsLimitTheDaysLookedAt)
{
    PlaceLessonOn(1, L"A");
    PlaceLessonOn(3, L"B");
    // Of the selection 0 and 3, day 0 has no lesson, so 3 remains. Without the limit the old list
    // of day 0 is replaced by 1 and 3.
    const struct BrowseDaysLimitCase {
        const char* what;
        CDataObjs selected;
        bool onlySelected;
        bool otherTerm;
        CDataObjs expected;
    } cases[] = {
        {"the selection", Days({0, 3}), true, false, Days({3})},
        {"an empty selection limits nothing", CDataObjs(), true, false, Days({1, 3})},
        {"the term of the days", Days({0}), false, false, Days({1, 3})},
        {"a term without the days", Days({0}), false, true, CDataObjs()},
    };
    CObjSemester& other = Take(Calendar().m_terms, new CObjSemester(), L"Y2");
    for (const BrowseDaysLimitCase& c : cases) {
        // Set anew in each round, since the call before has overwritten the list.
        browse.m_filter.m_days = c.selected;
        browse.m_filter.m_terms = CDataObjs(c.otherTerm ? other.m_selfRef : term->m_selfRef);
        m_document->FillBrowseDays(&browse, false, false, c.onlySelected);
        EXPECT_EQ(browse.m_filter.m_days.GetText(), c.expected.GetText()) << c.what;
    }
}

}  // namespace
}  // namespace test

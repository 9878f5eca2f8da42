// The lessons of activities that the activities list drags and shows, made on the sample: those still to
// place on the tab unless every one is placed, numbered per activity or across a set placed one after
// another, as long as the activity's lessons, with the activity's choice lists.
#include "tests/views/TestSampleWeek.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfos.h"
#include "model/institution/ObjSchool.h"
#include "tests/support/ScopedValue.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace test {
namespace {

// Calls MakeActivityLessons on a copy of the sample opened anew for each test and checks the chain
// of lessons it returns. The helper that flattens a chain into strings lets one comparison cover
// which lessons came, their order and their numbers. The other helpers hand out live objects of
// the opened timetable, whose quantity, set type or list flags a test changes before it asks for
// the lessons again. The expected values therefore rest on the sample's own activities and on
// those changes.
class VantorViewActivityLessonsTest : public SampleWeekTest {
protected:
    // Each lesson as "activity:number" in the chain's order.
    static std::vector<std::string> Lessons(const CSchedCellPtr& chain)
    {
        // An activity with a single lesson has the number 0, as in "A9:0"; several lessons count
        // from 1, as in "A1:1" to "A1:5".
        std::vector<std::string> lessons;
        for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next)
            lessons.push_back(std::string(CStringA(cell->m_activity.m_pObj->m_strId)) + ":" +
                              std::to_string(cell->m_time.m_obj.m_qty));
        return lessons;
    }
    CObjActivity& Activity(const wchar_t* id) const
    {
        auto* const activity = dynamic_cast<CObjActivity*>(Obj(id).m_pObj);
        EXPECT_NE(activity, nullptr) << "the sample's activity " << CStringA(id);
        return *activity;
    }
    // The first set of the sample with two activities.
    CObjSet* FindPairSet() const
    {
        CObjs* const sets = m_view->GetDoc()->GetSchool()->GetObjs(kKindSet);
        // GetNext moves the position on before the set is judged, so a skipped set cannot stall
        // the loop; without a collection of sets it does not run.
        for (POSITION at = sets != nullptr ? sets->m_list.GetHeadPosition() : nullptr; at != nullptr;) {
            auto* const set = dynamic_cast<CObjSet*>(sets->m_list.GetNext(at));
            // The set's type is not looked at, since the caller puts its own type in place.
            if (set != nullptr && !set->IsDeleted() && set->m_children.GetCount() == 2)
                return set;
        }
        return nullptr;
    }
};

// In the sample's first class week A1 (five single lessons) and A9 (one) are placed; A2 has four to place.
TEST_F(VantorViewActivityLessonsTest, ADragTakesTheLessonsStillToPlaceOrEveryLessonWhenAllArePlaced)
{
    using Names = std::vector<std::string>;
    const CDataObjs placed = Objs({L"A1", L"A9"});
    const Names all = {"A1:1", "A1:2", "A1:3", "A1:4", "A1:5", "A9:0"};
    // True asks for the lessons still to place; none is left here, so the result is the same full
    // chain as with false.
    EXPECT_EQ(Lessons(m_view->MakeActivityLessons(placed, true)), all);
    EXPECT_EQ(Lessons(m_view->MakeActivityLessons(placed, false)), all);

    const CDataObjs mixed = Objs({L"A1", L"A2"});
    // One activity with lessons to place is enough to keep the placed A1 out.
    EXPECT_EQ(Lessons(m_view->MakeActivityLessons(mixed, true)), (Names{"A2:1", "A2:2", "A2:3", "A2:4"}));
    // Five lessons of A1 and four of A2, placed or not.
    EXPECT_EQ(m_view->MakeActivityLessons(mixed, false).GetCount(false), 9);
}

TEST_F(VantorViewActivityLessonsTest, EachLessonStartsAtZeroAndLastsTheActivitysLength)
{
    const CSchedCellPtr lessons = m_view->MakeActivityLessons(Objs({L"A3", L"A9"}), false);
    ASSERT_EQ(Lessons(lessons), (std::vector<std::string>{"A3:0", "A9:0"})) << "A3 is one double lesson";
    const CObjPropertyInfos& schema = m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity)->m_infos;
    ASSERT_TRUE(schema.IsEnabled(kPropLengthText));
    EXPECT_EQ(lessons.GetFirst()->m_time.m_start, 0);
    EXPECT_EQ(lessons.GetFirst()->m_time.GetLength(), 2) << "two periods";
    EXPECT_EQ(lessons.GetFirst()->m_next->m_time.GetLength(), 1);

    // A quantity of three single periods: three lessons numbered from 1.
    const ScopedValue quantity(Activity(L"A9").m_quantity, 3);
    // With more than one lesson the number changes from 0 to a count from 1.
    EXPECT_EQ(Lessons(m_view->MakeActivityLessons(Objs({L"A9"}), false)), (std::vector<std::string>{"A9:1", "A9:2", "A9:3"}));
}

TEST_F(VantorViewActivityLessonsTest, TheActivitiesOfASetPlacedOneAfterAnotherCountOnAcrossTheSetAndComeOnce)
{
    CObjSet* const set = FindPairSet();
    ASSERT_NE(set, nullptr);
    CObj* const first = set->m_children.GetAt(0).m_pObj;
    CDataObjs given;
    given.Add(CDataObj(set));
    // The first member now comes twice, by itself and through its set.
    given.Add(CDataObj(first));
    // Counted under the set's own type, as the measure for the count after the type changes.
    const int lessons = m_view->MakeActivityLessons(given, false).GetCount(false);
    ASSERT_GE(lessons, 2);

    const ScopedValue successive(set->m_setType, static_cast<int>(CObjSet::SET_SUCCESSIVE));
    const CSchedCellPtr numbered = m_view->MakeActivityLessons(given, false);
    ASSERT_EQ(numbered.GetCount(false), lessons) << "the set's activity given as well comes once";
    std::vector<int> numbers;
    std::set<const CObj*> activities;
    for (const CSchedCell* cell = numbered.GetFirst(); cell != nullptr; cell = cell->m_next) {
        numbers.push_back(cell->m_time.m_obj.m_qty);
        activities.insert(cell->m_activity.m_pObj);
    }
    EXPECT_EQ(activities.size(), 2U) << "both activities of the set";
    // Sorted because the chain's order is not at issue. Four lessons must give 1, 2, 3, 4;
    // numbering per activity, such as 1, 2, 1, 2, would fail at the second place.
    std::ranges::sort(numbers);
    for (int index = 0; index < lessons; ++index)
        EXPECT_EQ(numbers[static_cast<std::size_t>(index)], index + 1);
}

TEST_F(VantorViewActivityLessonsTest, AnActivityWithoutResourcesMakesNoLessonAndAChoiceListGoesWithEachLesson)
{
    // Belongs to no timetable and is owned here; declared before the list that refers to it, so it
    // outlives that list.
    const std::unique_ptr<CObj> lone = CObj::CreateObj(kKindActivity);
    CDataObjs given;
    given.Add(CDataObj(lone.get()));
    EXPECT_TRUE(m_view->MakeActivityLessons(given, false).IsEmpty());

    CObjActivity& activity = Activity(L"A9");
    // With no rooms, the comparison below could hold between two empty lists.
    ASSERT_FALSE(activity.m_rooms.IsEmpty());
    const WORD flags = activity.m_rooms.GetFlags();
    activity.m_rooms.SetFlags(static_cast<WORD>(flags | CObjActivity::kListChoice));
    const CSchedCellPtr lessons = m_view->MakeActivityLessons(Objs({L"A9"}), false);
    // Put back before the assertions, as a failing ASSERT leaves the test at once.
    activity.m_rooms.SetFlags(flags);
    ASSERT_TRUE(lessons.IsSingle());
    EXPECT_TRUE(lessons.GetFirst()->GetChoices(kKindRoom) == activity.m_rooms);
    // The flag was set on the rooms alone, so the teachers come with no choices.
    EXPECT_TRUE(lessons.GetFirst()->GetChoices(kKindTeacher).IsEmpty());
}

}  // namespace
}  // namespace test

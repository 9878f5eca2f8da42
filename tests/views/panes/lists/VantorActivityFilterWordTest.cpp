/*
 * Checks which activities pass a given filter word and how the curricular type names are derived.
 * The fixture builds five activities: a plain one and four that each add a single trait, namely a
 * type, a day of recurrence or a term. The table test sends them through Passes with a word, the
 * shown terms and the shown days, and compares the answers as a text of 1 and 0 in the fixture's
 * order.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/ObjSemester.h"
#include "tests/document/TestDocTimetable.h"
#include "tests/model/TestTypeLists.h"
#include "views/panes/lists/PaneListOperations.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// The Activities pane's filter word as the filter job applies it to one activity, on the list's thread.
class ActivityFilterWord : public DocTimetableTest {
protected:
    ActivityFilterWord()
    {
        // With a quantity of 1 and nothing placed, an activity counts as not fully scheduled,
        // which the scheduling entries of the word depend on.
        for (CObjActivity* activity : {plain, club, pause, recurring, termed})
            activity->m_quantity = 1;
        club->SetTypesText(L"Club");
        pause->SetTypesText(L"Break");
        recurring->m_occurrence.m_days.Add(days[0]->m_selfRef);
        termed->m_occurrence.m_terms.Add(term->m_selfRef);
        otherTerm = &Take(Calendar().m_terms, new CObjSemester(), L"Z");
    }
    bool Passes(CObjActivity& activity, int word, const CDataObjs& terms, const CDataObjs& days)
    {
        // The other arguments are the same for all cases, so the word, terms and days alone
        // explain a difference between two results.
        return activity.PassesFilter(word, nullptr, terms, days, false, nullptr,
                                     ActivitiesListOperation::kScheduledQuantity);
    }

    const TestTypeLists types{L"Club", L"Break"};
    CObjActivity* plain = &AddLesson(L"Plain", false, 0);
    CObjActivity* club = &AddLesson(L"Club", false, 0);    // extracurricular
    CObjActivity* pause = &AddLesson(L"Pause", false, 0);  // not for scheduling
    CObjActivity* recurring = &AddLesson(L"OnD1", false, 0);
    CObjActivity* termed = &AddLesson(L"InY", false, 0);
    CObjSemester* otherTerm = nullptr;
};

TEST_F(ActivityFilterWord, EachRuleOfTheWord)
{
    const CDataObjs none;
    const CDataObjs firstDay(days[0]->m_selfRef);
    const CDataObjs secondDay(days[1]->m_selfRef);
    const CDataObjs otherTerms(otherTerm->m_selfRef);
    struct Case {
        const char* name;
        int word;
        // These are references, so the sets must be named locals that outlive the table.
        const CDataObjs& terms;
        const CDataObjs& days;
        // Plain, Club, Pause, OnD1, InY; none is scheduled.
        const wchar_t* passes;
    };
    // In this table Pause passes only where the low three bits of the word are all set (0xFF,
    // 0x7F) or all clear (0xF8). With 0xEB they are 3, so it fails whatever the day. For the
    // second day 0xEB also drops OnD1, and 0xF3 gives the reverse: OnD1 alone passes, as the
    // others recur on that day.
    for (const Case& c : {
             Case{"no filter", 0xFF, otherTerms, secondDay, L"11111"},
             Case{"every entry but All Terms", 0x7F, none, none, L"11111"},
             Case{"every entry but All Terms, another term", 0x7F, otherTerms, none, L"11110"},
             Case{"Curricular unchecked", 0xDB, none, none, L"01000"},
             Case{"Extracurricular unchecked", 0xBB, none, none, L"10011"},
             Case{"Fully scheduled only", 0xF9, none, none, L"00000"},
             Case{"Not fully scheduled only", 0xFA, none, none, L"11011"},
             Case{"neither scheduling entry", 0xF8, none, none, L"11111"},
             // An activity without a time range recurs on every day.
             Case{"recurring on the shown day", 0xEB, none, firstDay, L"11011"},
             Case{"recurring, another day", 0xEB, none, secondDay, L"11001"},
             Case{"not recurring on the shown day", 0xF3, none, firstDay, L"00000"},
             Case{"not recurring, another day", 0xF3, none, secondDay, L"00010"},
             Case{"recurrence without shown days", 0xEB, none, none, L"11011"},
         }) {
        SCOPED_TRACE(c.name);
        CString passed;
        for (CObjActivity* activity : {plain, club, pause, recurring, termed})
            passed += Passes(*activity, c.word, c.terms, c.days) ? L'1' : L'0';
        EXPECT_STREQ(passed, c.passes);
    }
}

TEST_F(ActivityFilterWord, TheCurricularTypesAreThePossibleTypesNotListedAsExtracurricular)
{
    CObjs& activities = *School().GetObjs(kKindActivity);
    CObjPropertyInfo* types = activities.m_infos.Find(kPropActivityTypes);
    ASSERT_NE(types, nullptr);
    // Club drops out because the fixture lists it as extracurricular. Break stays, although it is
    // not for scheduling, and the order of the text is kept.
    types->SetPossibleValuesText(L"Lesson, Club, Lab, Break");
    EXPECT_STREQ(CObjActivity::GetCurricularTypeNames(activities), L"Lesson, Lab, Break");
    types->SetPossibleValuesText(L"Club");
    EXPECT_STREQ(CObjActivity::GetCurricularTypeNames(activities), L"");
}

}  // namespace
}  // namespace test

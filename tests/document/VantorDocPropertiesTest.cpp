// Property changes whose effect reaches beyond one value, each in a step that undo and redo take back
// and give again: participants, the activities an object takes part in, enrolment, period times, the
// institution's online mode and department, custom properties.

#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjStudent.h"
#include "model/Objs.h"
#include "model/collections/ObjsLessons.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedCellPtr.h"
#include "tests/document/TestDocEdits.h"

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

class DocPropertiesTest : public DocEditsTest {
protected:
    static CDataObjs Refs(std::initializer_list<CObj*> objs)
    {
        CDataObjs refs;
        for (CObj* obj : objs)
            refs.Add(obj->m_selfRef);
        return refs;
    }
    CObjLesson& AddPeriod(int start, int end)
    {
        auto& periods = *static_cast<CObjsLessons*>(School().GetObjs(kKindPeriod));
        auto& scale = Take(periods.m_timeScales, new CObjObjectLessons(), L"S");
        auto& list = Take(periods.m_lists, new CObjDayLessons(scale.m_selfRef), L"L");
        auto& period = Take(periods, new CObjLesson(list.m_selfRef), L"P1");
        period.m_start = start;
        period.m_end = end;
        return period;
    }
    bool IsRowEnabled(int kind, int propId) { return School().GetObjs(kind)->m_infos.Find(propId)->m_bEnabled; }
};

TEST_F(DocPropertiesTest, TeachersAreAddedToThoseAnActivityHasOrReplaceThem)
{
    CObj& first = AddObject(kKindTeacher, L"T1");
    CObj& second = AddObject(kKindTeacher, L"T2");
    for (const bool add : {false, true}) {
        CObjActivity& activity = AddActivity(add ? L"A2" : L"A1", {&first});
        const CObjProperty teachers(kPropActivityTeachers, CObjPropertyValue(Refs({&second})));
        ExpectUndoRedoRoundTrip([&] { m_document->SetActivityProperty(activity.m_selfRef, &teachers, add); });
        EXPECT_EQ(activity.GetRefs(kKindTeacher), add ? Refs({&first, &second}) : Refs({&second})) << "add " << add;
    }
}

TEST_F(DocPropertiesTest, TextsAndOtherPropertiesOfAnActivityGoToTheirSetters)
{
    CObjActivity& activity = AddActivity(L"A1", {&AddObject(kKindTeacher, L"T1")});
    const CObjProperty length(kPropLengthText, CObjPropertyValue(L"2"));
    const CObjProperty name(kPropName, CObjPropertyValue(L"Maths"));
    ExpectUndoRedoRoundTrip([&] {
        m_document->SetActivityProperty(activity.m_selfRef, &length, false);
        m_document->SetActivityProperty(activity.m_selfRef, &name, false);
        m_document->SetActivityText(activity.m_selfRef, kPropName, L"ignored");
    });
    EXPECT_EQ(activity.GetLengthText(), CString(L"2"));
    EXPECT_EQ(activity.m_strName, CString(L"Maths"));
}

TEST_F(DocPropertiesTest, MovingTheCellsPlacesThemAgainWithTheNewParticipants)
{
    CObj& old = AddObject(kKindTeacher, L"T1");
    CObj& joined = AddObject(kKindTeacher, L"T2");
    CObjActivity& activity = AddActivity(L"A1", {&old});
    Place(activity, 480, 525, CSchedCell::kFixated);
    // Without moving them, the cells wait for the step's end to follow.
    ASSERT_TRUE(Edit([&] { m_document->SetActivityRefs(activity.m_selfRef, kKindTeacher, Refs({&joined}), false, false); }));
    EXPECT_TRUE(CellsOf(joined).IsEmpty());
    m_document->GetUndo().UndoLastStep();
    ASSERT_EQ(activity.GetRefs(kKindTeacher), Refs({&old}));

    ASSERT_TRUE(Edit([&] { m_document->SetActivityRefs(activity.m_selfRef, kKindTeacher, Refs({&joined}), false, true); }));
    EXPECT_EQ(activity.GetRefs(kKindTeacher), Refs({&joined}));
    EXPECT_EQ(CellsOf(activity).GetCount(false), 1);
    ASSERT_EQ(CellsOf(joined).GetCount(false), 1);  // placed again, as fixated as it was
    EXPECT_TRUE(CellsOf(joined).GetFirst()->IsFixated());
    EXPECT_TRUE(CellsOf(old).IsEmpty());

    // Kinds that are no participants change nothing.
    EXPECT_FALSE(Edit([&] { m_document->SetActivityRefs(activity.m_selfRef, kKindPeriod, Refs({&old}), false, true); }));
}

TEST_F(DocPropertiesTest, AnObjectTakesPartInExactlyTheActivitiesGiven)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CObj& other = AddObject(kKindTeacher, L"T2");
    CObjActivity& left = AddActivity(L"A1", {&teacher, &other});
    CObjActivity& joined = AddActivity(L"A2", {&other});
    CObjActivity& kept = AddActivity(L"A3", {&teacher});

    // Its current list changes nothing.
    const std::string before = Snapshot();
    const CDataObjs current = Refs({&left, &kept});
    EXPECT_FALSE(Edit([&] { m_document->SetObjectActivities(teacher.m_selfRef, &current, false, false); }));
    EXPECT_EQ(Snapshot(), before);

    for (const bool onlyParticipant : {false, true}) {
        const CDataObjs wanted = Refs({&joined, &kept});
        ExpectUndoRedoRoundTrip(
            [&] { m_document->SetObjectActivities(teacher.m_selfRef, &wanted, onlyParticipant, false); });
        EXPECT_EQ(left.GetRefs(kKindTeacher), Refs({&other}));
        EXPECT_EQ(joined.GetRefs(kKindTeacher), onlyParticipant ? Refs({&teacher}) : Refs({&teacher, &other}))
            << "onlyParticipant " << onlyParticipant;
        EXPECT_EQ(kept.GetRefs(kKindTeacher), Refs({&teacher}));
        m_document->GetUndo().UndoLastStep();
    }
}

TEST_F(DocPropertiesTest, AStudentsEnrolmentIsReplacedAndMarksItsPartModified)
{
    auto& student = static_cast<CObjStudent&>(AddObject(kKindStudent, L"S1"));
    CObj& group = AddObject(kKindGroup, L"G1");
    const CDataObjs enrolment = Refs({&group});
    m_document->SetModified(CVantorDoc::kPartElectives, 0);
    const std::string before = Snapshot();
    ASSERT_TRUE(Edit([&] { m_document->SetStudentEnrolment(student.m_selfRef, &enrolment); }));
    CObjProperty value;
    EXPECT_EQ(student.GetPropertyValue(value, kPropStudentElectives).GetRefs(), enrolment);
    EXPECT_NE(m_document->IsModified(CVantorDoc::kPartElectives), 0);
    m_document->GetUndo().UndoLastStep();
    ExpectSameState(Snapshot(), before, "undone");
}

TEST_F(DocPropertiesTest, APeriodThatWouldEndBeforeItStartsLosesItsOtherTime)
{
    const struct PeriodTimesCase {
        int firstId;
        int firstValue;
        int secondValue;  // -2: a single time
        int start;
        int end;
    } cases[] = {
        {kPropPeriodStartTime, 540, -2, 540, -1},  // at the end
        {kPropPeriodStartTime, 600, -2, 600, -1},  // after it
        {kPropPeriodStartTime, 500, -2, 500, 540},
        {kPropPeriodEndTime, 400, -2, -1, 400},
        {kPropPeriodStartTime, 600, 550, 600, 550},  // both given: nothing is cleared
    };
    for (const PeriodTimesCase& c : cases) {
        CObjLesson& period = AddPeriod(480, 540);
        const CObjProperty first(c.firstId, CObjPropertyValue(c.firstValue));
        const CObjProperty second(kPropPeriodEndTime, CObjPropertyValue(c.secondValue));
        ExpectUndoRedoRoundTrip(
            [&] { m_document->SetPeriodTimes(&period, &first, c.secondValue == -2 ? nullptr : &second); });
        EXPECT_EQ(period.m_start, c.start) << c.firstId << " " << c.firstValue;
        EXPECT_EQ(period.m_end, c.end) << c.firstId << " " << c.firstValue;
        m_document->GetUndo().UndoLastStep();
        period.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    }
}

TEST_F(DocPropertiesTest, OnlineModeTwoShowsTheOnlineColumnsAndOtherModesHideThem)
{
    for (const int mode : {2, 1}) {
        ExpectUndoRedoRoundTrip([&] { m_document->SetOnlineMode(mode); });
        EXPECT_EQ(School().m_online, mode);
        for (const auto& [kind, propId] : {std::pair{kKindActivity, kPropActivityOnline},
                                           std::pair{kKindPeriod, kPropPeriodOnline},
                                           std::pair{kKindStudent, kPropStudentOnline},
                                           std::pair{kKindRoom, kPropLocationType}})
            EXPECT_EQ(IsRowEnabled(kind, propId), mode == 2) << "mode " << mode << " property " << propId;
    }
}

TEST_F(DocPropertiesTest, CustomPropertiesTakeTheNextIdsAndTheirTags)
{
    CObjPropertyInfo* first = nullptr;
    ASSERT_TRUE(Edit([&] { first = m_document->NewCustomProperty(kKindTeacher, L"Property"); }));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPropertyId(), kPropFirstExtra + 1);
    // Undo takes the row back as deleted, and redo gives it again.
    m_document->GetUndo().UndoLastStep();
    EXPECT_TRUE(first->IsDeleted());
    m_document->GetUndo().RedoLastStep();
    EXPECT_FALSE(first->IsDeleted());
    CObjPropertyInfo* second = m_document->NewCustomProperty(kKindTeacher, L"Other");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetPropertyId(), first->GetPropertyId() + 1);
    EXPECT_EQ(second->m_strAttr, CString(L"p2"));
    CObjs& teachers = *School().GetObjs(kKindTeacher);
    ASSERT_EQ(teachers.m_infos.Find(kPropFirstExtra + 1), teachers.m_infos.FindByAttribute(L"p1"));
    EXPECT_EQ(teachers.m_infos.Find(kPropFirstExtra + 1)->m_strCaption, CString(L"Property"));
    EXPECT_TRUE(teachers.m_bSchemaChanged);
    // A kind without a collection gets none.
    EXPECT_EQ(m_document->NewCustomProperty(kKindConflict, L"None"), nullptr);
}

TEST_F(DocPropertiesTest, TheCurrentDepartmentIsKept)
{
    m_document->SetCurrentDepartment(L"North");
    EXPECT_EQ(School().GetCurrentDepartment(), CString(L"North"));
}

}  // namespace
}  // namespace test

/*
 * Turns one column of one object into a text, a sort value and a percentage.
 * FormatObjectQuantities settles which filter and object set to count in, Answer picks the
 * counting by property id, and the helpers hand back a CQuantityAnswer that is cleaned up and
 * written out in one place. The request carries the settled selection down to the helpers, so none
 * of them looks up the browse itself. The view class at the end offers the same texts through
 * CObjQuantityView, and between calls nothing is kept but that one stateless object.
 */
#include "quantities/ObjectQuantities.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/DataObjStr.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjMemberLinks.h"
#include "model/ObjProperty.h"
#include "model/ObjSet.h"
#include "model/ObjStudent.h"
#include "model/ObjSubject.h"
#include "model/Objs.h"
#include "model/SchedFilter.h"
#include "model/quantities/ObjQuantity.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjQuantityView.h"
#include "quantities/QuantityBrowseFilter.h"
#include "schedule/SchedSchedules.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// What a column's counting operation answers, before the text takes the percentage.
struct CQuantityAnswer {
    CString text;
    int value = 0;
    // Stays at no bar unless a counting operation or a helper writes another percentage.
    int percent = kQuantityNoPercent;
};

// The selection a quantity counts in, and how its texts are made.
struct CQuantityRequest {
    // The references are borrowed: a request lives for one call of Answer, and the filter and
    // objects behind it must outlive that call.
    const CDataObjs& terms;
    const CDataObjs& objects;
    const CSchedFilter& filter;
    int countingMode;
    int textPropId;
    bool showPlan;
    // May be null. Only the resource and time columns pass it on to the object's operation.
    CObjProperty* value;
};

// Tested by membership, not as a range, and the property id goes on to the object unchanged,
// unlike the resource columns, whose id becomes a kind.
constexpr std::array kTimeColumns = {kPropDays,        kPropPeriods,   kPropWeeks,   kPropTerms,
                                     kPropOccurrences, kPropWeekdays,  kPropStartTime, kPropEndTime,
                                     kPropFromDate,    kPropToDate};

// The teacher roles of the last three resource columns.
constexpr int kRoleColumnOffset = kPropMainTeachers - kKindMainTeachers;

// The value is handed in because it is not always the list's length: the terms column passes 0.
CQuantityAnswer NameList(const CDataObjs& objects, int textPropId, int value)
{
    return {objects.Format(CObjTextFormat().SetPropIds(textPropId, kPropName)), value};
}

// A missing institution or student collection reads as "not per term". The object must belong to a
// collection, since m_pObjs is followed untested; Answer checks that before it comes here.
bool EnrolsPerTerm(const CObj& obj)
{
    CObjInstitution* school = obj.m_pObjs->m_pSchool;
    CObjs* students = school != nullptr ? school->GetObjs(kKindStudent) : nullptr;
    // The setting is reached by property id as an untyped pointer, so the cast holds only while
    // that property is a bool.
    const auto* perTerm =
        students != nullptr ? static_cast<const bool*>(students->GetMemberPtr(kPropSubjectsPerTerm)) : nullptr;
    return perTerm != nullptr && *perTerm;
}

// Per term only the terms' own lists count, each student once. Looked up, not made: the callers read.
CDataObjs SubjectStudents(const CObjSubject& subject, const CDataObjs& terms)
{
    if (!EnrolsPerTerm(subject))
        return subject.m_students;
    CDataObjs students;
    for (int i = 0; i < terms.GetCount(); ++i) {
        // A term without a list of its own is skipped. With A and B in the first term and B and C
        // in the second, the second adds only C, and the count is 3. With no terms at all the
        // result is empty.
        if (const CDataObjs* ofTerm = subject.m_termStudents.Lookup(*terms.GetPtrAt(i)))
            students.AddArray(ObjsMissingFrom(students, *ofTerm));
    }
    return students;
}

CDataObjs StudentSubjects(CObjStudent& student, const CDataObjs& terms)
{
    // Without a term the general subjects stand alone.
    if (terms.IsEmpty())
        return student.m_subjects;
    CDataObjs subjects;
    student.GetTermSubjects(terms, subjects);
    return subjects;
}

// The figure of the quantity that a text in the unit shows: the count in unit 0 (and -1), else the
// minutes.
int FigureOf(const CObjQuantity& quantity, int unit)
{
    return unit <= 0 ? quantity.m_count : quantity.m_minutes;
}

// The cells' statistics that the activity's columns read come from its schedule data.
void MakeScheduleData(const CObjActivity& activity)
{
    // Called for its effect, the object it returns is not used. Without a current document nothing
    // is made.
    if (CVantorDoc* document = GetCurrentDoc())
        document->GetSchedules().GetSchedObject(activity.m_selfRef, true);
}

// Text and number come back together in a CDataObjStr, while the percentage is written straight
// into the answer. An object that is neither an activity nor a set leaves the text empty, which
// the caller turns into the empty answer.
CQuantityAnswer ResourceColumn(CObj& obj, int kind, const CQuantityRequest& request)
{
    CDataObjStr text;
    CQuantityAnswer answer;
    if (auto* activity = dynamic_cast<CObjActivity*>(&obj)) {
        // Must come before the columns are read, as they draw on the data made here.
        MakeScheduleData(*activity);
        activity->GetScheduledRefs(request.showPlan, request.terms, request.objects, kind, &text, nullptr,
                                   &answer.percent, request.countingMode, request.textPropId, request.value);
    } else if (auto* set = dynamic_cast<CObjSet*>(&obj)) {
        set->GetScheduledRefs(request.showPlan, request.terms, request.objects, kind, &text, nullptr, &answer.percent,
                              request.countingMode, request.textPropId, request.value);
    }
    answer.text = text.m_strText;
    answer.value = text.m_number;
    return answer;
}

// The counterpart of ResourceColumn for times: the operation is told a property id where the other
// is told a kind.
CQuantityAnswer TimeColumn(CObj& obj, int propId, const CQuantityRequest& request)
{
    CDataObjStr text;
    CQuantityAnswer answer;
    if (auto* activity = dynamic_cast<CObjActivity*>(&obj)) {
        activity->GetScheduledValue(request.showPlan, request.terms, request.objects, propId, &text, &answer.percent,
                                    request.countingMode, request.textPropId, request.value);
    } else if (auto* set = dynamic_cast<CObjSet*>(&obj)) {
        set->GetScheduledValue(request.showPlan, request.terms, request.objects, propId, &text, &answer.percent,
                               request.countingMode, request.textPropId, request.value);
    }
    answer.text = text.m_strText;
    answer.value = text.m_number;
    return answer;
}

// "E/R" of R required, else the activities the student is listed in, without a bar.
CQuantityAnswer Enrolments(CObjStudent& student, const CSchedFilter& filter)
{
    // Both stay 0 without a current document, which leads to the plain count of listed activities
    // below.
    int required = 0;
    int enrolled = 0;
    if (CVantorDoc* document = GetCurrentDoc())
        document->CountStudentEnrolments(student, filter, required, enrolled);
    CQuantityAnswer answer;
    // Also keeps the division below from meeting a zero.
    if (required >= 1) {
        answer.text.Format(L"%d/%d", enrolled, required);
        // The required count fills the high 16 bits, so sorting goes by it first and by the
        // enrolled count among equals. With 3 enrolled of 5 required the text is "3/5", the value
        // 5 * 65536 + 3 = 327683 and the percentage 60.
        answer.value = static_cast<int>(static_cast<unsigned>(required) << 16 | static_cast<unsigned>(enrolled));
        answer.percent = enrolled * 100 / required;
        return answer;
    }
    const int listed = student.m_activities.GetCount() + student.m_activitiesTagged.GetCount();
    answer.text.Format(L"%d", listed);
    answer.value = listed;
    answer.percent = kQuantityNothingRequired;
    return answer;
}

// "N (M|F)": the students counted over those the cells of the selection took (the plan where they
// tell nothing), against the maximum or else against all the activity's students.
CQuantityAnswer ActivityStudents(CObjActivity& activity, const CQuantityRequest& request)
{
    MakeScheduleData(activity);
    CDataObjs taken;
    // Asks for the students as objects and not as a text, so the text argument is null and taken
    // is filled instead. The plan is always allowed here, whatever the request's showPlan says.
    activity.GetScheduledRefs(true, request.terms, request.objects, kKindStudent, nullptr, &taken, nullptr,
                              request.countingMode, request.textPropId, nullptr);
    const int counted = activity.CollectPersons(kKindStudent, &taken);
    const int male = activity.CountPersons(kKindStudent, 1, &taken);
    const int female = activity.CountPersons(kKindStudent, 2, &taken);
    CQuantityAnswer answer;
    // The bracket is left out when neither group has anyone. With 24 counted, 13 and 11 of them in
    // the two groups, the text is "24 (13|11)".
    if (male != 0 || female != 0)
        answer.text.Format(L"%d (%d|%d)", counted, male, female);
    else
        answer.text.Format(L"%d", counted);
    // A maximum of 30 with 24 counted gives 80, and 33 counted gives 110, as nothing caps the
    // share. Without a maximum there is nothing to divide by, so the percentage only tells whether
    // everyone was counted.
    if (activity.m_maxStudents != 0)
        answer.percent = counted * 100 / activity.m_maxStudents;
    else
        answer.percent = counted == activity.CollectPersons(kKindStudent, nullptr) ? kQuantityNothingRequired
                                                                                    : kQuantityPartCounted;
    return answer;
}

// Cases that return make their whole answer themselves. Cases that break have filled quantity and
// share the last lines, which take the sort value from it in the chosen unit.
CQuantityAnswer Answer(CObj& obj, int propId, const CQuantityRequest& request)
{
    CQuantityAnswer answer;
    CObjQuantity quantity;
    // The object's own unit, which the planned total and the unassigned quantity replace with
    // theirs.
    int unit = obj.GetQuantityUnit();
    switch (propId) {
    case kPropSubjectStudents: {
        const auto* subject = dynamic_cast<const CObjSubject*>(&obj);
        // The collection is tested as well because the per-term setting is read through it.
        if (subject == nullptr || subject->m_pObjs == nullptr)
            return answer;
        const CDataObjs students = SubjectStudents(*subject, request.terms);
        return NameList(students, request.textPropId, students.GetCount());
    }
    case kPropStudentSubjects: {
        auto* student = dynamic_cast<CObjStudent*>(&obj);
        if (student == nullptr || student->m_pObjs == nullptr)
            return answer;
        const CDataObjs subjects = StudentSubjects(*student, request.terms);
        return NameList(subjects, request.textPropId, subjects.GetCount());
    }
    case kPropStudentTerms:
        // Lists the selection's terms without looking at the object.
        return NameList(request.terms, request.textPropId, 0);
    case kPropTotalPlannedQty:
        obj.GetPlannedQuantity(quantity, request.terms, request.objects, &answer.text, -1, &answer.percent,
                               request.countingMode);
        // The same unit as was passed to the operation, so that FigureOf takes the count.
        unit = -1;
        break;
    case kPropScheduled:
    case kPropActivityScheduled: {
        CDataObjStr text;
        obj.GetScheduledQuantity(quantity, request.terms, request.objects, &text, nullptr, &answer.percent, nullptr,
                                 request.countingMode);
        // Only the text is taken over; the value comes from quantity, as for the other quantity
        // columns.
        answer.text = text.m_strText;
        break;
    }
    case kPropUnscheduled:
    case kPropActivityUnscheduled:
        obj.GetUnscheduledQuantity(quantity, request.terms, request.objects, &answer.text, nullptr, nullptr,
                                   &answer.percent, nullptr, request.countingMode);
        break;
    case kPropUnassignedQty:
        obj.GetUnassignedQuantity(quantity, request.terms, request.objects, &answer.text, &answer.percent,
                                  request.countingMode);
        // In minutes or as a count, as the maximum is.
        unit = quantity.m_minutes != 0 ? 1 : 0;
        break;
    case kPropStudentEnrolled: {
        auto* student = dynamic_cast<CObjStudent*>(&obj);
        return student != nullptr ? Enrolments(*student, request.filter) : answer;
    }
    case kPropActivityStudentsTotal: {
        auto* activity = dynamic_cast<CObjActivity*>(&obj);
        return activity != nullptr ? ActivityStudents(*activity, request) : answer;
    }
    default:
        // The distance from the first column is the kind: the first column asks for kind 0, the
        // next for kind 1. The property ids must therefore stay in the order of the kinds.
        if (propId >= kPropActivityTeachers && propId <= kPropActivitySubjects)
            return ResourceColumn(obj, propId - kPropActivityTeachers, request);
        // The offset turns kPropMainTeachers into kKindMainTeachers, and the ids after it into the
        // kinds that follow, so both runs must keep the same order.
        if (propId >= kPropMainTeachers && propId <= kPropObservers)
            return ResourceColumn(obj, propId - kRoleColumnOffset, request);
        if (std::ranges::find(kTimeColumns, propId) != kTimeColumns.end())
            return TimeColumn(obj, propId, request);
        // An unknown column gives the empty answer, not an error.
        return answer;
    }
    answer.value = FigureOf(quantity, unit);
    return answer;
}

// Stateless, so one answers every thread.
class CObjectQuantityView final : public CObjQuantityView {
public:
    CDataObjStr FormatObjectQuantities(CObj& obj, int propId, bool plainText, int countingMode,
                                       int textPropId) override
    {
        CDataObjStr result;
        // The leading colons are needed, since the method's own name hides the free function. Null
        // filter and objects mean the current browse, and the 1 allows the plan. The reference
        // that comes back is to the local result, which is copied on return.
        return ::FormatObjectQuantities(result, &obj, propId, plainText, nullptr, nullptr, countingMode, textPropId,
                                        1, nullptr, nullptr);
    }
    bool DrawObjectQuantities(CObj&, int, const CString&, CGrfxDC*, const RECT&, int) override { return false; }
};

CObjQuantityView* ObjectQuantityView()
{
    // Made at the first lookup and kept until the program ends, so the pointer stays good after
    // the lookup is removed.
    static CObjectQuantityView view;
    return &view;
}

}  // namespace

const CDataObjStr& FormatObjectQuantities(CDataObjStr& result, CObj* obj, int propId, bool plainText,
                                          const CSchedFilter* filter, const CDataObjs* objects, int countingMode,
                                          int textPropId, int option, int* percent, CObjProperty* value)
{
    // Cleared before anything can return, so that a result or percentage used again never keeps an
    // earlier column's answer.
    result = CDataObjStr();
    if (percent != nullptr)
        *percent = kQuantityNoPercent;
    // Declared out here because filter and objects may point into it until the end of the
    // function.
    std::optional<CSchedFilter> browse;
    // One lookup serves both. A caller that gives a filter but no objects keeps its own terms and
    // takes only the days from the browse; without a browse it gets the empty result.
    if (filter == nullptr || objects == nullptr) {
        browse = GetQuantityBrowseFilter();
        if (!browse.has_value())
            return result;
        if (filter == nullptr)
            filter = &*browse;
        if (objects == nullptr)
            objects = &browse->m_days;
    }
    // Set before the counting, because the object's operation may fill the same property.
    if (value != nullptr)
        value->SetPropertyId(propId);

    CQuantityAnswer answer;
    if (obj != nullptr)
        answer = Answer(*obj, propId,
                        {filter->m_terms, *objects, *filter, countingMode, textPropId, option != 0, value});
    // An empty text takes its value and percentage with it, so a column that shows nothing also
    // sorts as 0 and draws no bar.
    if (answer.text.IsEmpty())
        answer = CQuantityAnswer();
    // Enrolments is not given the property, so its text is stored here. An empty text is stored
    // too.
    if (value != nullptr && propId == kPropStudentEnrolled)
        value->SetOwnedValue(CObjPropertyValue(answer.text));
    if (percent != nullptr)
        *percent = answer.percent;

    result.m_strText = answer.text;
    // "3/5" with 60 becomes "3/5", a line feed and "60". The negative percentages are written the
    // same way, and an empty text stays empty without a line feed.
    if (!plainText && !answer.text.IsEmpty())
        result.m_strText.Format(L"%s\n%d", static_cast<LPCTSTR>(answer.text), answer.percent);
    result.m_number = answer.value;
    return result;
}

void InstallObjectQuantities()
{
    // Registers the function and not the object, so the view is not made until someone asks for
    // it.
    SetQuantityViewLookup(&ObjectQuantityView);
}

void RemoveObjectQuantities()
{
    SetQuantityViewLookup(nullptr);
}

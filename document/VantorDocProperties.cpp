#include "document/VantorDoc.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/ViewOperationCodes.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedCellPtr.h"

#include <memory>

namespace {

// The kinds of an activity's participants that SetActivityRefs changes.
bool IsParticipantKind(int kind)
{
    return (kind >= kKindTeacher && kind <= kKindLastResource) || kind == kKindStartRoom || kind == kKindEndRoom
        || (kind >= kKindMainTeachers && kind <= kKindObservers);
}

// The online property of each kind whose objects can be online.
struct OnlinePropertyRow {
    int kind;
    int propId;
};

constexpr OnlinePropertyRow kOnlinePropertyRows[] = {
    {kKindActivity, kPropActivityOnline},
    {kKindPeriod, kPropPeriodOnline},
    {kKindStudent, kPropStudentOnline},
    {kKindRoom, kPropLocationType},
};

constexpr int kOnlineModeShown = 2;

}  // namespace

void CVantorDoc::SetActivityProperty(const CDataObj& activity, const CObjProperty* value, bool add)
{
    if (activity.IsNull() || value == nullptr)
        return;
    const int propId = value->GetPropertyId();
    if (propId >= kPropLengthText && propId <= kPropQuantityText)
        SetActivityText(activity, propId, value->Format(g_DefaultTextFormat));
    else if (propId >= kPropActivityTeachers && propId <= kPropActivityTeachers + kKindLastResource)
        SetActivityRefs(activity, propId - kPropActivityTeachers, value->GetRefs(), add, false);
    else
        activity.m_pObj->SetPropertyValue(*value);
}

void CVantorDoc::SetActivityText(const CDataObj& activity, int propId, const CString& text)
{
    auto* changed = dynamic_cast<CObjActivity*>(activity.m_pObj);
    if (changed == nullptr)
        return;
    if (propId == kPropLengthText)
        changed->SetLengthText(text, false);
    else if (propId == kPropSpanText)
        changed->SetSpanText(text);
    else if (propId == kPropQuantityText)
        changed->SetQuantityText(text, false);
}

void CVantorDoc::SetActivityRefs(const CDataObj& activity, int kind, const CDataObjs& refs, bool add, bool moveCells)
{
    auto* changed = dynamic_cast<CObjActivity*>(activity.m_pObj);
    if (changed == nullptr || !IsParticipantKind(kind))
        return;
    CSchedCellPtr lifted;
    if (moveCells)
        RemoveObjectCells(changed, &lifted, CString(), true, nullptr);
    if (add)
        changed->AddRefs(kind, refs);
    else
        changed->ApplyRefs(kind, refs);
    if (moveCells && !lifted.IsEmpty())
        PlaceCells(lifted.GetFirst(), nullptr, false, false, nullptr, nullptr, nullptr);
}

void CVantorDoc::SetObjectActivities(const CDataObj& object, const CDataObjs* activities, bool onlyParticipant,
                                     bool moveCells)
{
    if (object.IsNull())
        return;
    const CDataObjs wanted = activities != nullptr ? *activities : CDataObjs();
    CObjProperty current;
    const CDataObjs taking = object.m_pObj->GetPropertyValue(current, kPropActivities).GetRefs();
    const int kind = object.m_pObj->m_kind;
    // The activities of the list that the other list lacks leave, or join, the object.
    const auto change = [&](const CDataObjs& list, const CDataObjs& other, bool join) {
        for (int i = 0; i < list.GetCount(); ++i) {
            const CDataObj& activity = *list.GetPtrAt(i);
            const auto* changed = dynamic_cast<CObjActivity*>(activity.m_pObj);
            if (changed == nullptr || other.Find(activity) >= 0)
                continue;
            CDataObjs refs = changed->GetRefs(kind);
            if (!join) {
                refs.Remove(object);
            } else {
                if (onlyParticipant)
                    refs.RemoveAll(true);
                refs.Add(object);
            }
            SetActivityRefs(activity, kind, refs, false, moveCells);
        }
    };
    change(taking, wanted, false);
    change(wanted, taking, true);
}

void CVantorDoc::SetStudentEnrolment(const CDataObj& student, const CDataObjs* enrolment)
{
    if (student.IsNull())
        return;
    const CDataObjs groups = enrolment != nullptr ? *enrolment : CDataObjs();
    student.m_pObj->SetPropertyValue(CObjProperty(kPropStudentElectives, CObjPropertyValue(groups)));
    MarkModified(kPartElectives);
}

void CVantorDoc::SetPeriodTimes(CObj* period, const CObjProperty* first, const CObjProperty* second)
{
    auto* lesson = dynamic_cast<CObjLesson*>(period);
    if (lesson == nullptr || first == nullptr)
        return;
    lesson->SetPropertyValue(*first);
    if (second != nullptr) {
        lesson->SetPropertyValue(*second);
        return;
    }
    const int propId = first->GetPropertyId();
    if (propId != kPropPeriodStartTime && propId != kPropPeriodEndTime)
        return;
    if (lesson->m_start == -1 || lesson->m_end == -1 || lesson->m_end > lesson->m_start)
        return;
    const int other = propId == kPropPeriodStartTime ? kPropPeriodEndTime : kPropPeriodStartTime;
    lesson->SetPropertyValue(CObjProperty(other, CObjPropertyValue(-1)));
}

void CVantorDoc::SetOnlineMode(int mode)
{
    if (m_pSchool == nullptr)
        return;
    m_pSchool->SetPropertyValue(CObjProperty(kPropSchoolOnline, CObjPropertyValue(mode)));
    const bool shown = mode == kOnlineModeShown;
    for (const OnlinePropertyRow& online : kOnlinePropertyRows) {
        const CObjs* objs = m_pSchool->GetObjs(online.kind);
        if (CObjPropertyInfo* row = objs != nullptr ? objs->m_infos.Find(online.propId) : nullptr)
            row->SetPropertyValue(CObjProperty(kPropEnabled, CObjPropertyValue(shown)));
    }
}

void CVantorDoc::SetCurrentDepartment(const CString& department)
{
    if (m_pSchool == nullptr)
        return;
    m_pSchool->SetCurrentDepartment(department);
    SendToViews(kOpDepartmentChanged);
}

CObjPropertyInfo* CVantorDoc::NewCustomProperty(int ownerKind, const CString& caption)
{
    CObjs* rows = m_pSchool != nullptr ? m_pSchool->GetObjs(kKindPropertyInfo) : nullptr;
    if (rows == nullptr || m_pSchool->GetObjs(ownerKind) == nullptr)
        return nullptr;
    const int propId = m_pSchool->NewPropertyId();
    CString tag;
    tag.Format(L"p%d", propId - kPropFirstExtra);
    auto row = std::make_unique<CObjPropertyInfo>(propId, ownerKind, tag, CDataStringID(), CString(), -1, 0, nullptr,
                                                  CString(), false);
    row->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(caption)));
    row->SetPropertyValue(CObjProperty(kPropXmlTag, CObjPropertyValue(tag)));
    CObjPropertyInfo* added = row.get();
    rows->Add(row.release(), false, nullptr, true);
    return added;
}

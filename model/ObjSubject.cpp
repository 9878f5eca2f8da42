/*
 * Keeps a subject's lists of students, teachers, rooms and other subjects in step with the
 * partners' own lists, and finds its types and levels. SetPropertyValue drops a value equal to the
 * present one and passes the others to the typed setters with the back-link on; those hand the
 * shared link helpers the partner's list and setter, so that the other side can follow. Types and
 * levels come and go as text. A subject without its own takes them from its parents, while a
 * change of types also reaches down through the children to their activities.
 */
#include "model/ObjSubject.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjActivity.h"
#include "model/ObjLinkedLists.h"
#include "model/ObjMemberLinks.h"
#include "model/ObjProperty.h"
#include "model/ObjRoom.h"
#include "model/ObjStudent.h"
#include "model/ObjSubjectTermLinks.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"

#include <set>
#include <vector>

CObjSubject::CObjSubject() : CObj(kKindSubject)
{
    // Subjects are left out of the overlap checks unless one is put in.
    m_checkConflicts = 0;
}

CString CObjSubject::GetTelegramChannel()
{
    return m_strTelegram;
}

void* CObjSubject::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropSubjectStudents:
        return &m_students;
    case kPropSubjectTeachers:
        return &m_teachers;
    case kPropSubjectMayNotOverlap:
        return &m_mayNotOverlap;
    case kPropSubjectRooms:
        return &m_rooms;
    case kPropSubjectTermStudents:
        return &m_termStudents;
    case kPropSubjectMaxStudents:
        return &m_maxStudents;
    case kPropTelegramChannel:
        return &m_strTelegram;
    default:
        return CObj::GetMemberPtr(propId);
    }
}

CObjProperty& CObjSubject::GetPropertyValue(CObjProperty& out, int propId)
{
    // GetMemberPtr has no case for the types and levels, so they are answered here, as the list
    // formatted to one text.
    if (propId != kPropSubjectTypes && propId != kPropSubjectLevels)
        return CObj::GetPropertyValue(out, propId);
    const CDataObjStrs& list = propId == kPropSubjectTypes ? m_types : m_levels;
    out = CObjProperty(propId, CObjPropertyValue(list.Format(g_DefaultTextFormat)));
    return out;
}

void CObjSubject::SetPropertyValue(CObjProperty value)
{
    const int propId = value.GetPropertyId();
    switch (propId) {
    case kPropSubjectTypes:
    case kPropSubjectLevels:
    case kPropSubjectStudents:
    case kPropSubjectTermStudents:
    case kPropSubjectTeachers:
    case kPropSubjectRooms:
    case kPropSubjectMayNotOverlap:
        // The ids that pass this first switch need a typed setter; the others leave for the base
        // before the comparison below is made.
        break;
    default:
        CObj::SetPropertyValue(value);
        return;
    }
    CObjProperty current;
    if (GetPropertyValue(current, propId).IsEqual(value))
        return;
    switch (propId) {
    case kPropSubjectTypes:
        SetTypes(value.Format(g_DefaultTextFormat));
        break;
    case kPropSubjectLevels:
        SetLevels(value.Format(g_DefaultTextFormat));
        break;
    case kPropSubjectStudents:
        SetStudents(value.GetRefs(), true);
        break;
    case kPropSubjectTermStudents: {
        // The students per term are a map of lists, not one list of references, so the whole map
        // is copied into a local first.
        CDataObjsMapObjs students;
        value.CopyValueTo(&students);
        SetStudentsPerTerm(students, true);
        break;
    }
    case kPropSubjectTeachers:
        SetTeachers(value.GetRefs(), true);
        break;
    case kPropSubjectRooms:
        SetRooms(value.GetRefs(), true);
        break;
    // Only kPropSubjectMayNotOverlap can arrive here, since the first switch lets through just the
    // ids handled in this one. An id added above without its own case here would overwrite the
    // overlap list.
    default:
        SetMayNotOverlap(value.GetRefs(), true);
        break;
    }
}

int CObjSubject::CompareSpecial(CObj* other)
{
    auto* subject = dynamic_cast<CObjSubject*>(other);
    if (subject == nullptr)
        return 0;
    CDataObjStrs mine;
    CDataObjStrs theirs;
    // Inherited types count too, so a subject without types sorts as its parents' types make it.
    CollectTypes(mine);
    subject->CollectTypes(theirs);
    // The first test on which the two differ decides. If only the other subject is of a
    // not-for-scheduling type, the result is -1 and the extracurricular test is not reached; if
    // both tests agree, it is 0.
    for (bool (*test)(const CDataObjStrs&) : {&CObjActivity::IsNotForSchedulingType, &CObjActivity::IsExtracurricularType}) {
        const bool own = test(mine);
        if (own != test(theirs))
            return own ? 1 : -1;
    }
    return 0;
}

void CObjSubject::SetStudents(const CDataObjs& students, bool backLink)
{
    SetLinkedList<CObjStudent>(*this, m_students, kPropSubjectStudents, kKindStudent, students, backLink,
                               &CObjStudent::m_subjects, &CObjStudent::SetSubjects);
}

void CObjSubject::SetStudentsPerTerm(const CDataObjsMapObjs& students, bool backLink)
{
    // With a null tree SetTermLinks moves no rows. It still records the old map, replaces it,
    // updates the partners and then tells the subject, in that order.
    SetTermLinks<CObjStudent>(*this, m_termStudents, kPropSubjectTermStudents, students, backLink, nullptr,
                              &CObjStudent::m_termSubjects, &CObjStudent::SetSubjectsPerTerm);
}

void CObjSubject::SetTeachers(const CDataObjs& teachers, bool backLink)
{
    SetLinkedList<CObjTeacher>(*this, m_teachers, kPropSubjectTeachers, kKindTeacher, teachers, backLink,
                               &CObjTeacher::m_subjects, &CObjTeacher::SetSubjects);
}

void CObjSubject::SetRooms(const CDataObjs& rooms, bool backLink)
{
    SetLinkedList<CObjRoom>(*this, m_rooms, kPropSubjectRooms, kKindRoom, rooms, backLink,
                            &CObjRoom::m_subjects, &CObjRoom::SetSubjects);
}

void CObjSubject::SetMayNotOverlap(const CDataObjs& subjects, bool backLink)
{
    // The subject's own entry is already in its new list, so it is passed over as a partner.
    SetLinkedList<CObjSubject>(*this, m_mayNotOverlap, kPropSubjectMayNotOverlap, kKindSubject, subjects, backLink,
                               &CObjSubject::m_mayNotOverlap, &CObjSubject::SetMayNotOverlap);
}

void CObjSubject::SetTypes(const CString& text)
{
    // Whether the activities of the subject and of its descendants are for scheduling may change with
    // its types: their planned quantities go out under the old types and back under the new ones.
    const std::vector<CObjActivity*> activities = CollectActivities();
    // Both passes use the list collected before the change, so each activity taken out is put back
    // once. They also run when the new text gives the same types and SetTextList returns early.
    for (CObjActivity* activity : activities)
        activity->UpdatePlannedQuantities(-1, false);
    SetTextList(m_types, kPropSubjectTypes, text);
    for (CObjActivity* activity : activities)
        activity->UpdatePlannedQuantities(-1, true);
}

std::vector<CObjActivity*> CObjSubject::CollectActivities()
{
    // One set guards the subjects and the other the activities. An activity listed by both a
    // subject and its child is met twice but added once; otherwise SetTypes would move its
    // quantities twice.
    std::set<const CObj*> visited{this};
    std::set<CObjActivity*> seen;
    std::vector<CObjActivity*> activities;
    std::vector<CObj*> pending{this};
    while (!pending.empty()) {
        CObj* subject = pending.back();
        pending.pop_back();
        for (int i = 0; i < subject->m_activities.GetCount(); ++i) {
            auto* activity = dynamic_cast<CObjActivity*>(subject->m_activities.GetPtrAt(i)->m_pObj);
            if (activity != nullptr && seen.insert(activity).second)
                activities.push_back(activity);
        }
        const CDataObjs& children = *subject->GetChildren();
        for (int i = 0; i < children.GetCount(); ++i) {
            // Marked when pushed, not when popped, so a child reached through two parents is
            // queued once and a cycle of children ends.
            if (CObj* child = children.GetPtrAt(i)->m_pObj; visited.insert(child).second)
                pending.push_back(child);
        }
    }
    return activities;
}

void CObjSubject::SetLevels(const CString& text)
{
    SetTextList(m_levels, kPropSubjectLevels, text);
}

void CObjSubject::SetTextList(CDataObjStrs& list, int propId, const CString& text)
{
    CDataObjStrs parsed;
    parsed.FromText(text, 0, 0, false, false);
    // The parsed lists are compared, not the texts, so a text that is written differently but
    // parses to the same list leaves no undo record and sends no notice.
    if (parsed == list)
        return;
    // Has to come before the assignment, because the journal keeps the value the object holds at
    // the time of the call.
    RecordForUndo(*this, propId);
    list = parsed;
    OnPropertyChanged(propId);
}

void CObjSubject::GetTermStudents(const CDataObjs& terms, CDataObjs& out)
{
    // A missing collection, institution or students' collection leaves perTerm null, which counts
    // as not reading per term, so the general students are used.
    CObjInstitution* school = m_pObjs != nullptr ? m_pObjs->m_pSchool : nullptr;
    CObjs* students = school != nullptr ? school->GetObjs(kKindStudent) : nullptr;
    const auto* perTerm = students != nullptr ? static_cast<const bool*>(students->GetMemberPtr(kPropSubjectsPerTerm)) : nullptr;
    CollectForTerms(perTerm != nullptr && *perTerm, m_students, m_termStudents, terms, out);
}

void CObjSubject::CollectTypes(CDataObjStrs& out)
{
    CollectTexts(&CObjSubject::m_types, out);
}

void CObjSubject::CollectLevels(CDataObjStrs& out)
{
    CollectTexts(&CObjSubject::m_levels, out);
}

void CObjSubject::CollectTexts(CDataObjStrs CObjSubject::*list, CDataObjStrs& out)
{
    // Most subjects have texts of their own or no parents, and sorting cells asks for them often: those
    // need no walk.
    if (!(this->*list).IsEmpty()) {
        // The texts are added to out, which is not emptied first, so a caller that wants only this
        // subject's texts passes an empty list.
        out.AddArray(this->*list);
        return;
    }
    if (GetParents()->IsEmpty())
        return;
    // Up the parents of subjects without texts of their own, each subject once, so that links damaged
    // into a cycle end.
    std::set<const CObj*> visited{this};
    std::vector<CObjSubject*> pending{this};
    while (!pending.empty()) {
        CObjSubject* subject = pending.back();
        pending.pop_back();
        if (!(subject->*list).IsEmpty()) {
            out.AddArray(subject->*list);
            // A parent with texts ends the climb on its branch only. With parents A (own types)
            // and B (none), A's types are added, A's parents are not visited, and the walk goes on
            // to the parents of B.
            continue;
        }
        const CDataObjs& parents = *subject->GetParents();
        // Pushed from last to first because the stack is read from its back: for parents A, B it
        // pushes B, then A, and A is handled first.
        for (int i = parents.GetCount(); i-- > 0;) {
            auto* parent = dynamic_cast<CObjSubject*>(parents.GetPtrAt(i)->m_pObj);
            if (parent != nullptr && visited.insert(parent).second)
                pending.push_back(parent);
        }
    }
}

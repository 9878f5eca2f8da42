/*
 * Holds a group's member lists and its two relations to other groups, and changes the far side of
 * a link along with its own. Writes to these lists are compared with the current value, then go to
 * setters that filter by kind, replace the list and update the partners with the back-link off, so
 * the calls end there. The participation mode travels as the flags of a list, which makes a mode
 * change a list replacement with the same elements. Member changes end in NotifyMembersChanged,
 * which may put the collection's modified flag back.
 */
#include "model/ObjGroup.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjMemberLinks.h"
#include "model/ObjProperty.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"

#include <utility>

namespace {

// A member list takes part in every activity by its tag 1 alone.
int ListMode(const CDataObjs& list)
{
    return list.GetFlags() == CObjGroup::kModeAll ? CObjGroup::kModeAll : CObjGroup::kModeSome;
}

}  // namespace

CObjGroup::CObjGroup() : CObjHuman(kKindGroup)
{
    // Any other tag reads as kModeSome, which would leave a new group's members out of GetMembers
    // unless the collection sets a mode.
    m_students.SetFlags(kModeAll);
    m_teachers.SetFlags(kModeAll);
}

CString CObjGroup::GetTelegramChannel()
{
    return m_strTelegram;
}

void* CObjGroup::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropGroupStudents:
        return &m_students;
    case kPropGroupTeachers:
        return &m_teachers;
    case kPropGroupMayNotOverlap:
        return &m_mayNotOverlap;
    case kPropGroupMayOverlap:
        return &m_mayOverlap;
    case kPropGroupManualStudents:
        return &m_unnamedStudents;
    case kPropGroupStudentLimit:
        return &m_maxStudents;
    case kPropGroupMaleLimit:
        return &m_maxMale;
    case kPropGroupFemaleLimit:
        return &m_maxFemale;
    case kPropTelegramChannel:
        return &m_strTelegram;
    case kPropGroupGrade:
        return &m_strGrade;
    case kPropGroupSection:
        return &m_strSection;
    default:
        return CObjHuman::GetMemberPtr(propId);
    }
}

CObjProperty& CObjGroup::GetPropertyValue(CObjProperty& out, int propId)
{
    switch (propId) {
    case kPropStudentsAny:
        // Reads the list's own tag, not the collection's mode, because that tag is what SetMode
        // writes.
        out = CObjProperty(propId, CObjPropertyValue(ListMode(m_students) == kModeSome));
        return out;
    case kPropTeachersAny:
        out = CObjProperty(propId, CObjPropertyValue(ListMode(m_teachers) == kModeSome));
        return out;
    case kPropGroupStudentsTotal:
        out = CObjProperty(propId, CObjPropertyValue(CountStudents(0)));
        return out;
    default:
        return CObjHuman::GetPropertyValue(out, propId);
    }
}

void CObjGroup::SetPropertyValue(CObjProperty value)
{
    const int propId = value.GetPropertyId();
    switch (propId) {
    case kPropGroupStudents:
    case kPropGroupTeachers:
    case kPropGroupMayNotOverlap:
    case kPropGroupMayOverlap:
    case kPropStudentsAny:
    case kPropTeachersAny:
        break;
    default:
        // The value is moved away here, so nothing below may use it.
        CObjHuman::SetPropertyValue(std::move(value));
        return;
    }
    CObjProperty current;
    if (GetPropertyValue(current, propId).IsEqual(value))
        return;
    switch (propId) {
    case kPropGroupStudents:
        SetStudents(value.GetRefs(), true);
        break;
    case kPropGroupTeachers:
        SetTeachers(value.GetRefs(), true);
        break;
    case kPropGroupMayNotOverlap:
        SetMayNotOverlap(value.GetRefs(), true);
        break;
    case kPropGroupMayOverlap:
        SetMayOverlap(value.GetRefs(), true);
        break;
    // Only the two mode properties get this far; the first switch sent the others to the base
    // class.
    default: {
        bool some = false;
        value.CopyValueTo(&some);
        SetMode(propId, some);
        break;
    }
    }
}

void CObjGroup::SetMode(int modeProp, bool some)
{
    RecordForUndo(*this, modeProp);
    const bool students = modeProp == kPropStudentsAny;
    // A copy, so that the setter still finds the old tag in the member and can tell that the mode
    // changed.
    CDataObjs list(students ? m_students : m_teachers);
    list.SetFlags(some ? kModeSome : kModeAll);
    // No partner joins or leaves when the tag alone changes, so the back-link stays off.
    if (students)
        SetStudents(list, false);
    else
        SetTeachers(list, false);
}

void CObjGroup::GetMembers(CDataObjs& out, int kind)
{
    // Emptied first, so a kind that takes part only in some activities yields nothing rather than
    // old content.
    out.RemoveAll(true);
    if ((kind == kKindStudent || kind == -1) && GetCountMode(kKindStudent) == kModeAll)
        out.AddArray(m_students);
    if ((kind == kKindTeacher || kind == -1) && GetCountMode(kKindTeacher) == kModeAll)
        out.AddArray(m_teachers);
}

bool CObjGroup::IsRelatedTo(const CDataObjs& list)
{
    if (list.Find(m_selfRef) >= 0)
        return true;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (IsMember(*list.GetPtrAt(i)))
            return true;
    }
    return CObjHuman::IsRelatedTo(list);
}

int CObjGroup::GetCountMode(int kind)
{
    if (kind != kKindStudent && kind != kKindTeacher)
        return kModeAll;
    const int modeProp = kind == kKindStudent ? kPropStudentsMode : kPropTeachersMode;
    const auto* collectionMode = m_pObjs != nullptr ? static_cast<const int*>(m_pObjs->GetMemberPtr(modeProp)) : nullptr;
    // A null pointer or a 0 leaves the choice to the list: with 0 here and a list tag of 1 the
    // result is 1, while a 2 here overrules that tag.
    if (collectionMode != nullptr && *collectionMode != 0)
        return *collectionMode;
    return ListMode(kind == kKindStudent ? m_students : m_teachers);
}

bool CObjGroup::IsMember(const CDataObj& ref) const
{
    switch (ref.GetKind()) {
    case kKindStudent:
        return m_students.Find(ref) >= 0;
    case kKindTeacher:
        return m_teachers.Find(ref) >= 0;
    default:
        return false;
    }
}

int CObjGroup::CountStudents(int gender)
{
    // With 20 live listed students and 5 unnamed ones this gives 25. The unnamed ones have no
    // gender, so they are missing from the counts below, where -1 counts the listed students whose
    // gender is not set.
    if (gender == 0)
        return m_students.CountLive() + m_unnamedStudents;
    int count = 0;
    for (int i = 0; i < m_students.GetCount(); ++i) {
        auto* student = dynamic_cast<CObjHuman*>(m_students.GetPtrAt(i)->m_pObj);
        if (student != nullptr && !student->IsDeleted() && student->m_gender == gender)
            ++count;
    }
    return count;
}

void CObjGroup::SetStudents(const CDataObjs& students, bool backLink)
{
    // Taken before the replacement, which brings the new tag with it; the comparison at the end
    // needs the old one.
    const WORD mode = m_students.GetFlags();
    const auto linkStudents = [this, backLink](const CDataObjs& before) {
        if (!backLink)
            return;
        ForEachChangedPartner<CObjStudent>(before, m_students, [this](CObjStudent& student, bool joins) {
            student.SetGroups(WithMembership(student.m_groups, m_selfRef, joins), false);
            if (!joins)
                student.SetElectiveGroups(WithMembership(student.m_electives, m_selfRef, false), false);
        });
    };
    if (ReplaceLinkList(*this, m_students, students.SelectKind(kKindStudent, true), kPropGroupStudents, nullptr, linkStudents))
        NotifyMembersChanged(kPropGroupStudents, kPropStudentsAny, mode != m_students.GetFlags());
}

void CObjGroup::SetTeachers(const CDataObjs& teachers, bool backLink)
{
    const WORD mode = m_teachers.GetFlags();
    const auto linkTeachers = [this, backLink](const CDataObjs& before) {
        if (!backLink)
            return;
        ForEachChangedPartner<CObjTeacher>(before, m_teachers, [this](CObjTeacher& teacher, bool joins) {
            teacher.SetGroups(WithMembership(teacher.m_groups, m_selfRef, joins), false);
        });
    };
    if (ReplaceLinkList(*this, m_teachers, teachers.SelectKind(kKindTeacher, true), kPropGroupTeachers, nullptr, linkTeachers))
        NotifyMembersChanged(kPropGroupTeachers, kPropTeachersAny, mode != m_teachers.GetFlags());
}

void CObjGroup::NotifyMembersChanged(int listProp, int modeProp, bool modeChanged)
{
    // Read before the notices, which can mark the collection as modified. A collection that was
    // already modified, or a change of mode, keeps the mark.
    const bool stored = m_pObjs == nullptr || m_pObjs->IsModified() || modeChanged;
    OnPropertyChanged(listProp);
    OnPropertyChanged(modeProp);
    // A false value implies that m_pObjs is set, because a null one makes it true.
    if (!stored)
        m_pObjs->m_bModified = false;
}

void CObjGroup::SetMayNotOverlap(const CDataObjs& groups, bool backLink)
{
    SetRelation(&CObjGroup::m_mayNotOverlap, kPropGroupMayNotOverlap, groups, backLink);
}

void CObjGroup::SetMayOverlap(const CDataObjs& groups, bool backLink)
{
    SetRelation(&CObjGroup::m_mayOverlap, kPropGroupMayOverlap, groups, backLink);
}

// The member pointer picks the list both here and in the partner, so one body serves both
// relations and both ends of a link.
void CObjGroup::SetRelation(CDataObjs CObjGroup::*relation, int propId, const CDataObjs& groups, bool backLink)
{
    const auto linkGroups = [&](const CDataObjs& before) {
        if (!backLink)
            return;
        ForEachChangedPartner<CObjGroup>(before, this->*relation, [&](CObjGroup& other, bool joins) {
            // When this group gains another in m_mayOverlap, the other gains this one in its own
            // m_mayOverlap; the false keeps it from calling back.
            other.SetRelation(relation, propId, WithMembership(other.*relation, m_selfRef, joins), false);
        });
    };
    if (ReplaceLinkList(*this, this->*relation, groups.SelectKind(kKindGroup, true), propId, nullptr, linkGroups))
        OnPropertyChanged(propId);
}

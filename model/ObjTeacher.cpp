/*
 * Keeps a teacher's groups and subjects matched with the teachers lists of those partners, and
 * places the teacher in the collection's trees. SetPropertyValue skips equal values and calls the
 * setters with the back-link on. Each setter gives ReplaceLinkList the tree that shows the list
 * and a callback that updates the partners, and tells the teacher only when that call returns
 * true.
 */
#include "model/ObjTeacher.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjGroup.h"
#include "model/ObjMemberLinks.h"
#include "model/ObjProperty.h"
#include "model/ObjSubject.h"
#include "model/Objs.h"

#include <utility>

CObjTeacher::CObjTeacher() : CObjHuman(kKindTeacher)
{
}

void* CObjTeacher::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropTeacherGroups:
        return &m_groups;
    case kPropTeacherSubjects:
        return &m_subjects;
    case kPropTeacherMaxStudents:
        return &m_maxStudents;
    case kPropTeacherUnits:
        return &m_units;
    case kPropTeacherJobCode:
        return &m_strJobCode;
    case kPropTeacherEmployers:
        return &m_strEmployer;
    case kPropTeacherEmployerQuantity:
        return &m_strEmployerQuantity;
    default:
        return CObjHuman::GetMemberPtr(propId);
    }
}

void CObjTeacher::SetPropertyValue(CObjProperty value)
{
    const int propId = value.GetPropertyId();
    if (propId != kPropTeacherGroups && propId != kPropTeacherSubjects) {
        CObjHuman::SetPropertyValue(std::move(value));
        return;
    }
    CObjProperty current;
    if (GetPropertyValue(current, propId).IsEqual(value))
        return;
    if (propId == kPropTeacherGroups)
        SetGroups(value.GetRefs(), true);
    else
        SetSubjects(value.GetRefs(), true);
}

bool CObjTeacher::BelongsTo(const CDataObj& ref)
{
    switch (ref.GetKind()) {
    case kKindGroup: {
        auto* group = dynamic_cast<CObjGroup*>(ref.m_pObj);
        // Being listed is not enough for a group: its count mode for teachers must also be
        // kModeAll. A listed subject has no such condition.
        return group != nullptr && group->GetCountMode(kKindTeacher) == CObjGroup::kModeAll && m_groups.Find(ref) >= 0;
    }
    case kKindSubject:
        return m_subjects.Find(ref) >= 0;
    case kKindStudent:
        return IsLinkedPerson(ref);
    default:
        return false;
    }
}

void CObjTeacher::GetMemberGroups(CDataObjs& out)
{
    out = m_groups;
}

void CObjTeacher::InsertInTree(CDataTree* tree, HTREEITEM after, bool select, bool sorted)
{
    // The null test keeps a null tree from matching whatever CollectionTree returns; it goes to
    // the base instead.
    if (tree != nullptr && tree == CollectionTree(*this, kByGroupsTree))
        InsertUnderHolders(*this, tree, m_groups, kGroupHeader);
    else if (tree != nullptr && tree == CollectionTree(*this, kBySubjectsTree))
        InsertUnderHolders(*this, tree, m_subjects, kSubjectHeader);
    else
        CObjHuman::InsertInTree(tree, after, select, sorted);
}

void CObjTeacher::SetGroups(const CDataObjs& groups, bool backLink)
{
    // The callback receives the old list but reads the new one from m_groups, so it must run after
    // the replacement. Going from groups A, B to B, C, it removes the teacher from A, adds it to C
    // and leaves B alone.
    const auto linkGroups = [this, backLink](const CDataObjs& before) {
        if (!backLink)
            return;
        ForEachChangedPartner<CObjGroup>(before, m_groups, [this](CObjGroup& group, bool joins) {
            group.SetTeachers(WithMembership(group.m_teachers, m_selfRef, joins), false);
        });
    };
    // References of other kinds are dropped before the list is replaced.
    if (ReplaceLinkList(*this, m_groups, groups.SelectKind(kKindGroup, true), kPropTeacherGroups,
                        CollectionTree(*this, kByGroupsTree), linkGroups))
        OnPropertyChanged(kPropTeacherGroups);
}

void CObjTeacher::SetSubjects(const CDataObjs& subjects, bool backLink)
{
    const auto linkSubjects = [this, backLink](const CDataObjs& before) {
        if (!backLink)
            return;
        ForEachChangedPartner<CObjSubject>(before, m_subjects, [this](CObjSubject& subject, bool joins) {
            // The false is the back-link of SetTeachers. This teacher's list has already changed,
            // so the subject must alter only its own side and not call back here.
            subject.SetTeachers(WithMembership(subject.m_teachers, m_selfRef, joins), false);
        });
    };
    if (ReplaceLinkList(*this, m_subjects, subjects.SelectKind(kKindSubject, true), kPropTeacherSubjects,
                        CollectionTree(*this, kBySubjectsTree), linkSubjects))
        OnPropertyChanged(kPropTeacherSubjects);
}

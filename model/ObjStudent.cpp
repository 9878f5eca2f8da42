/*
 * Keeps a student's links to groups and subjects in step with the partners' own student lists and
 * with the collection's trees. SetPropertyValue sends the link properties to their setters, which
 * replace the stored list, update the partners when backLink is set and report the change.
 * Partners are updated with a false back link, so the two sides do not call each other in circles.
 * RebuildAllGroups derives m_allGroups from m_groups and m_electives, and membership tests and the
 * tree by groups read that combined list.
 */
#include "model/ObjStudent.h"

#include "foundation/data/DataObjStr.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/DataTreeOwner.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjGroup.h"
#include "model/ObjMemberLinks.h"
#include "model/ObjProperty.h"
#include "model/ObjSubject.h"
#include "model/ObjSubjectTermLinks.h"
#include "model/Objs.h"
#include "vocabulary/KindNames.h"

#include <utility>

namespace {

// The counts that order students by enrolment: what is done (the low half of the view's number) and
// what is wanted (the high half).
struct EnrolmentCounts {
    int done;
    int wanted;
};

EnrolmentCounts CountsOf(CObjs& objs, CObj& student)
{
    CDataObjStr text;
    objs.GetComputedText(text, &student, kPropStudentEnrolled, true);
    // The number is made unsigned so that the shift brings in zeros. For example 327683, which is
    // 5 * 65536 + 3, gives 3 done and 5 wanted.
    const auto packed = static_cast<unsigned>(text.m_number);
    return {static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16)};
}

int CompareEnrolment(const EnrolmentCounts& a, const EnrolmentCounts& b)
{
    // Students who want something come before those who want nothing.
    if ((a.wanted > 0) != (b.wanted > 0))
        return a.wanted > 0 ? -1 : 1;
    const bool aComplete = a.done == a.wanted;
    const bool bComplete = b.done == b.wanted;
    // Among the rest, the incomplete come before the complete, so 2 of 5 stands ahead of 3 of 3.
    if (aComplete != bComplete)
        return aComplete ? 1 : -1;
    // Two incomplete students with the same number done are ordered by what they want: 2 of 3
    // comes before 2 of 5. In the other cases the smaller number done comes first.
    if (!aComplete && a.done == b.done)
        return a.wanted - b.wanted;
    return a.done - b.done;
}

}  // namespace

CObjStudent::CObjStudent() : CObjHuman(kKindStudent)
{
}

void* CObjStudent::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropStudentOnline:
        return &m_online;
    case kPropStudentGroups:
        return &m_groups;
    case kPropStudentElectives:
        return &m_electives;
    case kPropStudentSubjects:
        return &m_subjects;
    case kPropStudentTerms:
        return &m_terms;
    case kPropStudentTermSubjects:
        return &m_termSubjects;
    default:
        return CObjHuman::GetMemberPtr(propId);
    }
}

void CObjStudent::SetPropertyValue(CObjProperty value)
{
    const int propId = value.GetPropertyId();
    // Properties that are not links to partners need no mirroring and go to the base class.
    if (propId != kPropStudentGroups && propId != kPropStudentElectives && propId != kPropStudentSubjects
        && propId != kPropStudentTermSubjects) {
        CObjHuman::SetPropertyValue(std::move(value));
        return;
    }
    CObjProperty current;
    // An equal value ends here, which spares the partners and the trees an update that would
    // change nothing.
    if (GetPropertyValue(current, propId).IsEqual(value))
        return;
    switch (propId) {
    case kPropStudentGroups:
        value.WithRefs([this](const CDataObjs& groups) { SetGroups(groups, true); });
        break;
    case kPropStudentElectives:
        value.WithRefs([this](const CDataObjs& groups) { SetElectiveGroups(groups, true); });
        break;
    case kPropStudentSubjects:
        value.WithRefs([this](const CDataObjs& subjects) { SetSubjects(subjects, true); });
        break;
    default: {
        // This value is a map from terms to subjects and not a plain reference list, so it is
        // copied out instead of being read through WithRefs.
        CDataObjsMapObjs subjects;
        value.CopyValueTo(&subjects);
        SetSubjectsPerTerm(subjects, true);
        break;
    }
    }
}

bool CObjStudent::BelongsTo(const CDataObj& ref)
{
    switch (ref.GetKind()) {
    case kKindGroup: {
        // Elective groups count too, because the combined list is searched, but only if the group
        // counts its students in mode all.
        auto* group = dynamic_cast<CObjGroup*>(ref.m_pObj);
        return group != nullptr && group->GetCountMode(kKindStudent) == CObjGroup::kModeAll
            && m_allGroups.Find(ref) >= 0;
    }
    case kKindSubject:
        // Looks at the general subjects; those held per term are not consulted.
        return m_subjects.Find(ref) >= 0;
    case kKindTeacher:
        return IsLinkedPerson(ref);
    default:
        return false;
    }
}

void CObjStudent::GetMemberGroups(CDataObjs& out)
{
    out = m_allGroups;
}

int CObjStudent::CompareOrder(CObj* other, int propId, bool ascending, int textPropId, bool orderLast)
{
    // The counts come from the collection's computed texts, so without a collection the base order
    // applies. The other student's counts are also asked of this student's collection.
    if (propId != kPropStudentEnrolled || m_pObjs == nullptr)
        return CObjHuman::CompareOrder(other, propId, ascending, textPropId, orderLast);
    return CompareEnrolment(CountsOf(*m_pObjs, *this), CountsOf(*m_pObjs, *other));
}

void CObjStudent::InsertInTree(CDataTree* tree, HTREEITEM after, bool select, bool sorted)
{
    // The null test comes first because CollectionTree can give null too, and a missing tree must
    // not match a missing argument. In these three trees the rows are placed by the student's
    // links, so after, select and sorted play no part.
    if (tree != nullptr && tree == CollectionTree(*this, kByGroupsTree))
        InsertUnderHolders(*this, tree, m_allGroups, kGroupHeader);
    else if (tree != nullptr && tree == CollectionTree(*this, kBySubjectsTree))
        InsertUnderHolders(*this, tree, m_subjects, kSubjectHeader);
    else if (tree != nullptr && tree == CollectionTree(*this, kByTermSubjectsTree))
        InsertInTermSubjectsTree(tree);
    else
        CObjHuman::InsertInTree(tree, after, select, sorted);
}

void CObjStudent::InsertInTermSubjectsTree(CDataTree* tree)
{
    CDataTreeOwner* owner = tree->GetOwner();
    const auto insertUnder = [this, tree, owner](const CDataObjs& subjects, CObj* term) {
        for (int i = 0; i < subjects.GetCount(); ++i) {
            CDataArrMap<CDataTreeNode*> subjectNodes;
            // A subject can have several nodes in the tree, and the student is entered under each
            // one that yields a header and a term row.
            subjects.GetPtrAt(i)->m_pObj->CollectTreeNodes(tree, subjectNodes);
            for (int j = 0; j < subjectNodes.GetCount(); ++j) {
                CDataTreeNode* header = FindHolderHeader(subjectNodes.GetAt(j), kSubjectHeader);
                CDataTreeNode* row = header != nullptr ? GetTermRow(*tree, *header, term) : nullptr;
                CDataTreeNode* node =
                    row != nullptr ? tree->InsertObjectItem(this, row, tree->GetObjectInsertAfter(this, row), false) : nullptr;
                // A missing header or row leaves node null. Without an owner the row stays
                // inserted, but there is nobody to update it.
                if (node == nullptr || owner == nullptr)
                    continue;
                owner->UpdateItem(tree, node);
                owner->UpdateItem(tree, row);
            }
        }
    };
    for (int i = 0; i < m_termSubjects.GetCount(); ++i)
        insertUnder(m_termSubjects.GetPtrAt(i)->m_value, m_termSubjects.GetPtrAt(i)->m_pObj);
    // The general subjects are passed with a null term, which GetTermRow takes as the row for all
    // terms.
    insertUnder(m_subjects, nullptr);
}

CDataTreeNode* CObjStudent::GetTermRow(CDataTree& tree, CDataTreeNode& header, CObj* term)
{
    for (CDataTreeNode* row = header.GetFirstChild(); row != nullptr; row = row->GetNext()) {
        // The row for all terms carries the kind as its data but no object, so a null term finds
        // it by the same test as a real one.
        if (row->GetItem().GetData() == kKindTerm && row->GetItem().GetItemObject() == term)
            return row;
    }
    if (term != nullptr)
        return tree.InsertObjectItem(term, &header, tree.GetObjectInsertAfter(term, &header), false);
    CDataTreeNode* row = tree.InsertItem(GetKindAllPhrase(kKindTerm), &header, TVI_FIRST, nullptr, false);
    if (row != nullptr) {
        // Without this mark the search above would not recognise the row, and the next student
        // would get a second one.
        row->GetItem().SetData(kKindTerm);
        tree.SetExpanded(row, true);
    }
    return row;
}

void CObjStudent::SetGroups(const CDataObjs& groups, bool backLink)
{
    // The old list that is handed over goes unused, because RebuildAllGroups compares the combined
    // lists itself. It also looks after the tree by groups, so no tree is passed below.
    const auto rebuild = [this, backLink](const CDataObjs&) { RebuildAllGroups(backLink); };
    if (ReplaceLinkList(*this, m_groups, groups.SelectKind(kKindGroup, true), kPropStudentGroups, nullptr, rebuild))
        OnPropertyChanged(kPropStudentGroups);
}

void CObjStudent::SetElectiveGroups(const CDataObjs& groups, bool backLink)
{
    // Both group setters end in the same rebuild, since a change to either list can alter the
    // combined one.
    const auto rebuild = [this, backLink](const CDataObjs&) { RebuildAllGroups(backLink); };
    if (ReplaceLinkList(*this, m_electives, groups.SelectKind(kKindGroup, true), kPropStudentElectives, nullptr, rebuild))
        OnPropertyChanged(kPropStudentElectives);
}

void CObjStudent::RebuildAllGroups(bool backLink)
{
    // The rows come out before the combined list changes and go back once it is complete, because
    // InsertInTree places them by that list.
    CDataTree* tree = CollectionTree(*this, kByGroupsTree);
    if (tree != nullptr)
        RemoveFromTree(tree);
    const CDataObjs before = m_allGroups;
    m_allGroups = m_groups;
    m_allGroups.SetFlags(0);
    // Adds the electives that are not in m_groups, so a group in both appears once: A, B with
    // electives B, C gives A, B, C.
    m_allGroups.AddArray(ObjsMissingFrom(m_groups, m_electives));
    if (backLink) {
        // The combined lists are compared, so a group that moves from m_groups to m_electives
        // neither loses nor regains the student.
        ForEachChangedPartner<CObjGroup>(before, m_allGroups, [this](CObjGroup& group, bool joins) {
            group.SetStudents(WithMembership(group.m_students, m_selfRef, joins), false);
        });
    }
    if (tree != nullptr)
        InsertInTree(tree, nullptr, false, true);
}

void CObjStudent::SetSubjects(const CDataObjs& subjects, bool backLink)
{
    // The tree by subjects and terms shows the general subjects too; its rows follow with the others.
    CDataTree* termTree = CollectionTree(*this, kByTermSubjectsTree);
    const auto linkSubjects = [this, backLink, termTree](const CDataObjs& before) {
        // Comes ahead of the backLink test because the rows must follow the new subjects even when
        // the partners are not to be told.
        if (termTree != nullptr)
            RemoveFromTree(termTree);
        if (!backLink)
            return;
        ForEachChangedPartner<CObjSubject>(before, m_subjects, [this](CObjSubject& subject, bool joins) {
            subject.SetStudents(WithMembership(subject.m_students, m_selfRef, joins), false);
        });
    };
    // The tree by subjects is handed to the helper, while the tree by subjects and terms is
    // emptied in the callback and filled again below. A false result ends the call without
    // reporting a change.
    if (!ReplaceLinkList(*this, m_subjects, subjects.SelectKind(kKindSubject, true), kPropStudentSubjects,
                         CollectionTree(*this, kBySubjectsTree), linkSubjects))
        return;
    if (termTree != nullptr)
        InsertInTree(termTree, nullptr, false, true);
    OnPropertyChanged(kPropStudentSubjects);
}

void CObjStudent::SetSubjectsPerTerm(const CDataObjsMapObjs& subjects, bool backLink)
{
    // The two member pointers name the subject's side of the link: the students it keeps per term
    // and the setter that changes them.
    SetTermLinks<CObjSubject>(*this, m_termSubjects, kPropStudentTermSubjects, subjects, backLink,
                              CollectionTree(*this, kByTermSubjectsTree), &CObjSubject::m_termStudents,
                              &CObjSubject::SetStudentsPerTerm);
}

bool CObjStudent::UsesTermSubjects() const
{
    // The member pointer is untyped and is read as a bool. A missing collection or a null pointer
    // counts as not per term.
    const auto* perTerm = m_pObjs != nullptr ? static_cast<const bool*>(m_pObjs->GetMemberPtr(kPropSubjectsPerTerm)) : nullptr;
    return perTerm != nullptr && *perTerm;
}

void CObjStudent::GetTermSubjects(const CDataObjs& terms, CDataObjs& out)
{
    // Both subject lists are passed with the collection's setting, and CollectForTerms makes the
    // choice between them.
    CollectForTerms(UsesTermSubjects(), m_subjects, m_termSubjects, terms, out);
}

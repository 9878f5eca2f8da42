#pragma once
// A student: a person with the groups it is enrolled in, the groups it joined as electives, the
// subjects it chose for all terms and per term, its terms and whether it takes part online. Its groups
// and electives together are its groups as the rest of the program sees them (the groups first, then
// the electives not among them); each of those groups lists the student.

#include "foundation/data/DataObjs.h"
#include "foundation/data/DataObjsMapObjs.h"
#include "model/ObjHuman.h"

class CObjStudent : public CObjHuman {
public:
    // The trees of the students' collection after its own, as the collection enters them.
    enum : int { kByGroupsTree = 1, kBySubjectsTree = 2, kByTermSubjectsTree = 3 };
    // The data words of the header rows above a group's and a subject's students in those trees.
    enum : DWORD { kGroupHeader = 26, kSubjectHeader = 33 };

    CObjStudent();

    // 19 online, 65 groups, 66 electives, 67 subjects, 68 terms, 114 subjects per term.
    void* GetMemberPtr(int propId) override;
    // The groups, electives, subjects and per-term subjects through their setters.
    void SetPropertyValue(CObjProperty value) override;
    // A group of either list that counts its students in, and a listed subject.
    bool BelongsTo(const CDataObj& ref) override;
    void GetMemberGroups(CDataObjs& out) override;
    // "Enrolled" (283) by the counts the view gives: those with something wanted first, those still
    // short of it before those that have it all.
    int CompareOrder(CObj* other, int propId, bool ascending, int textPropId, bool orderLast) override;
    // In the collection's trees by groups and by subjects, under the header of each listed holder; in
    // the tree by subjects and terms, under the row of each term of a subject chosen for it, and under
    // the row of all terms of each general subject.
    void InsertInTree(CDataTree* tree, HTREEITEM after, bool select, bool sorted) override;

    // With backLink, each group that leaves or joins the groups and electives together loses or gains
    // the student in its students list. One undo record of the student either way.
    void SetGroups(const CDataObjs& groups, bool backLink);
    void SetElectiveGroups(const CDataObjs& groups, bool backLink);
    // With backLink, each subject that leaves or joins loses or gains the student in its students
    // list, or in its students of each term.
    void SetSubjects(const CDataObjs& subjects, bool backLink);
    void SetSubjectsPerTerm(const CDataObjsMapObjs& subjects, bool backLink);
    // The subjects studied in the terms: the general ones unless the collection reads per-term
    // subjects; then out as it came for no term, the one term's own or the general ones where either
    // is empty, and else the terms' subjects followed by the general ones.
    void GetTermSubjects(const CDataObjs& terms, CDataObjs& out);
    // Whether the collection reads the subjects per term.
    bool UsesTermSubjects() const;
    const CDataObjs& GetAllGroups() const { return m_allGroups; }

    // Below a subject's header in the tree by subjects and terms: the row of the term's students, or
    // without a term the row of those of all terms, made when missing (all terms first and expanded,
    // the terms in the objects' order).
    static CDataTreeNode* GetTermRow(CDataTree& tree, CDataTreeNode& header, CObj* term);

    CDataObjs m_groups;
    CDataObjs m_electives;
    CDataObjs m_subjects;
    CDataObjsMapObjs m_termSubjects;
    CDataObjs m_terms;
    bool m_online = false;

private:
    // The groups and electives together again; with backLink the groups that left or joined follow.
    void RebuildAllGroups(bool backLink);
    // Under the row of each term, and of all terms, of every listed subject whose rows are made.
    void InsertInTermSubjectsTree(CDataTree* tree);

    CDataObjs m_allGroups;
};

#pragma once
// A teacher: a person with the groups it teaches and the subjects it can teach, a job code, an
// employer, a limit of students per activity and of teaching units. The teacher's lists are the stored
// side of its links; each group keeps the teacher in its own teachers list, and changing either side
// changes the other.

#include "foundation/data/DataDecimal.h"
#include "foundation/data/DataObjs.h"
#include "model/ObjHuman.h"
#include "platform/mfc/values/String.h"

class CObjTeacher : public CObjHuman {
public:
    // The trees of the teachers' collection after its own, as the collection enters them.
    enum : int { kByGroupsTree = 1, kBySubjectsTree = 2 };
    // The data words of the header rows above a group's and a subject's teachers in those trees.
    enum : DWORD { kGroupHeader = 27, kSubjectHeader = 40 };

    CObjTeacher();

    // 69 groups, 70 subjects, 126 most students, 150 units, 284 job code, 285 employer, 286 the
    // employer's quantity text.
    void* GetMemberPtr(int propId) override;
    // The groups and the subjects through their setters, with the partners' lists.
    void SetPropertyValue(CObjProperty value) override;
    // A listed group that counts its teachers in, and a listed subject.
    bool BelongsTo(const CDataObj& ref) override;
    void GetMemberGroups(CDataObjs& out) override;
    // In the collection's trees by groups and by subjects, under the header of each listed holder.
    void InsertInTree(CDataTree* tree, HTREEITEM after, bool select, bool sorted) override;

    // With backLink, each group that leaves or joins the list loses or gains the teacher in its own
    // list. One undo record of the teacher either way.
    void SetGroups(const CDataObjs& groups, bool backLink);
    // Likewise each subject that leaves or joins, in its teachers list.
    void SetSubjects(const CDataObjs& subjects, bool backLink);

    CDataObjs m_groups;
    CDataObjs m_subjects;
    CString m_strJobCode;
    CString m_strEmployer;
    CString m_strEmployerQuantity;
    CDataDecimal m_units;  // zero: no limit
    int m_maxStudents = 0;  // in one activity; 0: no limit
};

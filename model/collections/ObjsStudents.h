#pragma once
// The students of an institution, stored as the part "S", with the older part "electives" applied
// after it and kept in step with the electives while the file has it. Shown in their own tree and in
// three further arrangements: every group with its students, every subject with its students, every
// subject with its students per term.

#include "foundation/data/DataTree.h"
#include "model/collections/ObjsHumans.h"

class CDataContainerFile;

class CObjsStudents : public CObjsHumans {
public:
    // The arrangement by subjects and terms; by subjects means it too while the students' subjects
    // differ per term.
    enum : int { kByTermSubjectsChoice = 33731 };

    explicit CObjsStudents(CObjInstitution* school);
    // The students go before the trees that show them.
    ~CObjsStudents() override;

    // 16: the students' subjects differ per term.
    void* GetMemberPtr(int propId) override;
    void RemoveAll() override;
    // The part "S", then each list of the part "electives" that names a student and some groups as
    // that student's electives.
    void LoadXml(CDataContainerFile& container) override;
    // Only when changed; a part "electives" in the file is written again from the electives, so that
    // a removed elective does not come back on the next load. A file without one gains none.
    void SaveXml(CDataContainerFile& container) override;
    // And the tree by subjects and terms.
    void RefillExtraTrees() override;
    bool IsExtraTree(const CDataTree& tree) const override;
    // In the tree by subjects and terms, a subject's row as it first shows gets a header with the
    // students' kind below it, and under that a row for all terms and one per term, each holding its
    // students and showing their count, bold across the row.
    void UpdateItem(CDataTree* tree, CDataTreeNode* node) override;
    // There a subject's header is hidden and shown with it, and a term's row collapses as it shows.
    void OnItemHidden(CDataTree* tree, CDataTreeNode* node, bool hidden) override;
    // The tree by subjects and terms is offered with the one by subjects.
    void OnDropSelect(CCtrlTree* control, CCtrlDrop* drop) override;

    bool m_subjectsPerTerm = false;
    CDataTree m_byGroups{this, 0};
    CDataTree m_bySubjects{this, 0};
    CDataTree m_byTermSubjects{this, 0};

protected:
    CDataTree* GetArrangement(int choice) override;

private:
    // The header of the subject's row, and below it the rows of the terms with their students.
    void AddTermSubjectRows(CDataTreeNode* subjectNode);
    void ReadElectives(CDataContainerFile& container);
    void WriteElectives(CDataContainerFile& container);
};

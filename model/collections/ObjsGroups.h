#pragma once
// The groups of an institution, stored as the part "G" with sub-groups inside their parents' elements,
// and the institution-wide participation modes of their students and teachers (0: each group's own,
// 1: all activities, 2: some), which are settings of the collection.

#include "foundation/data/DataTree.h"
#include "model/collections/ObjsHumans.h"

class CDataContainerFile;
class CObjGroup;

class CObjsGroups : public CObjsHumans {
public:
    explicit CObjsGroups(CObjInstitution* school);

    // 162 the students' mode, 163 the teachers'.
    void* GetMemberPtr(int propId) override;
    // A group the user makes takes the collection's modes, else students in all and teachers in some
    // of its activities.
    void InitNewObject(CObj* obj) override;
    // A group met again under another parent is the same group with one more parent; the relations to
    // groups later in the part are read again once all are there.
    void LoadXml(CDataContainerFile& container) override;
    // The participation switch of the settings tree explains itself.
    CString GetToolTip(CCtrlTree* control, CDataTreeNode* item, DWORD data, CObj* object, int column) override;

    int m_studentsMode = 0;
    int m_teachersMode = 0;
    CDataTree m_settings{this, 0};  // the participation switch, one check row
};

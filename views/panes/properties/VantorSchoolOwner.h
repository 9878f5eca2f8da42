#pragma once
// What the owner item of an institution, vocabulary or property-definition selection stands for in
// the properties pane: the row of the institution's setting tree (a setting's row for a choice below
// it), its property or phrase id, and for a definition the kind's collection with the schema row shown
// (the activities' type and level standing for the subjects'). Found again for every show and edit,
// so that nothing of it outlives a change of the trees.

#include "foundation/data/DataTreeNode.h"

class CObjPropertyInfo;
class CObjs;
class CObjSchool;
class CSchedSelectionItem;

class CVantorSchoolOwner {
public:
    // Nothing is found for an item of another page than the tab kind's (19, 20 or 21).
    CVantorSchoolOwner(CObjSchool& school, int tabKind, CSchedSelectionItem* ownerItem);

    // The row of the setting tree; null when the item stands for nothing of the tab kind.
    CDataTreeNode* GetRow() const { return m_row; }
    int GetId() const { return m_id; }
    // For a definition only; the collection also for a kind's own row, which has no schema row.
    CObjs* GetCollection() const { return m_collection; }
    CObjPropertyInfo* GetInfo() const { return m_info; }

private:
    CDataTreeNode* m_row = nullptr;
    int m_id = 0;
    CObjs* m_collection = nullptr;
    CObjPropertyInfo* m_info = nullptr;
};

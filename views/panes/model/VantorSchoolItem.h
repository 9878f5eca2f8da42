#pragma once
// An entry of the objects tree's institution, vocabulary or properties page as the owner item of a
// selection: a row of one of the institution's setting trees, which tells the properties pane what
// the entry stands for (its data word, texts and parent), and the object the page shows for it.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataTreeNode.h"
#include "schedule/browse/SchedPaneControls.h"

class CVantorSchoolItem final : public CSchedSelectionItem {
public:
    // The row must outlive the item.
    CVantorSchoolItem(CDataTreeNode& row, const CDataObj& object) : m_row(&row), m_object(object) {}

    CDataObj GetObject() override { return m_object; }
    CDataTreeNode& GetRow() const { return *m_row; }

private:
    CDataTreeNode* m_row;
    CDataObj m_object;
};

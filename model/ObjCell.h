#pragma once
// The object of kind 30 that stands for a placed lesson in the property panes: a cell is no
// institution object, but the panes show and edit its properties through the same machinery, and
// this object answers the property ids of the cell schema.

#include "foundation/data/DataObjChoices.h"
#include "model/Obj.h"
#include "model/SchedFilter.h"
#include "platform/mfc/values/String.h"

class CObjCell : public CObj {
public:
    CObjCell();

    // 90 to 93 the terms, weeks, days and periods; 94 to 99 the chosen objects of kind id - 94; 294 to
    // 296 the type, note and link.
    void* GetMemberPtr(int propId) override;

    CDataObjChoices m_cellChoices;
    CSchedFilter m_cellFilter;
    CString m_cellType;
    CString m_cellNote;
    CString m_cellLink;
};

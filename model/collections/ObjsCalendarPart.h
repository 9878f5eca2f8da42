#pragma once
// The base of the collections that the planned days hold beside their own days: the weeks, the terms
// and the holidays. A change of any of them is a change of the planned days as well, whose part stores
// the weeks and terms and whose trees show all three.

#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeNode.h"
#include "model/Objs.h"

class CObjInstitution;

class CObjsCalendarPart : public CObjs {
public:
    CObjsCalendarPart(CObjInstitution* school, CObjs& calendar, int itemKind, const CString& tag,
                      const CString& itemTag);

    // Marking it changed counts a change of the planned days too.
    void SetModified(bool modified) override;
    // After the own refresh of a row: terms and weeks are bold, and the dates term, dated weeks and dated
    // days are hidden. The holidays' rows are none of these.
    void UpdateItem(CDataTree* tree, CDataTreeNode* node) override;

protected:
    CObjs& m_calendar;
};

/*
 * Gives collections that belong to a calendar two additions to CObjs: their changes are counted in
 * the calendar as well, and their tree rows are set bold or hidden by kind. Both overrides run the
 * CObjs version first.
 */
#include "model/collections/ObjsCalendarPart.h"

#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"

// The calendar is held by reference and must outlive this collection.
CObjsCalendarPart::CObjsCalendarPart(CObjInstitution* school, CObjs& calendar, int itemKind, const CString& tag,
                                     const CString& itemTag)
    : CObjs(school, itemKind, tag, itemTag), m_calendar(calendar)
{
}

void CObjsCalendarPart::SetModified(bool modified)
{
    CObjs::SetModified(modified);
    // Clearing the mark leaves the calendar's count alone, and marking twice counts twice.
    if (modified)
        ++m_calendar.m_nChangeCount;
}

void CObjsCalendarPart::UpdateItem(CDataTree* tree, CDataTreeNode* node)
{
    CObjs::UpdateItem(tree, node);
    CObj* obj = node != nullptr ? node->GetItem().GetObject() : nullptr;
    if (obj == nullptr)
        return;
    // The casts below rely on m_kind matching the object's class.
    switch (obj->m_kind) {
    case kKindTerm:
        node->GetItem().SetCellBold(true, 0);
        if (static_cast<CObjSemester*>(obj)->m_isDatesTerm)
            tree->SetHidden(node, true);
        break;
    case kKindWeek:
        node->GetItem().SetCellBold(true, 0);
        if (static_cast<CObjPlannedWeek*>(obj)->m_isDated)
            tree->SetHidden(node, true);
        break;
    case kKindDay:
        if (static_cast<CObjDay*>(obj)->IsDated())
            tree->SetHidden(node, true);
        break;
    default:
        break;
    }
}

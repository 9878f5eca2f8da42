/*
 * Hands out the addresses of this object's own members by property id, so that a caller reaches
 * them in place; any id not handled here goes on to CObj.
 */
#include "model/ObjCell.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"

CObjCell::CObjCell() : CObj(kKindCell) {}

void* CObjCell::GetMemberPtr(int propId)
{
    // The range shares one container, indexed by distance from its first id: 96 looks up kind 2.
    if (propId >= kPropCellChoicesFirst && propId <= kPropCellChoicesLast)
        return m_cellChoices.Lookup(propId - kPropCellChoicesFirst);
    switch (propId) {
    case kPropCellTerms:
        return &m_cellFilter.m_terms;
    case kPropCellWeeks:
        return &m_cellFilter.m_weeks;
    case kPropCellDays:
        return &m_cellFilter.m_days;
    case kPropCellPeriods:
        return &m_cellFilter.m_periods;
    case kPropCellType:
        return &m_cellType;
    case kPropCellNote:
        return &m_cellNote;
    case kPropCellLink:
        return &m_cellLink;
    default:
        return CObj::GetMemberPtr(propId);
    }
}

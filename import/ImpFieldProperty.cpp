/*
 * Chooses the date format a new import target starts with and leads the parents' variants back to
 * the one property the schema has for them.
 */
#include "import/ImpFieldProperty.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/dates/DateSettings.h"

int GetDefaultImportDateFormat()
{
    return GetDateSettings().dateOrder == kDateOrderDayMonthYear ? kImpDayMonthYear : kImpMonthDayYear;
}

// The date order is read once, here; a later change of the setting does not reach existing
// targets.
CImpFieldProperty::CImpFieldProperty(int kind, int propertyId)
    : m_nKind(kind), m_nPropertyId(propertyId), m_nDateFormat(GetDefaultImportDateFormat())
{
}

int CImpFieldProperty::GetSchemaPropertyId() const
{
    switch (m_nPropertyId) {
    case kImpPropGrandParents:
    case kImpPropParentsCode:
    case kImpPropGrandParentsCode:
        return kPropParents;
    default:
        return m_nPropertyId;
    }
}

#include "import/ImpFieldProperty.h"

#include "foundation/data/ObjPropertyIds.h"

#include <atomic>

namespace {

std::atomic<int> g_dateFormatOption{0};

}  // namespace

void SetImportDateFormatOption(int option)
{
    g_dateFormatOption.store(option, std::memory_order_relaxed);
}

int GetDefaultImportDateFormat()
{
    return g_dateFormatOption.load(std::memory_order_relaxed) == 0 ? kImpDayMonthYear : kImpMonthDayYear;
}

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

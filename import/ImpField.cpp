#include "import/ImpField.h"

namespace {

// Option codes after the first, in the order of the mapping tree's codes.
enum : int {
    kOptionHeading = 64014,
    kOptionNewItem,
    kOptionCommaSeparated,
    kOptionSemicolonSeparated,
    kOptionAddToExisting,
    kOptionNewObj,
};

bool IsOptionRow(DWORD code)
{
    return LOWORD(code) == kImpOptionRow;
}

CImpFieldProperty TargetOf(DWORD code)
{
    return CImpFieldProperty(LOWORD(code), HIWORD(code));
}

}  // namespace

CImpField::CImpField(const CString& id, const CString& name, int x, int y)
    : m_strId(id), m_strName(name), m_nX(x), m_nY(y)
{
}

void CImpField::CopySettings(const CImpField& other)
{
    m_bHeading = other.m_bHeading;
    m_bNewItem = other.m_bNewItem;
    m_bAddToExisting = other.m_bAddToExisting;
    m_bNewObj = other.m_bNewObj;
    m_strNewPropName = other.m_strNewPropName;
    m_bCommaSeparated = other.m_bCommaSeparated;
    m_bSemicolonSeparated = other.m_bSemicolonSeparated;
    m_targets = other.m_targets;
    m_bUser = other.m_bUser;
}

const CImpFieldProperty* CImpField::FindTarget(int propertyId) const
{
    for (const CImpFieldProperty& target : m_targets.GetElements()) {
        if (target.m_nPropertyId == propertyId)
            return &target;
    }
    return nullptr;
}

void CImpField::SetFromMappingItem(std::span<const CImpMappingRow> checked)
{
    m_targets.RemoveAll(true);
    m_bHeading = m_bNewItem = m_bCommaSeparated = m_bSemicolonSeparated = m_bAddToExisting = m_bNewObj = false;
    m_bUser = true;
    // Targets first, so that a format finds its target wherever it was checked.
    for (const CImpMappingRow& row : checked) {
        if (!IsOptionRow(row.code))
            m_targets.Add(TargetOf(row.code));
    }
    for (const CImpMappingRow& row : checked) {
        if (!IsOptionRow(row.code))
            continue;
        const int option = HIWORD(row.code);
        CImpFieldProperty* target = nullptr;
        if (const int index = m_targets.Find(TargetOf(row.target)); index >= 0)
            target = m_targets.GetPtrAt(index);
        switch (option) {
        case kOptionHeading: m_bHeading = true; break;
        case kOptionNewItem: m_bNewItem = true; break;
        case kOptionCommaSeparated: m_bCommaSeparated = true; break;
        case kOptionSemicolonSeparated: m_bSemicolonSeparated = true; break;
        case kOptionAddToExisting: m_bAddToExisting = true; break;
        case kOptionNewObj: m_bNewObj = true; break;
        case kImpDayMonthYear:
        case kImpMonthDayYear:
        case kImpYearMonthDay:
        case kImpYearDayMonth:
            if (target != nullptr)
                target->m_nDateFormat = option;
            break;
        case kImpColorDecimal:
        case kImpColorHexadecimal:
            if (target != nullptr)
                target->m_nColorFormat = option;
            break;
        default: break;
        }
    }
}

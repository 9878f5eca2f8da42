#pragma once

#include "foundation/data/DataArrMap.h"
#include "import/ImpFieldProperty.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <span>

// Targets sort by their property.
template <>
struct CDataArrMapOrder<CImpFieldProperty> {
    static bool Before(const CImpFieldProperty& a, const CImpFieldProperty& b)
    {
        return a.m_nPropertyId < b.m_nPropertyId;
    }
};

// A row of the mapping tree that the user checked for a field: its code (kind and property, or an
// option), and for a format row the code of the target row it belongs to.
struct CImpMappingRow {
    DWORD code = 0;
    DWORD target = 0;
};

// The low half of an option row's code; its high half is the option.
inline constexpr WORD kImpOptionRow = 64013;
// The options of a field, as the high half of an option row's code.
enum : int {
    kImpOptionHeading = 64014,
    kImpOptionNewItem,
    kImpOptionCommaSeparated,
    kImpOptionSemicolonSeparated,
    kImpOptionAddToExisting,
    kImpOptionNewObj,
};

// One field of an import source: where it lies, how its values are taken and which properties they go
// into. Its targets are a set: the empty target (-1, -1) and a repeated target are not added.
class CImpField {
public:
    CImpField(const CString& id, const CString& name, int x, int y);

    // Everything but the field's identity and position.
    void CopySettings(const CImpField& other);
    // The first target of that property, whatever its kind.
    const CImpFieldProperty* FindTarget(int propertyId) const;
    // The targets and options that the checked rows name, marking the mapping as the user's.
    void SetFromMappingItem(std::span<const CImpMappingRow> checked);
    // The targets and options in one line of the current language, for the current institution. A
    // whole that the field also fills by its parts (a name by its first name) is left out.
    CString GetDescription() const;
    // The text of a part that stands in for a property without a schema row of its own: a name's
    // first, middle or last name, a length or quantity in periods or in time. Empty for other ids.
    static CString GetCompoundText(int kind, int propertyId);

    bool m_bUser = true;
    CString m_strId;
    CString m_strName;
    int m_nX;
    int m_nY;
    bool m_bHeading = false;
    bool m_bNewItem = false;
    bool m_bAddToExisting = false;
    bool m_bNewObj = false;
    CString m_strNewPropName;
    bool m_bCommaSeparated = false;
    bool m_bSemicolonSeparated = false;
    CDataArrMap<CImpFieldProperty> m_targets;
};

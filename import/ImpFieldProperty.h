#pragma once

// One target of an imported field: the kind of the objects and the property that receives the value,
// with the formats its dates and colours are read in.

// Date orders, as the mapping tree's option codes name them.
enum : int {
    kImpDayMonthYear = 64024,
    kImpMonthDayYear = 64025,
    kImpYearMonthDay = 64026,
    kImpYearDayMonth = 64027,
};
enum : int {
    kImpColorDecimal = 64028,
    kImpColorHexadecimal = 64029,
};

// The variants of the parents (40) that a target can name besides the schema's properties.
enum : int {
    kImpPropGrandParents = 43,
    kImpPropParentsCode = 44,
    kImpPropGrandParentsCode = 45,
};

// By the program's date order, which start-up reads from the "DateFormat" option: day first for the
// day-month-year order, month first for any other.
int GetDefaultImportDateFormat();

class CImpFieldProperty {
public:
    CImpFieldProperty(int kind = -1, int propertyId = -1);

    // Only the kind and property say which target it is; the formats do not.
    bool operator==(const CImpFieldProperty& other) const
    {
        return m_nKind == other.m_nKind && m_nPropertyId == other.m_nPropertyId;
    }

    // The parents' variants (grand-parents, by code) share the parents' schema row.
    int GetSchemaPropertyId() const;

    int m_nKind;
    int m_nPropertyId;
    int m_nDateFormat;
    int m_nColorFormat = kImpColorDecimal;
};

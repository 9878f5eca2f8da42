#pragma once
// The format of one report column of one report type: the formats of the values it shows, by property
// id (a column of no objects keeps its one value under 0), and for each report kind whether the report
// has given it the kind's default formats.

#include "options/reports/OptFormatReportProperty.h"

#include <map>
#include <memory>

class COptFormatReportColumn {
public:
    explicit COptFormatReportColumn(int columnId);
    // Every value and a copy of every property format.
    COptFormatReportColumn(const COptFormatReportColumn& other);
    COptFormatReportColumn& operator=(const COptFormatReportColumn&) = delete;

    // Null when there is none and create is not set.
    COptFormatReportProperty* GetPropertyFormat(int propId, bool create);
    // One for each visible value, or one for each of its linked properties.
    int CountGridColumns(int kind) const;
    // Positions and sort levels stay.
    void HideAll(int kind);

    int m_columnId;
    int m_objKind;  // of the objects the column lists; -1 for none
    COptFormatReportProperty::PerKind<bool> m_initialised{};
    int m_reportIndex = -1;  // the column's place in the report that applied the formats last
    bool m_added = false;    // asked for beside the report kind's own columns; never stored
    std::map<int, std::unique_ptr<COptFormatReportProperty>> m_propertyFormats;
};

#pragma once
// The stored column formats of a report type made into the report's columns: columns the user added,
// the kind's declared layout written into the formats the first time the report is built for an
// object kind, one column per shown property and linked item, each with what its format says, and
// the columns in their display order. A print build takes the fonts of the active print set.

class CGrfxFontDesc;
class COptFormatReportColumn;
class COptFormatReportProperty;
class COptReportsOptions;
class CObjPropertyInfo;
class CRepColumn;
class CRepReport;

class CRepColumnFormats {
public:
    CRepColumnFormats(CRepReport& report, COptReportsOptions& options);

    void Apply();

    // Whether the institution uses the kind (-1: no kind), and the activities too where the report
    // lists activities.
    static bool IsKindUsed(const CRepReport& report, int kind);

private:
    void Initialise(COptFormatReportColumn& format, const CRepColumn& column);
    void InitialiseProperty(COptFormatReportProperty& property, const CRepColumn& column,
                            const CObjPropertyInfo* info);
    void ApplyFormat(int& index, CRepColumn& column, COptFormatReportColumn& format);
    void ApplyItem(CRepColumn& column, COptFormatReportProperty& property, int item);
    void ApplyCaption(CRepColumn& column, const COptFormatReportProperty& property, int item,
                      const CObjPropertyInfo* info) const;

    CRepReport& m_report;
    COptReportsOptions& m_options;
    int m_displayOrder = 1;
    // The set's kind shows only the columns formatted for it: the others get no defaults.
    bool m_ownColumns = false;
    // Of a print build: the font that stands in for the formats' own, if any, and the size added.
    const CGrfxFontDesc* m_printFont = nullptr;
    int m_printSizeChange = 0;
};

/*
 * Turns a built report into lines of text fields according to an export set. The constructor
 * settles the delimiter, the field's surroundings and the quoting once, and Write then goes
 * through the columns for the captions and for each row it keeps. Every value passes through
 * Field, so captions and cells follow the same rules of width and quoting.
 */
#include "export/run/ReportTextFormat.h"

#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/DataTextFile.h"
#include "options/export/OptExport.h"
#include "reports/RepReport.h"

#include <cwchar>

namespace {

// What the setting's text writes around a field: nothing for an empty text or the "None" text.
CString Effective(const CString& text, const CString& noneText)
{
    return text == noneText ? CString() : text;
}

bool IsColorColumn(const CRepColumn& column)
{
    return column.propertyId == kPropColor || column.propertyId == kPropCellBlockColor;
}

// A colour value in decimal, red in the low byte, as "#RRGGBB".
CString FormatColor(const CString& text)
{
    if (text.IsEmpty())
        return text;
    // The value 255 has only its low byte set and gives "#FF0000"; 16711680 gives "#0000FF".
    const unsigned long value = std::wcstoul(text, nullptr, 10);
    CString color;
    color.Format(L"#%.2X%.2X%.2X", static_cast<unsigned>(value & 0xFF), static_cast<unsigned>((value >> 8) & 0xFF),
                 static_cast<unsigned>((value >> 16) & 0xFF));
    return color;
}

CString DoubledQuotes(CString text)
{
    text.Replace(L"\"", L"\"\"");
    return text;
}

}  // namespace

// Automatic quoting looks at the setting's raw text: an empty beginning turns it on, while the
// "None" text turns it off, although both write nothing before the field. In fixed width the
// delimiter stays empty.
CReportTextFormat::CReportTextFormat(const COptExport& set, const CString& noneText)
    : m_fixed(set.m_delimiter == kFixedWidth),
      m_width(set.m_fixedWidth),
      m_beginning(Effective(set.m_fieldBeginning, noneText)),
      m_ending(Effective(set.m_fieldEnding, noneText)),
      m_autoQuote(set.m_fieldBeginning.IsEmpty())
{
    if (!m_fixed)
        m_delimiter = set.m_delimiter;
}

CString CReportTextFormat::Field(CString text) const
{
    if (m_fixed) {
        // The text is cut or padded to the exact width before anything surrounds it: at width 5
        // "Algebra" becomes "Algeb" and "Art" gets two spaces. The beginning and ending come on
        // top of that width.
        text = text.Left(m_width);
        while (text.GetLength() < m_width)
            text += L' ';
    }
    // Must precede adding the beginning and ending, or those enclosing quotes would be doubled as
    // well.
    if (m_beginning == L"\"")
        text = DoubledQuotes(text);
    text = m_beginning + text + m_ending;
    // Without a delimiter every text would hold it, so every field is quoted; fixed fields need none.
    const bool holdsDelimiter = !m_fixed && (m_delimiter.IsEmpty() || text.Find(m_delimiter) >= 0);
    // With a comma as delimiter, the text Room 1, "B" becomes "Room 1, ""B""". Text already
    // doubled above cannot be doubled again, since automatic quoting requires an empty beginning.
    if (m_autoQuote && (holdsDelimiter || text.Find(L'"') >= 0))
        text = L"\"" + DoubledQuotes(text) + L"\"";
    return text;
}

// Gives each object a field of its own, so a cell with three objects takes three fields.
// Delimiters go only between them; the caller adds the one after the column.
CString CReportTextFormat::SplitFields(const CRepColumn& column, const CDataObjs& objects, const CString& dateFormat) const
{
    CObjTextFormat format;
    format.SetPropIds(column.propertyId, column.secondPropertyId).SetDateFormat(dateFormat);
    CString fields;
    for (int i = 0; i < objects.GetCount(); ++i) {
        if (i > 0)
            fields += m_delimiter;
        fields += Field(CDataObjs(objects.GetAt(i)).Format(format));
    }
    return fields;
}

void CReportTextFormat::Write(CRepReport& report, CDataTextFileWrite& file) const
{
    const auto& columns = report.GetColumns();
    // The captions and the rows share this walk, so hidden columns and delimiters are treated
    // alike in both.
    const auto writeLine = [&](const auto& fieldOf) {
        CString line;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const CRepColumn& column = *columns[i];
            if (column.hidden)
                continue;
            line += fieldOf(column);
            // The last column of the report ends the line, even when hidden: then every line ends with
            // a delimiter.
            if (i + 1 < columns.size())
                line += m_delimiter;
        }
        file.WriteString(line + L"\r\n");
    };
    writeLine([this](const CRepColumn& column) { return Field(column.caption); });
    for (const CRepRowPtr& row : report.GetRows()) {
        if (!row->IsIncluded() || row->IsSumRow())
            continue;
        writeLine([&](const CRepColumn& column) {
            CRepCell* cell = row->GetCell(column.columnId, false);
            // A missing cell still writes an empty field, which keeps the later columns in their
            // places.
            if (cell == nullptr)
                return Field(CString());
            if (column.objectsToColumns && !cell->GetObjects().IsEmpty())
                return SplitFields(column, cell->GetObjects(), report.dateFormat);
            const CString text = cell->GetText(&column);
            return Field(IsColorColumn(column) ? FormatColor(text) : text);
        });
    }
}

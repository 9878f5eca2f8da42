/*
 * Holds a report cell's content and works out what it shows in a given column. Changes of text,
 * objects or values are bracketed by the row's OnCellChanging and OnCellChanged; the marks and the
 * assignment operator write without them. GetText and GetValue look first for a stored value, then
 * for a computed text, then at the objects. The key in m_cacheKey tells which column properties
 * the last text was made for and is reset whenever that text can no longer be relied on.
 */
#include "reports/RepCell.h"

#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "graphics/GrfxFont.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/dates/DateTexts.h"
#include "reports/RepColumn.h"
#include "reports/RepReport.h"
#include "reports/RepRow.h"

namespace {

constexpr int kPhraseWeekdays = 212;  // + the day of the week: "Su" to "Sa"

// The columns whose computed texts are the institution's, whatever the cell holds.
bool IsOfInstitution(const CRepColumn& column)
{
    return column.columnId == CRepColumn::kColumnTerm || column.columnId == CRepColumn::kColumnInstitution;
}

}  // namespace

// Announces nothing to either row; Reapply does that for the copied text or objects.
CRepCell& CRepCell::operator=(const CRepCell& other)
{
    if (&other == this)
        return *this;
    m_sortNumber = other.m_sortNumber;
    text = other.text;
    m_objects = other.m_objects;
    styleFlags = other.styleFlags;
    textColor = other.textColor;
    imageIndex = other.imageIndex;
    // A deep copy, so that a value changed in one cell does not show in the other.
    m_values = other.m_values ? std::make_unique<CRepCellValues>(*other.m_values) : nullptr;
    // A key without its cached text would show a computed column blank.
    m_cacheKey = CacheKey();
    return *this;
}

void CRepCell::SetText(const CString& newText)
{
    // Comes before the first change, while the old content can still be read and taken out of the
    // sums.
    m_row->OnCellChanging(this);
    text = newText;
    // A cell shows either a free text or objects, so setting a text drops the objects.
    m_objects.RemoveAll(true);
    m_row->OnCellChanged(this);
}

void CRepCell::SetObjects(const CDataObjs& objects)
{
    ChangeObjects(objects, false);
}

void CRepCell::AddObjects(const CDataObjs& objects)
{
    ChangeObjects(objects, true);
}

void CRepCell::ChangeObjects(const CDataObjs& objects, bool add)
{
    m_row->OnCellChanging(this);
    if (add)
        m_objects.AddArrayMax(objects);
    else
        m_objects = objects;
    // Done after the merge, so that deleted objects already in the cell go as well as new ones.
    m_objects.RemoveDeleted();
    // The same column may now have another text, so the next GetText must format again.
    m_cacheKey = CacheKey();
    m_row->OnCellChanged(this);
}

void CRepCell::SetValue(const CObjProperty& property)
{
    m_row->OnCellChanging(this);
    if (!m_values)
        m_values = std::make_unique<CRepCellValues>();
    // Only the value is replaced; the flags, colour, image and glyph set on the stored entry stay.
    if (CRepCellValue* stored = m_values->FindValue(property.GetPropertyId()))
        stored->value = property;
    else
        m_values->Add(CRepCellValue(property));
    m_row->OnCellChanged(this);
}

CRepCellValue* CRepCell::FindValue(int propId) const
{
    return m_values ? m_values->FindValue(propId) : nullptr;
}

// Without a report the colour stays as it was.
CRepCell& CRepCell::SetColorRole(int role)
{
    if (CRepReport* report = m_row->GetReport())
        textColor = report->GetStatusColor(role);
    return *this;
}

CRepCell& CRepCell::AddFlags(UINT flags)
{
    styleFlags |= flags;
    return *this;
}

CRepCell& CRepCell::SetGlyph(const CString& glyphText)
{
    glyph = glyphText;
    return *this;
}

CRepCell& CRepCell::SetSortNumber(int number)
{
    m_sortNumber = number;
    return *this;
}

// The content is emptied directly, without an announcement, and then set through the normal path.
// The report thus sees a change from nothing to the whole content and counts all of it.
void CRepCell::Reapply()
{
    if (!m_objects.IsEmpty()) {
        // A copy is needed, since the member is emptied before it is set again.
        const CDataObjs kept = m_objects;
        text.Empty();
        m_objects.RemoveAll(true);
        SetObjects(kept);
    } else {
        const CString kept = text;
        text.Empty();
        SetText(kept);
    }
}

// The first source that applies wins: a stored value of the column's property, the report's
// computed text, the objects' formatted text. With none of these the text stays as it was set.
CString CRepCell::GetText(const CRepColumn* column, COLORREF* color, int* image, CString* glyphText)
{
    const CRepCellValue* shown = this;
    const CacheKey key =
        column != nullptr ? CacheKey{column->propertyId, column->secondPropertyId} : CacheKey{0, kPropName};
    if (CRepCellValue* stored = FindValue(key.propId)) {
        text = stored->value.FormatWith(nullptr, key.secondPropId, nullptr, 0, 0);
        shown = stored;
        // The text now belongs to the stored value, so a column that shows the objects must not
        // take it for its own.
        m_cacheKey = CacheKey();
    } else if (IsComputedIn(column)) {
        // Reused while both properties match. Showing the cell in another column and then in this
        // one again fills the cache twice, as only one key is kept.
        if (m_cacheKey != key) {
            m_cacheKey = key;
            FillCache(*column);
        }
        text = m_cache.text;
        shown = &m_cache;
    } else if (key.propId != 0 && !m_objects.IsEmpty() && m_cacheKey != key) {
        // Here text itself is the cache, unlike the computed columns, which keep theirs in
        // m_cache.
        m_cacheKey = key;
        text = FormatObjects(key.propId, key.secondPropId);
    }
    if (color != nullptr)
        *color = shown->textColor;
    if (image != nullptr)
        *image = shown->imageIndex;
    if (glyphText != nullptr)
        *glyphText = shown->glyph;
    return text;
}

bool CRepCell::IsComputedIn(const CRepColumn* column) const
{
    return column != nullptr && column->computed && (!m_objects.IsEmpty() || IsOfInstitution(*column));
}

void CRepCell::FillCache(const CRepColumn& column)
{
    // Emptied first, so that a row without a report shows blank and no marks remain from another
    // column.
    m_cache = CRepCellValue();
    const CRepReport* report = m_row->GetReport();
    if (report == nullptr)
        return;
    const auto format = [&](CObj* obj, wchar_t formatChar) {
        // The cache goes along for the report to fill in: this method writes only its text, while
        // GetText takes the marks from it and GetValue the value.
        return report->FormatActivityValue(obj, formatChar, column.propertyId, column.secondPropertyId, m_cache);
    };
    // Distinct texts, each once; joined as they stand, since a display text is never split again.
    CDataObjStrs texts;
    if (IsOfInstitution(column)) {
        texts.Add(CDataObjStr(format(report->GetSchoolObject(), CRepReport::kInstitutionText)));
    } else {
        // Three activities that give "A1", "A1" and "B2" show as "A1, B2".
        for (int i = 0; i < m_objects.GetCount(); ++i)
            texts.Add(CDataObjStr(format(m_objects.GetAt(i).m_pObj, 0)));
    }
    for (int i = 0; i < texts.GetCount(); ++i) {
        if (i > 0)
            m_cache.text += L", ";
        m_cache.text += texts.GetAt(i).m_strText;
    }
}

// The cell must hold at least one object, as the first is read at once; GetText checks this.
CString CRepCell::FormatObjects(int propId, int secondPropId) const
{
    const CRepReport* report = m_row->GetReport();
    const CString dateFormat = report != nullptr ? report->dateFormat : CString();
    const CDataObj& first = m_objects.GetAt(0);
    // A single dated day shows its date or weekday. Several days, or other properties, take the
    // general formatting at the end.
    if (m_objects.GetCount() == 1 && first.IsDatedDay()
        && (propId == kPropName || propId == kPropShortName || propId == kPropShortOrName || propId == kPropDayWeekdays)) {
        const COleDateTime date = first.GetDayDate();
        if (propId != kPropDayWeekdays)
            return FormatDate(date, false, false, propId == kPropShortName, dateFormat);
        // The number runs from 1 for Sunday to 7 for Saturday.
        if (secondPropId == kPropPosition) {
            CString number;
            number.Format(L"%d", date.GetDayOfWeek());
            return number;
        }
        // Monday is 2 and so takes phrase 214.
        return CDataStringID(kPhraseWeekdays + date.GetDayOfWeek()).GetText();
    }
    if (m_objects.GetCount() == 1 && propId == kPropActivityStudentsTotal && first.GetKind() == kKindActivity) {
        if (auto* activity = dynamic_cast<CObjActivity*>(first.m_pObj))
            return CountParticipants(*activity);
    }
    CObjTextFormat format;
    format.SetPropIds(propId, secondPropId).SetDateFormat(dateFormat);
    return m_objects.Format(format);
}

// The students come from another cell of the same row, so the count follows that cell and not only
// the activity. With 20 listed and 4 unnamed the text is "24".
CString CRepCell::CountParticipants(CObjActivity& activity) const
{
    const CDataObjs& students = m_row->GetCell(CRepColumn::kColumnStudents, true)->GetObjects();
    int unnamed = 0;
    CDataObjs listed;
    activity.CollectPersons(kKindStudent, &students, &unnamed, &listed);
    CString count;
    count.Format(L"%d", unnamed + listed.GetCount());
    return count;
}

CObjProperty CRepCell::GetValue(const CRepColumn* column)
{
    const int propId = column != nullptr ? column->propertyId : 0;
    if (const CRepCellValue* stored = FindValue(propId))
        return stored->value;
    if (IsComputedIn(column)) {
        // Called only to bring the cache up to date for this column; its text is not used.
        GetText(column);
        return m_cache.value;
    }
    // Returned with the property id and no value when the cell has no objects.
    CObjProperty value(propId, nullptr);
    for (int i = 0; i < m_objects.GetCount(); ++i) {
        CObjProperty objectValue;
        m_objects.GetAt(i).m_pObj->GetPropertyValue(objectValue, propId);
        // The first object's value replaces the empty start, so that only values of objects are
        // united.
        if (i == 0)
            value = objectValue;
        else
            value.Unite(objectValue);
    }
    value.MakeOwned();
    return value;
}

// The column's font replaces the whole description first, then the flags of cell, row and stored
// value are joined and can only add to it.
void CRepCell::ApplyFont(CGrfxFontDesc& font, const CRepColumn& column) const
{
    if (column.font != nullptr)
        font = column.font->desc;
    UINT flags = styleFlags | m_row->fontFlags;
    if (const CRepCellValue* stored = FindValue(column.propertyId))
        flags |= stored->styleFlags;
    font.bold = font.bold || (flags & kBold) != 0;
    font.italic = font.italic || (flags & kItalic) != 0;
    font.underline = font.underline || (flags & kUnderline) != 0;
    // One kNoStrikeOut from any of the three cancels every kStrikeOut flag: 8 on the cell and 16
    // on the row give 24 and no line. A strikeout in the font itself stays.
    font.strikeout = font.strikeout || ((flags & kStrikeOut) != 0 && (flags & kNoStrikeOut) == 0);
}

/*
 * Turns the stored formats of a report type into the columns the report will show. Apply adds the
 * columns a user asked for and numbers the list, then walks it: a format met for the first time
 * with this object kind is seeded from the declared column, and afterwards the format decides the
 * layout. ApplyFormat splits a column into one per visible property and linked item, ApplyItem and
 * ApplyCaption fill each of them, and a final sort puts them in order. The declared columns must
 * be in place before Apply runs, as their widths, fonts and sort levels are the defaults.
 */
#include "reports/RepColumnFormats.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/GrfxFont.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "options/Opts.h"
#include "options/export/OptExport.h"
#include "options/export/OptExports.h"
#include "options/reports/OptReportsOptions.h"
#include "reports/RepReport.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kPropCodeLink = 182;
constexpr UINT kPhraseDate = 3867;
constexpr UINT kPhraseCode = 1773;

// Null without a current institution or for a negative kind, so callers can pass the -1 of "no
// kind" straight in.
CObjs* Collection(int kind)
{
    CObjInstitution* school = GetCurrentSchool();
    return school != nullptr && kind >= 0 ? school->GetObjs(kind) : nullptr;
}

CObjPropertyInfo* FindInfo(int kind, int propId)
{
    CObjs* objs = Collection(kind);
    return objs != nullptr ? objs->m_infos.Find(propId) : nullptr;
}

bool IsNameProperty(int propId)
{
    return propId == kPropName || propId == kPropShortName || propId == kPropShortOrName;
}

// Index into the formats' per-kind arrays. The cast would turn a negative kind into a huge index,
// so Apply and ApplyFormat check the range first.
std::size_t At(int kind)
{
    return static_cast<std::size_t>(kind);
}

}  // namespace

CRepColumnFormats::CRepColumnFormats(CRepReport& report, COptReportsOptions& options)
    : m_report(report), m_options(options)
{
    CVantorDoc* doc = report.GetDocument();
    auto* opts = report.printFlag && doc != nullptr ? dynamic_cast<COpts*>(doc->GetOptions()) : nullptr;
    if (COptExports* sets = opts != nullptr ? COptExports::Of(*opts) : nullptr) {
        const COptExport& set = sets->GetActive();
        m_printFont = set.m_overridePrintFont != 0 ? &set.m_printFont : nullptr;
        // An increase of 2 in the set reaches GetFont as 20.
        m_printSizeChange = set.m_incFontSize * 10;
    }
}

bool CRepColumnFormats::IsKindUsed(const CRepReport& report, int kind)
{
    if (kind < 0)
        return true;
    CObjInstitution* school = GetCurrentSchool();
    if (school != nullptr && !school->IsKindUsed(kind))
        return false;
    // The activities are asked just for kinds up to the last resource kind, and only when the
    // report has an activity column.
    if (kind > kKindLastResource || report.FindColumn(CRepColumn::kColumnActivity) == nullptr)
        return true;
    CObjs* activities = Collection(kKindActivity);
    return activities == nullptr || activities->m_infos.HasRowForKind(kind);
}

void CRepColumnFormats::Apply()
{
    const int type = m_report.GetReportType();
    if (type < 0 || type >= COptReportsOptions::kReportTypes)
        return;
    COptReportColumnSet& set = m_options.m_reports[static_cast<std::size_t>(type)];
    const int kind = m_report.GetObjKind();
    // With this set, ApplyFormat seeds nothing, so a format that shows no property for this kind
    // hides its column.
    m_ownColumns = kind >= 0 && kind < kReportKinds && set.m_ownColumns[At(kind)];
    for (const auto& [id, format] : set.m_columnFormats) {
        // The FindColumn test matters: AddColumn hands back an existing column, which would then
        // be marked computed by mistake.
        if (format->m_added && m_report.FindColumn(id) == nullptr)
            m_report.AddColumn(id, 0, 0, 0, -1, 10, false, false)->computed = true;
    }
    // Numbered in a pass of its own, before ApplyFormat inserts copies, so that the indexes follow
    // the declared order. The copies inherit the definition index.
    auto& columns = m_report.m_columns;
    for (int index = 0; index < static_cast<int>(columns.size()); ++index) {
        columns[index]->definitionIndex = index;
        set.GetColumnFormat(columns[index]->columnId, true)->m_reportIndex = index;
    }
    // ApplyFormat moves index past the copies it inserts, and the size is read again each round. A
    // column at 2 that yields three items gets copies at 2 and 3 and ends at 4 itself, so the loop
    // goes on at 5.
    for (int index = 0; index < static_cast<int>(columns.size()); ++index)
        ApplyFormat(index, *columns[index], *set.GetColumnFormat(columns[index]->columnId, true));
    // The negative index tells ApplyFormat that this column is not in the list and must not be
    // copied.
    int title = -1;
    ApplyFormat(title, m_report.m_titleColumn, *set.GetColumnFormat(m_report.m_titleColumn.columnId, true));
    std::ranges::stable_sort(columns, [](const auto& a, const auto& b) { return CompareColumnOrder(*a, *b) < 0; });
}

void CRepColumnFormats::ApplyFormat(int& index, CRepColumn& column, COptFormatReportColumn& format)
{
    const int kind = m_report.GetObjKind();
    // The range check comes first because everything below indexes arrays by the kind.
    if (kind < 0 || kind >= kReportKinds || !m_report.IsColumnAvailable(format)) {
        column.hidden = true;
        return;
    }
    if (!format.m_initialised[At(kind)] && !m_ownColumns)
        Initialise(format, column);
    // Columns still to be made. The last one is the declared column itself; those before it are
    // copies.
    int remaining = format.CountGridColumns(kind);
    if (remaining == 0) {
        column.hidden = true;
        return;
    }
    // The title column is one column whatever its format shows.
    const bool listed = index >= 0;
    for (auto& [propId, property] : format.m_propertyFormats) {
        if (!property->m_visible[At(kind)])
            continue;
        property->SortLinkedProperties();
        const int items = std::max(property->m_linked.GetCount(), 1);
        for (int item = 0; item < items; ++item, --remaining) {
            CRepColumn* target = &column;
            if (listed && remaining > 1) {
                // The copy takes over what the later steps build on: ApplyCaption may leave the
                // caption as it is, and ApplyItem can turn the computed flag on but not off.
                auto copy = std::make_unique<CRepColumn>(column.columnId);
                copy->caption = column.caption;
                copy->definitionIndex = column.definitionIndex;
                copy->computed = column.computed;
                // The insertion shifts the list's pointers, not the columns they own, so the
                // references to column and target stay valid.
                target = m_report.m_columns.insert(m_report.m_columns.begin() + index++, std::move(copy))->get();
            }
            ApplyItem(*target, *property, item);
        }
    }
}

// Writes the declared layout into the format for the report's kind. The flag is set before
// anything else, so a format that ends up with no properties is not seeded again.
void CRepColumnFormats::Initialise(COptFormatReportColumn& format, const CRepColumn& column)
{
    format.m_initialised[At(m_report.GetObjKind())] = true;
    CObjs* objs = Collection(format.m_objKind);
    if (format.m_objKind < 0 || objs == nullptr) {
        // Without an object kind there are no properties to list, and a single format under
        // property id 0 stands for the column.
        InitialiseProperty(*format.GetPropertyFormat(0, true), column, nullptr);
        return;
    }
    for (int i = 0; i < objs->m_infos.GetCount(); ++i) {
        CObjPropertyInfo* info = objs->m_infos.GetAt(i);
        if (!info->m_bEnabled || info->IsDeleted() || !info->HasColWidth(-1))
            continue;
        const int propId = info->GetPropertyId();
        // A column takes every property left, or just the name properties, or none when both flags
        // are off.
        if (!column.allProperties && !(column.nameProperties && IsNameProperty(propId)))
            continue;
        InitialiseProperty(*format.GetPropertyFormat(propId, true), column, info);
    }
}

void CRepColumnFormats::InitialiseProperty(COptFormatReportProperty& property, const CRepColumn& column,
                                           const CObjPropertyInfo* info)
{
    const std::size_t kind = At(m_report.GetObjKind());
    property.m_visible[kind] = !column.hidden;
    property.m_alignment = column.alignment;
    property.m_newLine = column.newLine;
    if (column.font != nullptr) {
        property.m_fontSize = column.font->desc.size;
        property.m_fontName = column.font->desc.face;
    }
    if (column.allProperties && info != nullptr) {
        const CObjPropertyColWidth& entry = info->m_defaultWidth;
        // An absolute width is stored doubled: 40 becomes "80". A percentage is taken as the text
        // the property info gives.
        if (entry.m_nPercent < 1)
            property.m_width.Format(L"%d", 2 * entry.m_nWidth);
        else
            property.m_width = info->GetColWidthText(kPropName);
    } else if (column.relativeWidth >= 1) {
        // The percent sign is what ApplyItem later goes by to tell a relative width from a fixed
        // one.
        property.m_width.Format(L"%d%%", column.relativeWidth);
    } else {
        property.m_width.Format(L"%d", column.fixedWidth);
    }
    property.m_sortLevel[kind] = column.sortLevel;
    // The counter runs on through all columns of one Apply, so seeded properties follow each other
    // in declared order. Hidden ones get 0 and use up no number.
    property.m_position[kind] = property.m_visible[kind] ? m_displayOrder++ : 0;
    if (info == nullptr)
        return;
    if (!info->m_defaultWidth.IsSet())
        property.m_linked.Add({kPropName, CString()});
    for (int i = 0; i < info->m_colWidths.GetCount(); ++i) {
        const CObjPropertyColWidth& entry = *info->m_colWidths.GetPtrAt(i);
        if (entry.IsSet())
            property.m_linked.Add({entry.m_nPropertyId, CString()});
    }
}

void CRepColumnFormats::ApplyItem(CRepColumn& column, COptFormatReportProperty& property, int item)
{
    const int kind = m_report.GetObjKind();
    const bool linked = item < property.m_linked.GetCount();
    column.hidden = !IsKindUsed(m_report, property.m_objKind);
    column.propertyId = property.m_propId;
    // Set before ApplyCaption is called, which reads it from the column.
    column.secondPropertyId = linked ? property.m_linked.GetAt(item).m_propId : kPropName;
    CObjPropertyInfo* info =
        property.m_objKind >= 0 && property.m_propId != 0 ? FindInfo(property.m_objKind, property.m_propId) : nullptr;
    if (info != nullptr) {
        if (!info->m_bEnabled || info->IsDeleted() || (info->m_nRefKind >= 0 && !IsKindUsed(m_report, info->m_nRefKind)))
            column.hidden = true;
        column.computed = column.computed || info->m_bReadOnly || info->m_bComputed;
    }
    ApplyCaption(column, property, item, info);
    // Only the first item sorts: a property at level 2 with three items gives 2, 0 and 0.
    column.sortLevel = item == 0 ? property.m_sortLevel[At(kind)] : 0;
    // Items of one property share the display order; the item index keeps them in sequence when
    // sorted.
    column.displayOrder = property.m_position[At(kind)];
    column.itemIndex = item;
    CString width = property.m_width;
    width.Trim();
    // wcstol stops at the percent sign, so "25%" gives a relative 25 and a fixed -1, while "80"
    // gives a fixed 80 and a relative -1. Empty text reads as a fixed 0.
    const int number = static_cast<int>(std::wcstol(width, nullptr, 10));
    const bool relative = !width.IsEmpty() && width[width.GetLength() - 1] == L'%';
    column.relativeWidth = relative ? number : -1;
    column.fixedWidth = relative ? -1 : number;
    column.font = property.GetFont(kind, m_printSizeChange, m_printFont);
    column.alignment = property.m_alignment;
    column.newLine = property.m_newLine;
    column.prefix = property.m_prefix;
    column.postfix = property.m_suffix;
    column.wordWrap = property.m_wordWrap;
    column.rowPerObject = property.m_splitToRows;
    column.objectsToColumns = property.m_splitToColumns;
}

// The first source that has something wins: the linked item's title, the property's title, the
// kind's name for name properties, the property's own caption, then the column's.
void CRepColumnFormats::ApplyCaption(CRepColumn& column, const COptFormatReportProperty& property, int item,
                                     const CObjPropertyInfo* info) const
{
    const CString linkedCaption = item < property.m_linked.GetCount() ? property.m_linked.GetAt(item).m_title : CString();
    const int kind = property.m_objKind;
    if (!linkedCaption.IsEmpty()) {
        column.caption = linkedCaption;
    } else if (!property.m_title.IsEmpty()) {
        column.caption = property.m_title;
    } else if (kind >= 0 && IsNameProperty(property.m_propId)) {
        // Where activities are listed, the kind is worded as the activities call it, and by its
        // general name otherwise.
        const CObjPropertyInfo* activityInfo = m_report.FindColumn(CRepColumn::kColumnActivity) != nullptr
            ? (Collection(kKindActivity) != nullptr ? Collection(kKindActivity)->m_infos.FindForKind(kind, false) : nullptr)
            : nullptr;
        if (column.columnId == CRepColumn::kColumnCoparticipants)
            column.caption = GetColumnCaption(CRepColumn::kColumnCoparticipants);
        else if (activityInfo != nullptr)
            column.caption = activityInfo->GetCaption().GetText();
        else
            column.caption = GetKindName(kind);
        if (property.m_propId == kPropShortName && info != nullptr)
            column.caption += L" - " + info->GetCaption().GetText();
        // Replaces the caption just made, suffix included. The first day of the filter decides for
        // all.
        if (column.columnId == CRepColumn::kColumnDay && m_report.GetFilter().m_days.GetCount() > 0
            && m_report.GetFilter().m_days.GetAt(0).IsDatedDay())
            column.caption = GetPhrase(kPhraseDate);
    } else if (kind >= 0 && property.m_propId != 0 && info != nullptr) {
        column.caption = info->GetCaption().GetText();
    } else if (column.columnId < CRepColumn::kColumnOwnCaptions && column.columnId != CRepColumn::kColumnTitle && column.caption.IsEmpty()) {
        // Reached with an empty caption only, so one given with the column's definition stays.
        column.caption = GetColumnCaption(column.columnId);
    }
    const int second = column.secondPropertyId;
    // The rest concerns later items without a title of their own, which would otherwise repeat the
    // first item's caption.
    if (item == 0 || !linkedCaption.IsEmpty() || second == kPropName || info == nullptr)
        return;
    if (info->m_nRefKind < 0) {
        if (second == kPropShortName || second == kPropCodeLink)
            column.caption += L" - " + GetPhrase(kPhraseCode);
    } else if (const CObjPropertyInfo* linkedInfo = FindInfo(info->m_nRefKind, second)) {
        column.caption = linkedInfo->GetCaption().GetText();
    }
}

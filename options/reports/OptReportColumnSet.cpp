/*
 * Owns the column formats of one report in a map by column id, and treats the property formats of
 * all columns as one list where places and sort levels span columns. GetColumnFormat makes entries
 * on demand for SetSortKey and ReadXml. GetSortedPropertyFormats builds the order that
 * RenumberPositions writes back as places. Reset, ReadXml and assignment from another set empty
 * the map, which ends the life of the formats that earlier calls returned. Kinds used as an index
 * must lie between 0 and kReportKinds - 1.
 */
#include "options/reports/OptReportColumnSet.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyKeys.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "options/xml/OptXml.h"
#include "vocabulary/KeywordTables.h"

#include <algorithm>
#include <tuple>

namespace {

// The order of the formats for the kind: by place, then by their columns' places in the report, then
// by the schema of their objects' kind. Formats of different kinds, or of no objects, have no order of
// their own; grouping them by kind keeps the order total, where leaving them equal while the schema
// orders a kind's formats among them could leave a kind's formats out of its schema's order.
auto SortKey(const COptFormatReportProperty& format, std::size_t kind)
{
    CObjInstitution* school = GetCurrentSchool();
    const CObjs* objs = school != nullptr && format.m_objKind >= 0 ? school->GetObjs(format.m_objKind) : nullptr;
    // Without objects the index is 0 for the whole kind, and the stable sort leaves such ties in
    // the order they were collected.
    const int schemaIndex = objs != nullptr ? objs->m_infos.IndexOf(format.m_propId) : 0;
    // Tuples compare from left to right: place 1 in a column at report index 9 comes before place
    // 2 in a column at index 3.
    return std::tuple(format.m_position[kind], format.GetOwner()->m_reportIndex, format.m_objKind, schemaIndex);
}

}  // namespace

COptReportColumnSet::COptReportColumnSet(const COptReportColumnSet& other)
{
    *this = other;
}

// Builds a new column format for each entry, so the two sets own separate objects. The check for
// self-assignment must come before the clear, or the loop would read the map it had just emptied.
COptReportColumnSet& COptReportColumnSet::operator=(const COptReportColumnSet& other)
{
    if (&other == this)
        return *this;
    m_reportType = other.m_reportType;
    m_ownColumns = other.m_ownColumns;
    m_columnFormats.clear();
    for (const auto& [columnId, format] : other.m_columnFormats)
        m_columnFormats.emplace(columnId, std::make_unique<COptFormatReportColumn>(*format));
    return *this;
}

// Leaves the report type at -1; COptReportsOptions::Reset sets the real type straight afterwards.
void COptReportColumnSet::Reset()
{
    m_columnFormats.clear();
    m_reportType = -1;
    m_ownColumns = {};
}

// The set keeps ownership. Each format is an allocation of its own, so the pointer stays valid
// while other columns are added.
COptFormatReportColumn* COptReportColumnSet::GetColumnFormat(int columnId, bool create)
{
    auto found = m_columnFormats.find(columnId);
    if (found == m_columnFormats.end()) {
        if (!create)
            return nullptr;
        found = m_columnFormats.emplace(columnId, std::make_unique<COptFormatReportColumn>(columnId)).first;
    }
    return found->second.get();
}

// Relies on each column's own count of grid columns and does not read the visibility flags here.
bool COptReportColumnSet::HasVisibleColumns(int kind) const
{
    return std::ranges::any_of(m_columnFormats, [kind](const auto& entry) { return entry.second->CountGridColumns(kind) != 0; });
}

// Hidden formats are in the list too, so a caller that wants only visible ones must test
// m_visible. The pointers still belong to the columns.
std::vector<COptFormatReportProperty*> COptReportColumnSet::GetSortedPropertyFormats(int kind) const
{
    std::vector<COptFormatReportProperty*> formats;
    for (const auto& [columnId, column] : m_columnFormats)
        for (const auto& [propId, format] : column->m_propertyFormats)
            formats.push_back(format.get());
    const auto at = static_cast<std::size_t>(kind);
    std::ranges::stable_sort(formats, {}, [at](const COptFormatReportProperty* format) { return SortKey(*format, at); });
    return formats;
}

// Example: A has place 1, B has place 2, and C has just been given place 1 and is the one to keep.
// Place 1 is skipped for C, A gets 2 and B gets 3. With a null keep, the visible formats are
// simply numbered from 1.
void COptReportColumnSet::RenumberPositions(int kind, const COptFormatReportProperty* keep)
{
    const auto at = static_cast<std::size_t>(kind);
    int position = 1;
    bool passedKept = false;
    // The sorted list is complete before the first place is written, so the changes made in the
    // loop cannot disturb the order it follows.
    for (COptFormatReportProperty* format : GetSortedPropertyFormats(kind)) {
        if (keep != nullptr && !passedKept && position == keep->m_position[at]) {
            ++position;
            passedKept = true;
        }
        if (format->m_visible[at] && format != keep)
            format->m_position[at] = position++;
    }
}

// Makes the column and property format when they do not exist yet, even for level 0. If A is
// visible with level 1 and B is given level 1 for the same kind, A drops to 0; levels for other
// kinds stay.
void COptReportColumnSet::SetSortKey(int kind, int columnId, int propId, int level)
{
    const auto at = static_cast<std::size_t>(kind);
    COptFormatReportProperty* sorted = GetColumnFormat(columnId, true)->GetPropertyFormat(propId, true);
    sorted->m_sortLevel[at] = level;
    if (level == 0)
        return;
    // Hidden formats are passed over and keep their level, so a level is unique among the visible
    // ones only.
    for (const auto& [id, column] : m_columnFormats)
        for (const auto& [otherId, format] : column->m_propertyFormats)
            if (format.get() != sorted && format->m_visible[at] && format->m_sortLevel[at] == level)
                format->m_sortLevel[at] = 0;
}

void COptReportColumnSet::WriteXml(CDataXml::xml_node report) const
{
    for (const auto& [columnId, column] : m_columnFormats) {
        // ReadXml drops elements whose key gives -1, so a column with this id could not be read
        // back.
        if (columnId == -1)
            continue;
        CDataXml::xml_node element = OptXml::AppendElement(report, L"column");
        element.append_attribute(L"type", ReportColumnKey(columnId));
        element.append_attribute(L"init", FormatKindList(column->m_initialised));
        for (const auto& [propId, format] : column->m_propertyFormats) {
            // A format hidden for every kind is left out with all its settings, while its column
            // element is still written with the init list.
            if (!format->IsVisibleForAnyKind())
                continue;
            CDataXml::xml_node value = OptXml::AppendElement(element, L"p");
            value.append_attribute(L"i", GetPropertyKey(column->m_objKind, propId, 0, true));
            value.append_attribute(L"custom", propId > kPropFirstExtra ? L"1" : L"0");
            format->WriteXml(value);
        }
    }
}

// Replaces the column formats but leaves m_reportType and m_ownColumns alone. A column that occurs
// twice is read into the same format, the later values winning.
void COptReportColumnSet::ReadXml(CDataXml::xml_node report)
{
    m_columnFormats.clear();
    for (unsigned i = 0; i < report.child_count(); ++i) {
        const CDataXml::xml_node element = report.child_at(i);
        if (element.kind() != CDataXml::node_element)
            continue;
        const int columnId = ReportColumnFromKey(OptXml::AttributeText(element, L"type"));
        if (columnId == -1)
            continue;
        COptFormatReportColumn& column = *GetColumnFormat(columnId, true);
        for (unsigned j = 0; j < element.child_count(); ++j) {
            const CDataXml::xml_node value = element.child_at(j);
            if (value.kind() != CDataXml::node_element)
                continue;
            const int propId = GetPropertyIdByKey(column.m_objKind, OptXml::AttributeText(value, L"i"), 0, true);
            // An id of 0 means an unknown property only in columns with an object kind; where the
            // kind is -1, the value is kept under id 0.
            if (column.m_objKind != -1 && propId == 0)
                continue;
            column.GetPropertyFormat(propId, true)->ReadXml(value);
        }
        // A missing list counts as initialised for all kinds. A list that is there is read field
        // by field, so a lone "1" marks kind 0 only.
        if (element.find_attribute_record(L"init") == nullptr)
            column.m_initialised.fill(true);
        else
            ParseKindList(OptXml::AttributeText(element, L"init"), false, column.m_initialised);
    }
}

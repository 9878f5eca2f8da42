#include "options/reports/OptFormatReportColumn.h"

#include "vocabulary/KeywordTables.h"

#include <algorithm>

COptFormatReportColumn::COptFormatReportColumn(int columnId) : m_columnId(columnId), m_objKind(GetColumnObjKind(columnId))
{
}

COptFormatReportColumn::COptFormatReportColumn(const COptFormatReportColumn& other)
    : m_columnId(other.m_columnId),
      m_objKind(other.m_objKind),
      m_initialised(other.m_initialised),
      m_reportIndex(other.m_reportIndex),
      m_added(other.m_added)
{
    for (const auto& [propId, format] : other.m_propertyFormats)
        m_propertyFormats.emplace(propId, std::make_unique<COptFormatReportProperty>(this, *format));
}

COptFormatReportProperty* COptFormatReportColumn::GetPropertyFormat(int propId, bool create)
{
    auto found = m_propertyFormats.find(propId);
    if (found == m_propertyFormats.end()) {
        if (!create)
            return nullptr;
        found = m_propertyFormats.emplace(propId, std::make_unique<COptFormatReportProperty>(this, m_objKind, propId)).first;
    }
    return found->second.get();
}

int COptFormatReportColumn::CountGridColumns(int kind) const
{
    int count = 0;
    for (const auto& [propId, format] : m_propertyFormats)
        if (format->m_visible[static_cast<std::size_t>(kind)])
            count += std::max(format->m_linked.GetCount(), 1);
    return count;
}

void COptFormatReportColumn::HideAll(int kind)
{
    for (const auto& [propId, format] : m_propertyFormats)
        format->m_visible[static_cast<std::size_t>(kind)] = false;
}

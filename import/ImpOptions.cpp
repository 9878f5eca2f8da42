#include "import/ImpOptions.h"

#include "foundation/data/ObjKinds.h"
#include "options/xml/OptXml.h"

namespace {

bool ReadFlag(CDataXml::xml_node settings, LPCTSTR name, bool fallback)
{
    return OptXml::ChildInt(settings, name, fallback ? 1 : 0) != 0;
}

}  // namespace

void CImpOptions::WriteXml(CDataXml::xml_node settings) const
{
    OptXml::AppendInt(settings, L"create-sets", m_bCreateSets ? 1 : 0);
    OptXml::AppendInt(settings, L"schedule-in-timerange", m_bScheduleInTimeRange ? 1 : 0);
    OptXml::AppendInt(settings, L"delete-existing-cells", m_bDeleteExistingCells ? 1 : 0);
    OptXml::AppendInt(settings, L"delete-existing-activities", m_bDeleteExistingActivities ? 1 : 0);
    OptXml::AppendText(settings, L"default-semesters", m_defaultTerms.GetText());
}

void CImpOptions::ReadXml(CDataXml::xml_node settings)
{
    const CImpOptions defaults;
    m_bCreateSets = ReadFlag(settings, L"create-sets", defaults.m_bCreateSets);
    m_bScheduleInTimeRange = ReadFlag(settings, L"schedule-in-timerange", defaults.m_bScheduleInTimeRange);
    m_bDeleteExistingCells = ReadFlag(settings, L"delete-existing-cells", defaults.m_bDeleteExistingCells);
    m_bDeleteExistingActivities = ReadFlag(settings, L"delete-existing-activities", defaults.m_bDeleteExistingActivities);
    m_defaultTerms.FromText(OptXml::ChildText(settings, L"default-semesters", L""), kKindTerm, 0);
}

bool CImpOptions::SetByCode(int code)
{
    switch (code) {
    case kImpOptionCreateSets: m_bCreateSets = true; return true;
    case kImpOptionScheduleInTimeRange: m_bScheduleInTimeRange = true; return true;
    case kImpOptionDeleteExistingCells: m_bDeleteExistingCells = true; return true;
    case kImpOptionDeleteExistingActivities: m_bDeleteExistingActivities = true; return true;
    default: return false;
    }
}

#include "options/export/OptExports.h"

#include "document/VantorDoc.h"
#include "options/Opts.h"
#include "options/export/OptAccountStore.h"
#include "options/export/OptExportVaults.h"
#include "options/xml/OptXml.h"
#include "vocabulary/ProgramLanguage.h"

COptExports::COptExports(CVantorDoc* document) : m_document(document), m_vaults(GetExportVaults())
{
    if (document != nullptr)
        m_accounts =
            std::make_unique<COptAccountStore>(COptAccountStore::GetUserFile(), document->GetFileDesc().GetKey());
    m_active = &Add(COptExport());
}

COptExports::~COptExports() = default;

void COptExports::Install()
{
    SetOptPrintSetsFactory(
        [](CVantorDoc* document) -> std::unique_ptr<COptPrintSets> { return std::make_unique<COptExports>(document); });
}

COptExports* COptExports::Of(COpts& options)
{
    return static_cast<COptExports*>(options.GetPrintSets());
}

void COptExports::Remove(int index)
{
    if (index <= 0 || index >= GetCount() || m_exports[index].get() == m_active)
        return;
    m_exports.erase(m_exports.begin() + index);
}

COptExport& COptExports::Add(const COptExport& set)
{
    COptExport& added = *m_exports.emplace_back(std::make_unique<COptExport>(set));
    // Options without a document, such as the dialog's copy, keep their values in the document's store.
    if (m_accounts != nullptr)
        added.m_accounts = m_accounts.get();
    return added;
}

void COptExports::DeleteExports()
{
    m_exports.clear();
    m_active = nullptr;
}

void COptExports::Copy(const COptPrintSets& other)
{
    const COptExports& source = static_cast<const COptExports&>(other);
    DeleteExports();
    for (const std::unique_ptr<COptExport>& set : source.m_exports) {
        COptExport& copy = Add(*set);
        if (set.get() == source.m_active)
            m_active = &copy;
    }
}

COptViewSettings* COptExports::GetCellOptions()
{
    return m_active->m_specialCellOptions ? &m_active->m_viewSettings : nullptr;
}

COptReportsOptions* COptExports::GetReportsOptions()
{
    return m_active->m_specialColumnOptions ? &m_active->m_reportsOptions : nullptr;
}

COptMiscOptions* COptExports::GetModeSettings()
{
    return &m_active->m_miscOptions;
}

int COptExports::GetReportType() const
{
    return m_active->m_reportType;
}

int COptExports::GetFirstObjectType() const
{
    return m_active->m_objTypes.GetAt(0);
}

void COptExports::WriteXml(CDataXml::xml_node root) const
{
    OptXml::RemoveFirstChild(root, L"print-options");
    OptXml::RemoveFirstChild(root, L"print-options-other");
    CDataXml::xml_node others;
    for (std::size_t i = 0; i < m_exports.size(); ++i) {
        if (i == 1)
            others = OptXml::AppendElement(root, L"print-options-other");
        CDataXml::xml_node element = OptXml::AppendElement(i == 0 ? root : others, L"print-options");
        if (m_exports[i].get() == m_active)
            element.append_attribute(L"active", L"1");
        m_exports[i]->WriteXml(element);
    }
}

void COptExports::ReadXml(CDataXml::xml_node root)
{
    DeleteExports();
    if (m_vaults != nullptr)
        m_vaults->ReloadForExport();
    COptExportReading reading;
    reading.vaults = m_vaults;
    reading.document = m_document;
    reading.sampleDocument =
        m_document != nullptr && g_programLanguage.GetOrientations().IsSampleFile(m_document->GetFileDesc().m_strPath);
    const CDataXml::xml_node others = OptXml::FindChild(root, L"print-options-other");
    for (unsigned i = 0; i <= others.child_count(); ++i) {
        const CDataXml::xml_node element = i == 0 ? OptXml::FindChild(root, L"print-options") : others.child_at(i - 1);
        if (i > 0 && element.kind() != CDataXml::node_element)
            continue;
        COptExport& set = Add(COptExport());
        // Its presence counts, whatever its value; a later set wins.
        if (element.find_attribute_record(L"active") != nullptr)
            m_active = &set;
        set.ReadXml(element, reading);
    }
    if (m_active == nullptr)
        m_active = m_exports.front().get();
}

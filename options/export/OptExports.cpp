#include "options/export/OptExports.h"

#include "document/VantorDoc.h"
#include "options/Opts.h"
#include "options/export/OptAccountStore.h"
#include "options/export/OptExportVaults.h"

COptExports::COptExports(CVantorDoc* document) : m_vaults(GetExportVaults())
{
    if (document != nullptr)
        m_accounts = std::make_unique<COptAccountStore>(COptAccountStore::GetUserFile(), document->GetFileDesc().GetKey());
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

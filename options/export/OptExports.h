#pragma once
// The print and export sets of one document's options, with the one in force, and the store where
// this user keeps what stays out of the shared document. There is always at least one set.

#include "options/OptPrintSets.h"
#include "options/export/OptExport.h"

#include <memory>
#include <vector>

class COptAccountStore;
class COptExportVaults;
class COpts;

class COptExports final : public COptPrintSets {
public:
    // One set with the defaults, active. Without a document the sets keep nothing for the user.
    explicit COptExports(CVantorDoc* document);
    ~COptExports() override;

    // Makes the options root keep its print sets here.
    static void Install();
    // The sets of the options; null while they are not installed.
    static COptExports* Of(COpts& options);

    int GetCount() const { return static_cast<int>(m_exports.size()); }
    COptExport& GetAt(int index) { return *m_exports[index]; }
    COptExport& GetActive() { return *m_active; }
    void SetActive(int index) { m_active = m_exports[index].get(); }
    // Appends a set that keeps its values in this document's store.
    COptExport& Add(const COptExport& set);
    // Any set but the first and the active one.
    void Remove(int index);
    // The definitions that the sets' vaults come from; null without them.
    COptExportVaults* GetVaults() const { return m_vaults; }

    // COptPrintSets
    void Copy(const COptPrintSets& other) override;
    COptViewSettings* GetCellOptions() override;
    COptReportsOptions* GetReportsOptions() override;
    COptMiscOptions* GetModeSettings() override;
    int GetReportType() const override;
    int GetFirstObjectType() const override;
    void WriteXml(CDataXml::xml_node root) const override;
    void ReadXml(CDataXml::xml_node root) override;

private:
    void DeleteExports();

    CVantorDoc* m_document;
    std::unique_ptr<COptAccountStore> m_accounts;
    std::vector<std::unique_ptr<COptExport>> m_exports;
    COptExport* m_active = nullptr;
    COptExportVaults* m_vaults;
};

#pragma once

#include "options/export/PrintExpExportDefinition.h"
#include "import/ImpExpVaults.h"
#include "options/export/OptExportVaults.h"
#include "platform/mfc/values/String.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class COptExport;

// The export definitions of the data folder, shared by the print and export sets of every document
// thread, and the definition a set names with its files applied for the database export. While one
// lives it is the program's: it installs the lookups of the options and the export, and removes them
// when it goes. A set may hold a definition across a reload on another thread, so every reading that
// differs from the one before is kept for as long as this object lives.
class CImpExportDefinitions final : public COptExportVaults {
public:
    // An empty folder reads the data folder at each reading.
    explicit CImpExportDefinitions(const CString& folder = CString());
    ~CImpExportDefinitions();
    CImpExportDefinitions(const CImpExportDefinitions&) = delete;
    CImpExportDefinitions& operator=(const CImpExportDefinitions&) = delete;

    // COptExportVaults. A file that is refused is logged and adds nothing.
    void ReloadForExport() override;
    const COptExportVault* FindByName(const CString& name) const override;
    const COptExportVault* FindById(const CString& id) const override;
    std::vector<const COptExportVault*> GetAll() const override;
    void GetAccount(const COptExportVault& vault, CString& userName, CString& password) const override;
    // A vault that none of the readings holds is left alone.
    void SetAccount(const COptExportVault& vault, const CString& userName, const CString& password) override;

    // The definition the set names, its files filled from the definition's file for the report and
    // kind of each; none when the set names none that was read.
    std::optional<CPrintExpExportDefinition> GetDefinition(const COptExport& set) const;
    // The definition's files filled so for the set, wherever the definition was read from.
    static CPrintExpExportDefinition MakeDefinition(const CImpExpVault& vault, const COptExport& set);

private:
    const CImpExpVault* Find(const CString& name, const CString& id) const;
    // The reading's own definition; null for one of no reading.
    CImpExpVault* FindHeld(const COptExportVault& vault) const;

    const CString m_folder;
    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<CImpExpVaults>> m_readings;  // the last is the current one
};

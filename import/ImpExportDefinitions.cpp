/*
 * Keeps the export definitions read from a folder and answers lookups by name, by id or for an
 * export set. The constructor publishes the object through a global pointer and two lookup
 * functions. A reload appends a reading to a list that only grows, the finders use the last one,
 * and the account methods search them all, under one lock. For a set, GetDefinition picks the
 * vault and copies its values, and ApplyExportDefinition then fills the columns of its files.
 */
#include "import/ImpExportDefinitions.h"

#include "foundation/data/DataTree.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/log/UtilLogs.h"
#include "import/ImpExportDefinition.h"
#include "options/export/OptExport.h"

#include <atomic>

namespace {

// The installed lookups are plain functions and reach the object through this pointer. Being
// atomic protects the pointer alone; the readings behind it need m_lock.
std::atomic<CImpExportDefinitions*> g_installed{nullptr};

COptExportVaults* InstalledVaults()
{
    return g_installed.load();
}

std::optional<CPrintExpExportDefinition> InstalledDefinition(const COptExport& set)
{
    const CImpExportDefinitions* definitions = g_installed.load();
    return definitions != nullptr ? definitions->GetDefinition(set) : std::nullopt;
}

// Compares place by place, so the same definitions in another order count as a different reading.
bool AreSameReadings(const CImpExpVaults& a, const CImpExpVaults& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (int i = 0; i < a.GetCount(); ++i) {
        if (!a[i].IsSameDefinition(b[i]))
            return false;
    }
    return true;
}

}  // namespace

CImpExportDefinitions::CImpExportDefinitions(const CString& folder) : m_folder(folder)
{
    // An empty first reading keeps m_readings.back() valid before the first reload.
    m_readings.push_back(std::make_unique<CImpExpVaults>());
    // The pointer is set before the lookups that read it, and the destructor undoes the steps in
    // reverse order.
    g_installed = this;
    SetExportVaultsLookup(&InstalledVaults);
    SetPrintExpExportDefinitionLookup(&InstalledDefinition);
}

CImpExportDefinitions::~CImpExportDefinitions()
{
    SetPrintExpExportDefinitionLookup(nullptr);
    SetExportVaultsLookup(nullptr);
    g_installed = nullptr;
}

void CImpExportDefinitions::ReloadForExport()
{
    // The files are read before the lock is taken, so that finders on other threads do not wait
    // for the disk.
    auto reading = std::make_unique<CImpExpVaults>();
    CStringArray problems;
    reading->LoadAll(m_folder.IsEmpty() ? GetDataFolder() : m_folder, false, problems);
    for (INT_PTR i = 0; i < problems.GetSize(); ++i)
        WriteLog(g_logsFile, kLogWarning, CString(), problems[i]);
    const std::lock_guard lock(m_lock);
    // An equal reading is dropped, which keeps the accounts typed into the current one in use.
    // Accounts are not copied into a reading that differs.
    if (!AreSameReadings(*reading, *m_readings.back()))
        m_readings.push_back(std::move(reading));
}

const COptExportVault* CImpExportDefinitions::FindByName(const CString& name) const
{
    return name.IsEmpty() ? nullptr : Find(name, CString());
}

const COptExportVault* CImpExportDefinitions::FindById(const CString& id) const
{
    return id.IsEmpty() ? nullptr : Find(CString(), id);
}

const CImpExpVault* CImpExportDefinitions::Find(const CString& name, const CString& id) const
{
    const std::lock_guard lock(m_lock);
    const CImpExpVaults& current = *m_readings.back();
    const int index = current.Find(name, id);
    // The pointer stays valid after the lock is released: growing the vector moves the
    // unique_ptrs, not the readings they own.
    return index >= 0 ? &current[index] : nullptr;
}

std::vector<const COptExportVault*> CImpExportDefinitions::GetAll() const
{
    const std::lock_guard lock(m_lock);
    const CImpExpVaults& current = *m_readings.back();
    std::vector<const COptExportVault*> all;
    for (int i = 0; i < current.GetCount(); ++i)
        all.push_back(&current[i]);
    return all;
}

// The caller must hold m_lock, which is not recursive and is therefore not taken here. The match
// is by address over all readings, so a vault from before a reload is still found.
CImpExpVault* CImpExportDefinitions::FindHeld(const COptExportVault& vault) const
{
    for (const std::unique_ptr<CImpExpVaults>& reading : m_readings) {
        for (int i = 0; i < reading->GetCount(); ++i) {
            if (&(*reading)[i] == &vault)
                return &(*reading)[i];
        }
    }
    return nullptr;
}

// For a vault that is not held, both strings keep the values the caller passed in.
void CImpExportDefinitions::GetAccount(const COptExportVault& vault, CString& userName, CString& password) const
{
    const std::lock_guard lock(m_lock);
    if (const CImpExpVault* held = FindHeld(vault)) {
        userName = held->m_strUserName;
        password = held->m_strPassword;
    }
}

void CImpExportDefinitions::SetAccount(const COptExportVault& vault, const CString& userName, const CString& password)
{
    const std::lock_guard lock(m_lock);
    if (CImpExpVault* held = FindHeld(vault)) {
        held->m_strUserName = userName;
        held->m_strPassword = password;
    }
}

std::optional<CPrintExpExportDefinition> CImpExportDefinitions::GetDefinition(const COptExport& set) const
{
    const auto* vault = dynamic_cast<const CImpExpVault*>(set.m_vault);
    // The set's own vault goes first, and name or id serve only when it gives none. Find takes
    // m_lock itself, so it has to return before the lock below is taken.
    if (vault == nullptr && (!set.m_vaultName.IsEmpty() || !set.m_vaultId.IsEmpty()))
        vault = Find(set.m_vaultName, set.m_vaultId);
    if (vault == nullptr)
        return std::nullopt;
    // The account may be typed on another document's thread meanwhile.
    const std::lock_guard lock(m_lock);
    return MakeDefinition(*vault, set);
}

CPrintExpExportDefinition CImpExportDefinitions::MakeDefinition(const CImpExpVault& vault, const COptExport& set)
{
    CPrintExpExportDefinition definition;
    definition.vault = vault.m_nKind == CImpExpVault::kVault;
    definition.vaultId = vault.m_strId;
    // The set's user id fills in only for an empty user name; the password has no such substitute.
    definition.userName = vault.m_strUserName.IsEmpty() ? set.m_vaultUserId : vault.m_strUserName;
    definition.password = vault.m_strPassword;
    CPrintExpDatabaseDefinition& files = definition.files;
    files.name = vault.m_strName;
    files.folder = vault.m_strOutputFolder;
    files.dateFormat = vault.m_strDateFormat;
    files.fileSuffix = vault.m_strSuffix;
    // Indexing the map creates an empty record for each file name. This has to come first, because
    // ApplyExportDefinition fills only names it finds; a repeated name gives one record.
    for (int i = 0; i < vault.m_files.GetCount(); ++i)
        files.files[vault.m_files.GetPtrAt(i)->m_strText];
    CDataTree fieldTree(nullptr, 0);
    ApplyExportDefinition(vault, fieldTree, files.files, set.m_changes);
    return definition;
}

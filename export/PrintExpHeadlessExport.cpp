#include "export/PrintExpHeadlessExport.h"

#include "document/VantorDoc.h"
#include "export/PrintExpDlg.h"
#include "export/PrintExpSettingsView.h"
#include "export/run/PrintExpExportDefinition.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogs.h"
#include "import/ImpDefinitionFile.h"
#include "import/ImpExpVaults.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "reports/RepReportTypes.h"
#include "vocabulary/KindNames.h"

#include <optional>

namespace {

constexpr int kLastExportKind = 19;
constexpr int kModeChanges = 2;
constexpr int kModePlanning = 0;

// The definition of the run's current export; the command line's run has the process to itself.
const CPrintExpExportDefinition* g_runDefinition = nullptr;

std::optional<CPrintExpExportDefinition> RunDefinition(const COptExport&)
{
    return g_runDefinition != nullptr ? std::optional(*g_runDefinition) : std::nullopt;
}

void WriteConsoleLine(const CString& line)
{
    WriteLog(g_logsConsole, kLogInfo, CString(), line);
}

// By its name or plural, in the current wording; -1 for no kind that a file can hold.
int FindExportKind(const CString& text)
{
    CString name = text;
    name.Trim();
    for (int kind = 0; kind <= kLastExportKind; ++kind) {
        if (!name.IsEmpty() && GetKindName(kind).CompareNoCase(name) == 0)
            return kind;
    }
    const int kind = GetKindFromPluralName(name);
    return kind <= kLastExportKind ? kind : -1;
}

// -1 for either mode.
int ReadMode(const CString& text)
{
    if (text.CompareNoCase(L"Changes") == 0)
        return kModeChanges;
    if (text.CompareNoCase(L"Planning") == 0 || text.CompareNoCase(L"Interactive") == 0)
        return kModePlanning;
    return -1;
}

// The definition with the report and object kind of each file of its list that its file's "files"
// section describes for the mode (changes or planning), each file with the report's own columns.
CPrintExpExportDefinition MakeDefinition(const CImpExpVault& vault, bool changes)
{
    CPrintExpExportDefinition definition;
    definition.vault = vault.m_nKind == CImpExpVault::kVault;
    definition.vaultId = vault.m_strId;
    definition.userName = vault.m_strUserName;
    definition.password = vault.m_strPassword;
    definition.files.name = vault.m_strName;
    definition.files.folder = vault.m_strOutputFolder;
    definition.files.dateFormat = vault.m_strDateFormat;
    definition.files.fileSuffix = vault.m_strSuffix;

    CStringList names;
    vault.m_files.ToStringList(names);
    const CImpDefinitionFile file(vault.m_strPath, false);
    const CDataXml::xml_node entries = file.GetSection(L"files");
    for (unsigned i = 0; i < entries.child_count(); ++i) {
        const CDataXml::xml_node entry = entries.child_at(i);
        CString name = ReadAttribute(entry, L"name");
        name.Trim();
        if (entry.kind() != CDataXml::node_element || names.Find(name) == nullptr)
            continue;
        const int mode = ReadMode(ReadAttribute(entry, L"mode"));
        if ((mode == kModePlanning && changes) || (mode == kModeChanges && !changes))
            continue;
        CPrintExpDatabaseFile exported;
        exported.reportType = FindReportType(ReadAttribute(entry, L"report"));
        exported.objKind = FindExportKind(ReadAttribute(entry, L"of"));
        exported.columns.m_reportType = exported.reportType;
        if (exported.reportType >= 0 && exported.objKind >= 0)
            definition.files.files.emplace(name, exported);
    }
    return definition;
}

}  // namespace

int RunPrintExpHeadlessExport(CVantorDoc& document, const CString& definitionsFile)
{
    const CString shown = GetShownPath(definitionsFile);
    auto* options = dynamic_cast<COpts*>(document.GetOptions());
    COptExports* sets = options != nullptr ? COptExports::Of(*options) : nullptr;
    if (sets == nullptr) {
        WriteConsoleLine(shown + L": the timetable holds no print and export settings; nothing was exported.");
        return 1;
    }
    CImpExpVaults vaults;
    CString problem;
    if (!vaults.LoadFile(definitionsFile, false, problem)) {
        WriteConsoleLine(problem);
        return 1;
    }
    if (vaults.GetCount() == 0) {
        WriteConsoleLine(shown + L": the file holds no export definition; nothing was exported.");
        return 1;
    }

    SetPrintExpExportDefinitionLookup(&RunDefinition);
    int failures = 0;
    for (int i = 0; i < vaults.GetCount(); ++i) {
        const CImpExpVault& vault = vaults[i];
        COptExport& set = sets->GetActive();
        set.m_exportTo = COptExport::kExportDatabase;
        set.m_vaultId = vault.m_strId;
        set.m_vaultName = vault.m_strName;
        set.m_vaultFiles = vault.m_files.Format(CObjTextFormat());
        const CPrintExpExportDefinition definition = MakeDefinition(vault, set.m_changes);
        g_runDefinition = &definition;
        CPrintExpDlg dialog(*options, -1, nullptr);
        CPrintExpSettingsView page(*options, *sets, dialog.GetHost());
        dialog.SetSettingsPage(&page);
        if (!dialog.DoDatabaseExport(false)) {
            ++failures;
            CString line = shown + L": the definition \"" + vault.m_strName + L"\" exported nothing";
            const auto& balloons = static_cast<const CPrintExpHeadlessHost&>(dialog.GetHost()).m_balloons;
            if (definition.files.files.empty()) {
                line += L" (its definitions file gives none of its files a report and a kind)";
            } else if (!balloons.empty()) {
                CString reason = balloons.back().text;
                reason.Replace(L"\r", L" ");
                line += L" (" + reason + L")";
            }
            WriteConsoleLine(line + L".");
        }
        g_runDefinition = nullptr;
    }
    SetPrintExpExportDefinitionLookup(nullptr);
    return failures == 0 ? 0 : 1;
}

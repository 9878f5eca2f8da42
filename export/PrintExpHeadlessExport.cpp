#include "export/PrintExpHeadlessExport.h"

#include "document/VantorDoc.h"
#include "export/PrintExpDlg.h"
#include "export/PrintExpSettingsView.h"
#include "options/export/PrintExpExportDefinition.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogs.h"
#include "import/ImpExportDefinitions.h"
#include "import/ImpExpVaults.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"

#include <optional>

namespace {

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

// Whether some file of the definition has the report and the kind it is exported as.
bool HasExportedFiles(const CPrintExpExportDefinition& definition)
{
    for (const auto& [name, file] : definition.files.files) {
        if (file.reportType >= 0 && file.objKind >= 0)
            return true;
    }
    return false;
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

    const CPrintExpExportDefinitionLookup installed = SetPrintExpExportDefinitionLookup(&RunDefinition);
    int failures = 0;
    for (int i = 0; i < vaults.GetCount(); ++i) {
        const CImpExpVault& vault = vaults[i];
        COptExport& set = sets->GetActive();
        set.m_exportTo = COptExport::kExportDatabase;
        set.m_vaultId = vault.m_strId;
        set.m_vaultName = vault.m_strName;
        set.m_vaultFiles = vault.m_files.Format(CObjTextFormat());
        const CPrintExpExportDefinition definition = CImpExportDefinitions::MakeDefinition(vault, set);
        g_runDefinition = &definition;
        CPrintExpDlg dialog(*options, -1, nullptr);
        CPrintExpSettingsView page(*options, *sets, dialog.GetHost());
        dialog.SetSettingsPage(&page);
        if (!dialog.DoDatabaseExport(false)) {
            ++failures;
            CString line = shown + L": the definition \"" + vault.m_strName + L"\" exported nothing";
            const auto& balloons = static_cast<const CPrintExpHeadlessHost&>(dialog.GetHost()).m_balloons;
            if (!HasExportedFiles(definition)) {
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
    SetPrintExpExportDefinitionLookup(installed);
    return failures == 0 ? 0 : 1;
}

// The text writer: each table's report as a text file, one line per row.

#include "export/run/PrintExpRun.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "export/run/PrintExpRunHost.h"
#include "export/run/ReportTextFormat.h"
#include "foundation/files/DataMemoryFiles.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/text/UtilFileException.h"
#include "model/dates/DateSettings.h"
#include "options/export/OptExports.h"
#include "platform/win/files/FileSystem.h"
#include "reports/kinds/RepReportFactory.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kPhraseNone = 5238;

}  // namespace

bool CPrintExpRun::ExportCsv(bool show)
{
    // Both endings are cleared, whichever this run writes, because the delimiter may have changed
    // since the folder was last filled.
    const CString folder = PrepareExportFolder({L".Txt", L".Csv"});
    if (folder.IsEmpty())
        return false;
    CString lastFile;
    int written = 0;
    for (std::size_t t = 0; t < m_tables.size() && !IsCancelled(); ++t)
        written += ExportTableText(*m_tables[t], folder, &lastFile, CString(), nullptr, false);
    // ExportTableText leaves this pointing at the last table it handled, so it is reset once the
    // loop ends.
    m_currentTable = nullptr;
    // A cancelled run counts as failed even if some files were written; they stay in the folder.
    if (written == 0 || IsCancelled())
        return false;
    if (show)
        ShowWritten(written, lastFile, folder);
    return true;
}

void CPrintExpRun::ShowWritten(int written, const CString& lastFile, const CString& folder)
{
    // A single file is shown selected in its folder; for several, opening the folder is enough.
    if (written == 1 && !lastFile.IsEmpty())
        m_host.ShowFileInFolder(lastFile);
    else
        m_host.OpenFolder(folder);
}

// Returns 1 for a table that has its file and 0 otherwise, so the caller can add up the results.
// With files given the text goes to memory, else to disk under the folder. A file that ends up
// without a report is removed again in both cases.
int CPrintExpRun::ExportTableText(CSchedBrowse& table, const CString& folder, CString* lastFile, const CString& name,
                                  CDataMemoryFiles* files, bool reuseFiles)
{
    m_currentTable = &table;
    const CString extension = GetSetting().m_delimiter == L"," ? L".Csv" : L".Txt";
    const bool reports = GetSetting().m_contentType == kReports;
    CString path;
    bool written = false;
    if (files != nullptr) {
        path = GetExportFilePath(CString(), table, name, true) + extension;
        // The path is the key in memory, so a file already made under the same name spares
        // building the report again.
        if (reuseFiles && files->GetFile(path) != nullptr)
            return 1;
        {
            // The inner block destroys the writer before the file may be deleted below, so no
            // writer is left on a deleted file.
            CDataTextFileWrite file(files->GetFile(path, true), textEncodingUtf8);
            written = reports && WriteReportText(table, file);
        }
        if (!written)
            files->DeleteFile(path);
    } else {
        // The extension is added first, so that uniqueness is judged on the complete file name.
        path = MakeUniquePath(GetExportFilePath(folder, table, name, true) + extension);
        try {
            CDataTextFileWrite file(path, textEncodingUtf8);
            written = reports && WriteReportText(table, file);
            // Closing explicitly inside the try lets an exception thrown at this point reach the
            // handler below.
            file.Close();
        } catch (CUtilFileException* failure) {
            WriteLog2(g_logsFile, kLogError, CString(), L"The text file cannot be created:", path);
            failure->Delete();
            m_host.ShowFileNotCreated(path);
            // The failure costs only this table: ExportCsv adds 0 and goes on with the next one.
            return 0;
        }
        // The writer ended with the try block, so the file is no longer open when it is deleted.
        if (!written)
            DeleteFile(path);
    }
    if (!written)
        return 0;
    if (lastFile != nullptr)
        *lastFile = path;
    return 1;
}

// Returns null without a document or report, when building fails, or when an empty report is to be
// skipped. The callback runs after the common fields are set and before the rows are built, so it
// can override those fields and influence the build.
std::unique_ptr<CRepReport> CPrintExpRun::BuildSetReport(CSchedBrowse& table,
                                                         const std::function<void(CRepReport&)>& prepare)
{
    const COptExport& set = GetSetting();
    CVantorDoc* const document = GetCurrentDoc();
    std::unique_ptr<CRepReport> report = document != nullptr ? CreateReport(*document, set.m_reportType) : nullptr;
    if (report == nullptr) {
        // The item noted here is what ShowNothingToExport later points at.
        m_nothingToExportItem = kItemReport;
        return nullptr;
    }
    report->printFlag = true;
    report->exportTarget = set.m_exportTo;
    report->selectionText = table.m_title;
    prepare(*report);
    if (!report->BuildFor(table.m_viewKind == kChangesBrowse, table.m_objectKind, table.m_objects, table.m_filter,
                          &table.GetExportData(true)->m_objects))
        return nullptr;
    if (set.m_skipEmptyTables && report->GetRows().empty()) {
        NoteNothingToExport(kItemSkipEmptyTables);
        return nullptr;
    }
    return report;
}

bool CPrintExpRun::WriteReportText(CSchedBrowse& table, CDataTextFileWrite& file)
{
    const std::unique_ptr<CRepReport> report = BuildSetReport(table, [this](CRepReport& built) {
        built.dateFormat = m_reportDateFormat;
        // A format set for the run wins. Otherwise the date settings decide, and any order other
        // than month first is written with the day first.
        if (built.dateFormat.IsEmpty())
            built.dateFormat = GetDateSettings().dateOrder == kDateOrderMonthDayYear ? L"%m/%d/%Y" : L"%d/%m/%Y";
    });
    if (report == nullptr)
        return false;
    CReportTextFormat(GetSetting(), GetPhrase(kPhraseNone)).Write(*report, file);
    return true;
}

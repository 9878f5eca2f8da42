// The PDF and XPS documents of the pages a run made.

#include "export/pages/PrintExpPages.h"

#include "export/run/PrintExpRunHost.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilFileMoves.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogs.h"
#include "options/export/OptExports.h"
#include "platform/mfc/runtime/Exception.h"
#include "platform/print/VSPdf.h"
#include "platform/print/VSPrinter8.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativePath.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/processes/Thread.h"
#include "reports/RepReportTypes.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/PhraseLookup.h"

#include <cstdint>
#include <filesystem>

namespace {

constexpr UINT kPhraseChanges = 3863;
constexpr const wchar_t* kTemporaryTitle = L"Please wait";
// A printer driver may hold the file for a while after it reports the job done.
constexpr int kMoveAttempts = 400;
// With kMoveAttempts of 400 this gives the printer about 20 seconds.
constexpr DWORD kMoveWait = 50;
constexpr UINT kMaxErrorText = 1024;

bool IsXpsDevice(const CString& device)
{
    CString lower = device;
    lower.MakeLower();
    return lower.Find(L"xps") >= 0;
}

// Waits for a file printer to let go of the file; any other failure ends the wait.
bool MoveIntoPlace(const CString& temporary, const CString& path)
{
    for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
        if (MoveFile(temporary, path))
            return true;
        // Read at once, before another call can change it. A missing file is waited for as well,
        // since the driver may not have created it yet.
        const DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_FILE_NOT_FOUND)
            return false;
        Sleep(kMoveWait);
    }
    return false;
}

std::filesystem::path NativeOf(const CString& path)
{
    return NativePathFromWindows(path).value_or(std::string());
}

}  // namespace

bool CPrintExpPages::ExportDocuments(bool openAfter)
{
    if (m_control == nullptr)
        return false;
    const CString folder = PrepareExportFolder({L".Pdf", L".Xps"});
    if (folder.IsEmpty())
        return false;
    if (GetSetting().m_objectPerFile != 0) {
        const bool written = WriteKeyDocuments(folder);
        if (openAfter && written && !IsCancelled())
            m_host.OpenFolder(folder);
        // A cancelled run reports failure, though documents already written stay on disk and in
        // their tables' data.
        return written && !IsCancelled();
    }
    return WriteSingleDocument(folder, openAfter);
}

// Walks the pages with one page of look-ahead and writes a document when the next page starts
// another key or no page is left. For pages with keys A, A, none, B it passes over 1 and 2, writes
// 1 to 3 for A when it reaches page 3, then 4 alone for B.
bool CPrintExpPages::WriteKeyDocuments(const CString& folder)
{
    const COptExport& set = GetSetting();
    const int pages = static_cast<int>(m_pageTables.size());
    const auto tablesOf = [this](int page) -> const CSchedBrowsesArrMap& {
        return m_pageTables[static_cast<std::size_t>(page - 1)];
    };
    CStringArray written;
    bool failed = false;
    int firstPage = 1;
    // The first table of the document under way; a page without one belongs to the document it follows.
    CSchedBrowse* key = nullptr;
    for (int page = 1; page <= pages && !IsCancelled(); ++page) {
        ShowProgress({page - 1, pages, true, CString()});
        if (key == nullptr && tablesOf(page).GetCount() > 0)
            key = tablesOf(page).GetAt(0);
        if (page < pages) {
            const CSchedBrowsesArrMap& next = tablesOf(page + 1);
            // The next page's first table is enough to compare, because PrintPages starts a new
            // file on a fresh page. While no key is found yet, pages without tables go into the
            // document of the first table that follows.
            if (key == nullptr || next.GetCount() == 0 || !FileKeysDiffer(*key, *next.GetAt(0)))
                continue;
        }
        // Only the last page can get here without a key; the pages left have no table to name a
        // document after.
        if (key == nullptr)
            break;

        bool samePeriod = true;
        for (int p = firstPage; p <= page; ++p) {
            for (int t = 0; t < tablesOf(p).GetCount(); ++t)
                samePeriod = samePeriod && tablesOf(p).GetAt(t)->m_filter == key->m_filter;
        }
        // Comes without an extension; WriteDocumentFile adds it and changes the path to the final
        // unique name, so the tables get their path only afterwards.
        CString path = GetExportFilePath(folder, *key, CString(), samePeriod);
        if (!WriteDocumentFile(path, firstPage, page)) {
            failed = true;
            break;
        }
        for (int p = firstPage; p <= page; ++p) {
            for (int t = 0; t < tablesOf(p).GetCount(); ++t)
                tablesOf(p).GetAt(t)->GetExportData(true)->m_documentFile = path;
        }
        written.Add(path);
        firstPage = page + 1;
        key = nullptr;
    }
    // Runs after the loop, also when it failed or was cancelled, on the files written until then.
    if (set.m_subfolders)
        GroupWrittenFiles(written);
    return !failed && written.GetSize() > 0;
}

void CPrintExpPages::GroupWrittenFiles(const CStringArray& files)
{
    GroupFilesByInitial(files, GetSetting().m_subfoldersMinFiles);
    // A file that left its place lies in the folder of its title's initial.
    const auto follow = [](CString& path) {
        if (path.IsEmpty() || FileExistsMinSize(path, 0))
            return;
        CString initial = GetPathFileTitle(path).Left(1);
        // Out\anna.Pdf is looked for as Out\A\anna.Pdf, and the path changes only if that file is
        // there.
        const CString grouped = GetPathFolder(path) + initial.MakeUpper() + L"\\" + GetPathFileName(path);
        if (FileExistsMinSize(grouped, 0))
            path = grouped;
    };
    for (CSchedBrowse* table : m_tables) {
        CSchedBrowseExportData* data = table->GetExportData(false);
        if (data == nullptr)
            continue;
        follow(data->m_documentFile);
        for (INT_PTR i = 0; i < data->m_imageFiles.GetSize(); ++i)
            follow(data->m_imageFiles[i]);
    }
}

// Tries names in order: the set's own, except for the first set, which counts as unnamed; for
// reports, the report's name; then a general phrase. The later ones also serve when
// MakeValidFileName leaves nothing of the set's name.
bool CPrintExpPages::WriteSingleDocument(const CString& folder, bool openAfter)
{
    const COptExport& set = GetSetting();
    CString name = &set == &m_sets.GetAt(0) ? CString() : MakeValidFileName(set.m_name);
    if (name.IsEmpty()) {
        const CSchedBrowse* table = m_currentTable != nullptr ? m_currentTable : m_tables.empty() ? nullptr : m_tables[0];
        if (set.m_contentType == kReports && table != nullptr)
            name = GetReportName(set.m_reportType, table->m_objectKind);
        if (name.IsEmpty())
            name = GetPhrase(set.m_changes ? kPhraseChanges : kPhraseSchedule);
        name = MakeValidFileName(name);
    }
    CString path = folder + name;
    if (!WriteDocumentFile(path, 0, -1))
        return false;
    for (const CSchedBrowsesArrMap& tables : m_pageTables) {
        for (int t = 0; t < tables.GetCount(); ++t)
            tables.GetAt(t)->GetExportData(true)->m_documentFile = path;
    }
    if (openAfter && !IsCancelled())
        m_host.ShowFileInFolder(path);
    return !IsCancelled();
}

// Writes to a temporary file and moves it to its own name only when whole, so a failed run leaves
// no half-written document there. Callers pass a path without extension and use the changed one
// after success; on failure path may already have its extension.
bool CPrintExpPages::WriteDocumentFile(CString& path, int firstPage, int lastPage)
{
    if (m_control == nullptr)
        return false;
    const CString& device = GetSetting().m_pdfXpsDevice;
    path += IsXpsDevice(device) ? L".Xps" : L".Pdf";

    // Printer drivers of old could not take every name; the file gets its own once it is whole.
    CString temporary = ChangePathFileName(path, kTemporaryTitle + GetPathExtension(path));
    if (HasCharAbove255(temporary))
        temporary = ChangePathFolder(temporary, m_dataFolder + L"PDF\\");
    try {
        // The folder must exist before the file is produced, and the one under the data folder may
        // not have been needed before.
        CreateFolderOfPath(temporary);
        temporary = MakeUniquePath(temporary);
        if (!ProduceDocument(temporary, firstPage, lastPage)) {
            DeleteFile(temporary);
            return false;
        }
        // Chosen only now, since producing the file may take long and another file could have
        // taken the name meanwhile.
        path = MakeUniquePath(path);
        if (!MoveIntoPlace(temporary, path)) {
            WriteLog3(g_logsFile, kLogError, CString(), L"Could not move the PDF/XPS file into place:", path,
                      static_cast<ULONG>(GetLastError()));
            DeleteFile(temporary);
            return false;
        }
    } catch (CException* failure) {
        // Saved first, because fetching the message and deleting the exception may change it.
        const DWORD lastError = GetLastError();
        TCHAR message[kMaxErrorText] = {};
        failure->GetErrorMessage(message, kMaxErrorText);
        failure->Delete();
        WriteLog5(g_logsFile, kLogError, CString(), L"Could not generate the PDF/XPS file", path, message,
                  L"last error is", static_cast<ULONG>(lastError));
        DeleteFile(temporary);
        return false;
    }
    return true;
}

bool CPrintExpPages::ProduceDocument(const CString& temporary, int firstPage, int lastPage)
{
    const CString& device = GetSetting().m_pdfXpsDevice;
    const bool wholeDocument = firstPage == 0 && lastPage == -1;
    // Compares with the device the control really holds, not the one asked for. If the control
    // refused the printer in SetUpDocument, the names differ and the PDF control converts the
    // pages instead.
    const bool printerRoute = !device.IsEmpty() && device.Find(kOwnPdfDevice) < 0 &&
                              device == CString(m_control->GetDevice().c_str());
    if (printerRoute) {
        m_control->SetOutputFile(NativeOf(temporary));
        const DWORD result = wholeDocument ? m_control->PrintDoc(FALSE)
                                           : m_control->PrintDoc(FALSE, ::PageRange{firstPage, lastPage});
        // Cleared before the result is looked at, so that a later print job does not write to this
        // temporary file, whether this one succeeded or not.
        m_control->SetOutputFile(std::filesystem::path());
        if (result != ERROR_SUCCESS) {
            WriteLog2(g_logsFile, kLogError, CString(), L"Could not print document. Result is", static_cast<ULONG>(result));
            return false;
        }
        return true;
    }

    const PrintDocument* document = m_control->GetDispatch();
    if (document == nullptr) {
        // No file can come, so there is nothing to wait for.
        WriteLog(g_logsFile, kLogError, CString(), L"Could not get IDispatch interface of PDF control");
        return false;
    }
    // This route converts the pages that the control already holds and sends nothing to a printer.
    const CVSPdf pdf;
    const DWORD result =
        wholeDocument ? pdf.ConvertDocument(document, NativeOf(temporary))
                      : pdf.ConvertDocumentRange(document, NativeOf(temporary), static_cast<std::uint16_t>(firstPage),
                                                 static_cast<std::uint16_t>(lastPage));
    if (result != ERROR_SUCCESS) {
        WriteLog2(g_logsFile, kLogError, CString(), L"Could not write the PDF document. Result is",
                  static_cast<ULONG>(result));
        return false;
    }
    return true;
}

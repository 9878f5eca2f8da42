/*
 * Carries one export from the active set to its writer and on to the closing notices. Export
 * collects the tables first, except for targets whose writers do so themselves, then chooses the
 * writer by target. The writers defined here only log and fail, so a derived class has to override
 * them. The collected tables stay referenced until ClearBrowses, which the destructor also calls.
 */
#include "export/run/PrintExpRun.h"

#include "export/run/PrintExpRunHost.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/log/UtilLogs.h"
#include "options/export/OptExports.h"
#include "schedule/browse/SchedBrowse.h"

CPrintExpRun::CPrintExpRun(COptExports& sets, CPrintExpRunHost& host)
    : m_dataFolder(GetDataFolder()), m_clock(&COleDateTime::GetCurrentTime), m_sets(sets), m_host(host)
{
}

CPrintExpRun::~CPrintExpRun()
{
    ClearBrowses();
}

COptExport& CPrintExpRun::GetSetting() const
{
    return m_sets.GetActive();
}

void CPrintExpRun::BeginRun()
{
    m_isCancelled = 0;
    m_nothingToExportItem = 0;
    m_narrowCells = 0;
}

bool CPrintExpRun::Export(bool writerFlag, bool* pagesMade)
{
    const bool window = m_host.HasWindow();
    if (window)
        m_host.SetWaitCursor(true);
    if (pagesMade != nullptr)
        *pagesMade = false;
    // The cancel flag is left alone here, so a cancel that arrives between BeginRun and this call
    // still counts.
    m_nothingToExportItem = 0;
    m_narrowCells = 0;

    const int target = GetSetting().m_exportTo;
    const bool writerCollects = target == COptExport::kExportEmail || target == COptExport::kExportDatabase ||
                                target == COptExport::kExportTelegram || target == COptExport::kExportWebsite;
    if (!writerCollects) {
        CollectBrowses();
        // Without tables the writer is never called; this notice is requested even without a
        // window, unlike the one after the writer.
        if (m_tables.empty()) {
            if (window)
                m_host.SetWaitCursor(false);
            ShowNothingToExport();
            return false;
        }
    }

    bool made = false;
    // Stays true for a target that no case names, so such a run succeeds unless cancelled.
    bool done = true;
    switch (target) {
    case COptExport::kExportPrinter:
    case COptExport::kExportPdf: done = ExportPages(made); break;
    case COptExport::kExportImages: done = ExportImages(writerFlag); break;
    case COptExport::kExportPresentation:
    case COptExport::kExportSlideshow: done = ExportPresentation(writerFlag); break;
    case COptExport::kExportEmail: done = ExportEmail(writerFlag); break;
    case COptExport::kExportText: done = ExportCsv(writerFlag); break;
    case COptExport::kExportCalendar: done = ExportCalendar(writerFlag); break;
    case COptExport::kExportDatabase: done = ExportDatabase(writerFlag, 0, 0); break;
    case COptExport::kExportTelegram: done = ExportTelegram(writerFlag); break;
    case COptExport::kExportWebsite: done = ExportWebsite(writerFlag); break;
    default: break;  // nothing to write
    }

    if (window) {
        m_host.SetWaitCursor(false);
        // A cancelled run may also return false, which does not mean that there was nothing to
        // export.
        if (!done && !IsCancelled())
            ShowNothingToExport();
        else
            ShowNarrowCellsTip();
    }
    if (pagesMade != nullptr)
        *pagesMade = made;
    return done && !IsCancelled();
}

void CPrintExpRun::ClearBrowses()
{
    // The references go before the pointers are dropped, and the current table is reset because it
    // could point to a released one.
    for (CSchedBrowse* table : m_tables)
        table->Release();
    m_tables.clear();
    m_pageTables.clear();
    m_currentTable = nullptr;
}

void CPrintExpRun::NoteNothingToExport(int item)
{
    // The first cause wins, 0 meaning none yet: noting 29 and then 30 keeps 29.
    if (m_nothingToExportItem == 0)
        m_nothingToExportItem = item;
}

bool CPrintExpRun::NotBuilt(LPCTSTR writer)
{
    WriteLog2(g_logsFile, kLogWarning, CString(), L"The export writer is not built:", writer);
    return false;
}

// The flag is not touched, so Export reports that no pages were made.
bool CPrintExpRun::ExportPages(bool&)
{
    return NotBuilt(L"pages");
}

bool CPrintExpRun::ExportImages(bool)
{
    return NotBuilt(L"images");
}

bool CPrintExpRun::ExportPresentation(bool)
{
    return NotBuilt(L"presentation");
}

bool CPrintExpRun::ExportEmail(bool)
{
    return NotBuilt(L"e-mail");
}

bool CPrintExpRun::ExportTelegram(bool)
{
    return NotBuilt(L"Telegram");
}

bool CPrintExpRun::ExportWebsite(bool)
{
    return NotBuilt(L"website");
}

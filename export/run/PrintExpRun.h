#pragma once
// One print or export run without a window: the tables that the current print and export set gives,
// collected in order with their file keys, handed to the writer of the set's target; the folders and
// file names the writers write into; the totals the set will produce, the progress of a run and the
// notices after it. The settings page of the dialog derives from it; a headless run uses it alone.
//
// The writers are virtual operations that each writer's own class fills; until then they fail and say
// so in the log. The cancel flag is the one value another thread writes: the wait window's.

#include "foundation/data/DataObjsMap.h"
#include "model/SchedFilter.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"
#include "platform/mfc/values/Rect.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"
#include "schedule/browse/SchedBrowsesArrMap.h"

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class CDataMemoryFiles;
struct CPrintExpDatabaseDefinition;
class CDataTextFileWrite;
class COptExport;
class COptExports;
class CPrintExpRunHost;
class CRepReport;
class CSchedBrowse;

// What the totals item of the settings shows.
struct CPrintExpTotalsItem {
    CString caption;
    CString value;
};

// One step of a run's progress.
struct ProgressStep {
    int index = 0;
    int count = 0;
    bool writingDocument = false;  // the PDF writer is writing the file, past generating its pages
    CString text;                  // empty: the target's own text
};

class CPrintExpRun {
public:
    // The settings items that a run points at when it had nothing to export.
    enum : int { kItemReport = 2, kItemObjects = 18, kItemTerms = 29, kItemDays = 30, kItemSkipEmptyTables = 56 };
    // The content-type of a set of reports.
    static constexpr int kReports = 2;
    // The names of a run's output when no table names it.
    static constexpr UINT kPhraseSchedule = 3436;
    static constexpr UINT kPhraseReport = 3646;
    // The command of the narrow-cells tip's "Show Me", which the dialog answers.
    static constexpr UINT kCommandShowMe = 33618;
    // The commands of the missing cloud drive's Download, which the Settings page answers.
    static constexpr UINT kCommandOneDrive = 33883;
    static constexpr UINT kCommandGoogleDrive = 33884;
    // The commands of the calendar's "Show Me" for missing term dates and days of the week, which the
    // dialog answers.
    static constexpr UINT kCommandTermDates = 33607;
    static constexpr UINT kCommandDayOfWeek = 33608;

    // The host must outlive the run. The sets are the document's; the first one is the default set.
    CPrintExpRun(COptExports& sets, CPrintExpRunHost& host);
    CPrintExpRun(const CPrintExpRun&) = delete;
    CPrintExpRun& operator=(const CPrintExpRun&) = delete;
    virtual ~CPrintExpRun();

    // Clears the cancel flag and what the last run left: called before the wait window starts, which
    // may set the flag at once.
    void BeginRun();
    // Collects the tables where the target asks for it and runs its writer. pagesMade gets whether the
    // page pipeline made pages (printer and PDF only). True when the writer succeeded and the run was
    // not cancelled.
    bool Export(bool writerFlag, bool* pagesMade);
    bool IsCancelled() const { return m_isCancelled.load() != 0; }
    void Cancel() { m_isCancelled = 1; }

    // The tables of the active set, in the order of the kinds, objects, time slices and departments,
    // and by file key when one file per key is asked for.
    void CollectBrowses();
    void ClearBrowses();
    const std::vector<CSchedBrowse*>& GetTables() const { return m_tables; }
    int GetNothingToExportItem() const { return m_nothingToExportItem; }

    // The folder of the run with a trailing backslash, created; empty when the chosen cloud drive is
    // not installed. userSubfolder: the user's subfolder took the place of the time stamp; cloudUpload:
    // the output is uploaded afterwards.
    CString GetExportFolder(bool& userSubfolder, bool& cloudUpload);
    // The files of the endings (exact case), in the folder and below it, that an earlier run of the
    // same target left there.
    static void ClearEarlierFiles(const CString& folder, std::initializer_list<const wchar_t*> endings);
    // The folder of the run, as GetExportFolder gives it; in the user's subfolder the files of the
    // endings that an earlier run left are cleared first.
    CString PrepareExportFolder(std::initializer_list<const wchar_t*> endings);
    // The path without extension of a file of the table in the folder; an empty name is made from the
    // table. The folder levels it adds are created.
    CString GetExportFilePath(const CString& folder, CSchedBrowse& table, const CString& name, bool addPeriod);
    CString AddPeriodToName(const CString& name, const CSchedBrowse& table) const;

    // Writes the table's report as text into a file of the folder, or into the memory file of its name
    // when files are given; reuseFiles keeps a memory file already there. 1 when a file was written or
    // kept, else 0, also when the file could not be created. lastFile, when given, gets the path or name.
    int ExportTableText(CSchedBrowse& table, const CString& folder, CString* lastFile, const CString& name,
                        CDataMemoryFiles* files, bool reuseFiles);
    // Builds the report of the set's report type for the table and writes it; false when nothing was
    // written, the cause noted as the nothing-to-export item where the user can mend it.
    bool WriteReportText(CSchedBrowse& table, CDataTextFileWrite& file);
    // Writes each file of the definition that the set's vault-files names as comma-separated report
    // text into the definition's folder, or into the memory files when given (reuseFiles keeps those
    // there). The set and the institution's number are as before afterwards. True when at least one
    // file was written and the run was not cancelled.
    bool ExportDataBase(const CPrintExpDatabaseDefinition& definition, bool show, CDataMemoryFiles* files,
                        bool reuseFiles);

    // Recounts the tables, pages and files of the active set into the item.
    void UpdateTotals(CPrintExpTotalsItem& item);
    // Shows the step in the progress window; nothing without one.
    void ShowProgress(const ProgressStep& step);
    void ShowNothingToExport();
    void ShowNarrowCellsTip();

    // Where the run writes and when: the data folder (with its trailing backslash) and the clock.
    CString m_dataFolder;
    std::function<COleDateTime()> m_clock;
    // The date format of the reports' dates; empty: the month first or the day first, as the
    // application's dates are.
    CString m_reportDateFormat;
    // The domain that ends the unique ids of calendar events.
    CString m_mailDomain = L"vantor.invalid";
    HWND m_progressWindow = nullptr;
    int m_narrowCells = 0;

protected:
    // The view kind of a table of the daily changes.
    static constexpr int kChangesBrowse = 2;
    COptExport& GetSetting() const;
    // Records the cause unless an earlier one is.
    void NoteNothingToExport(int item);
    // The report of the set's kind built for the table for printing or export, with what the caller
    // prepares applied before it is built; null, with the item to blame noted, when there is no such
    // report or no row to show.
    std::unique_ptr<CRepReport> BuildSetReport(CSchedBrowse& table, const std::function<void(CRepReport&)>& prepare);

    // The writers of the targets; those not built yet fail and log it until their writer overrides them.
    virtual bool ExportPages(bool& pagesMade);
    virtual bool ExportImages(bool writerFlag);
    virtual bool ExportPresentation(bool writerFlag);
    virtual bool ExportEmail(bool writerFlag);
    // One text file per table of report content; with show the one file or the folder is shown.
    virtual bool ExportCsv(bool show);
    // One calendar file per table; with openAfter the folder opens when every file was written.
    virtual bool ExportCalendar(bool openAfter);
    // The files of the set's export definition into its folder; with writerFlag they are shown.
    virtual bool ExportDatabase(bool writerFlag, int first, int second);
    virtual bool ExportTelegram(bool writerFlag);
    virtual bool ExportWebsite(bool writerFlag);

    COptExports& m_sets;
    CPrintExpRunHost& m_host;
    std::vector<CSchedBrowse*> m_tables;  // each holds one reference
    std::vector<CSchedBrowsesArrMap> m_pageTables;
    CSchedBrowse* m_currentTable = nullptr;
    std::atomic<BYTE> m_isCancelled = 0;
    int m_nothingToExportItem = 0;
    int m_savedDcState = -1;
    std::array<CRect, 6> m_pageRects{};
    int m_runPageNumber = 0;
    int m_filePageNumber = 0;
    int m_totalTables = -1;
    int m_totalPages = -1;
    int m_totalFiles = 0;

private:
    // The activities of a collection of one table per activity, with the chosen resources each was
    // found for.
    CDataObjs m_activities;
    CDataObjsMap<CDataObjs> m_activityResources;
    struct Slice;
    // The button of the tips that show the user what to change, and how long the tips with a button stay.
    static constexpr UINT kPhraseShowMe = 5731;
    static constexpr int kButtonTipTimeout = 6000;
    // Opens the one file's folder with the file selected, or the folder.
    void ShowWritten(int written, const CString& lastFile, const CString& folder);
    // The range of a day's cells, those that run past midnight included.
    static constexpr int kMinutesOfTwoDays = 2880;

    // Whether the tables of a kind split by resource, activity or department, and by which time.
    bool OneFilePerKey() const;
    int TimeSplit() const;
    // The period of the set as the tables take it, and its slices for the time split.
    CSchedFilter GetRunFilter(int timeSplit) const;
    std::vector<Slice> GetSlices(const CSchedFilter& filter, int timeSplit) const;
    // Appends the tables of the objects of one kind.
    void CollectKind(int kind, const CDataObjs& objects, const std::vector<Slice>& slices, bool splitTime);
    // Appends the table, holding it, unless it is to be dropped for having no day left; gives it its
    // file keys.
    void AddTable(CSchedBrowse* table, bool dropWithoutDays);
    // Adds the activities of the objects' cells on the filter's days, each with the objects it was
    // found for.
    void GatherActivities(const CDataObjs& objects, const CSchedFilter& filter);
    // Gives the table at index its file key and inserts a copy after it for each further key.
    void SplitByFileKey(int& index);
    void MergeSameRecipients();
    bool IsSameRecipient(int target, const CDataObj& a, const CDataObj& b) const;
    void SortByFileKey();
    static bool NotBuilt(LPCTSTR writer);
};

#pragma once
// The jobs that keep the side pane's activities list current without evaluating a row on its thread:
// the filter job hides the rows whose activities fail the pane's scope and filter word, the state job
// paints each row's conflict state under the view's selection. The list window answers their
// operations (PaneListOperations.h); what the starters read of the list and its pane comes through
// CVantorActivitiesListSource, on the list's thread.

#include "foundation/data/DataObj.h"
#include "foundation/threads/ListThreads.h"
#include "model/SchedFilter.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"
#include "schedule/browse/SchedBrowse.h"
#include "views/panes/lists/VantorPaneJob.h"

#include <atomic>
#include <optional>
#include <vector>

class CObjActivity;
class CSchedConflicts;
class CVantorDoc;

class CVantorActivitiesListSource {
public:
    // A row as the list shows it: its object and, for a set and the activities listed under it, the
    // rows of the set's block.
    struct CRow {
        int row = 0;
        CDataObj object;
        int blockFirst = 0;  // 0: in no block
        int blockLast = 0;
    };

    // The OR of the data words of the filter tree's checked entries.
    virtual int ReadFilterWord() = 0;
    // The browse of the active scope tab, and whether a row must involve one of its main objects.
    virtual void GetScope(CSchedBrowse& browse, bool& byObjects) = 0;
    // The rows first to last (0: to the last row) as they stand now.
    virtual std::vector<CRow> CopyRows(int firstRow, int lastRow) = 0;
    // The timetable view's current selection filter.
    virtual CSchedFilter GetSelectionFilter() = 0;

protected:
    ~CVantorActivitiesListSource() = default;
};

class CVantorActivitiesListJobs {
public:
    // The grid's column of the state cells, and the cell control they get.
    static constexpr int kStateColumn = -99;
    static constexpr int kStateCellControl = 20146;
    static constexpr int kNoFilter = 255;

    // The queues are the view's first two.
    CVantorActivitiesListJobs(CVantorActivitiesListSource& source, CVantorDoc& document, HWND listWindow,
                              CListThreads& filterQueue, CListThreads& stateQueue);

    // The rows first to last (0: to the last row) hidden or shown by the scope and the filter word.
    void StartFilterJob(int firstRow, int lastRow);
    // After a change step or a mode change, which can only change whether activities are scheduled:
    // the whole list again unless the filter asks for both states.
    void RefreshIfStateFiltered();
    // Nothing unless forced or the selection's time ranges changed. Outside a write lock on the document
    // it first waits for the running state job, which then stops at its next row.
    void StartStateJob(bool allResources, bool force);

    // The last word read, kNoFilter before the first.
    int GetFilterWord() const { return m_filterWord; }

    // For the list's operation 9, on its thread: the object's conflict flags at the filter's times.
    static int GetStateFlags(CSchedConflicts& conflicts, const CDataObj& object, const CSchedFilter& filter,
                             const std::atomic<bool>* cancel);
    // The state cell's background for the flags' low byte; none keeps the background as it is.
    static std::optional<COLORREF> GetStateColor(int flags);

private:
    class CFilterJob;
    class CStateJob;

    int ReadFilterWord();

    CVantorActivitiesListSource& m_source;
    CVantorDoc& m_document;
    const HWND m_listWindow;
    CListThreads& m_filterQueue;
    CListThreads& m_stateQueue;
    int m_filterWord = kNoFilter;
    std::optional<CSchedFilter> m_stateFilter;  // that of the last state job
};
